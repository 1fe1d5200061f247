#pragma once
/// A throw-away assets folder for tests of pooled effects: the real game's assets (its pool
/// templates included), plus pool templates written by the test. The pool and the resource cache start empty.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/draw/sprite_frame.h"

namespace test {

/// The game's sprites and a silent sound device on the present assets root, so that views and
/// sounds of the real content answer (call after the engine is reset).
inline void UseGameLooks() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
  rt::Audio::Open({.mode = rt::audio::Mode::Silent}, rt::Resources::Root());
}

class PoolAssets {
 public:
  PoolAssets() {
    namespace fs = std::filesystem;
    oldRoot_ = rt::Resources::Root();
    // One folder per instance, so that a fixture may make one inside another.
    static int made = 0;
    root_ = fs::temp_directory_path() /
            ("pebblo-fx-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::remove_all(root_);
    fs::create_directories(root_ / "settings");
    fs::create_directories(root_ / "templates/pool/effect_templates");
    for (const auto& e : fs::directory_iterator(oldRoot_)) {
      const std::string name = e.path().filename().string();
      if (name != "settings" && name != "templates") fs::create_directory_symlink(e.path(), root_ / name);
    }
    // The game's own templates stay; a test's templates are written beside them.
    for (const auto& e : fs::directory_iterator(oldRoot_ / "templates"))
      if (e.path().filename() != "pool")
        fs::create_directory_symlink(e.path(), root_ / "templates" / e.path().filename());
    if (fs::exists(oldRoot_ / "templates/pool"))
      for (const auto& e : fs::directory_iterator(oldRoot_ / "templates/pool"))
        if (e.path().filename() != "effect_templates")
          fs::create_symlink(e.path(), root_ / "templates/pool" / e.path().filename());
    for (const auto& e : fs::directory_iterator(oldRoot_ / "settings"))
      if (e.path().filename() != "KXPoolSetting.yaml")
        fs::create_symlink(e.path(), root_ / "settings" / e.path().filename());
    Write("settings/KXPoolSetting.yaml", "templates: []\ntemplatePath: pool\n");
    // The board's own views come from the game (linked above); a boss view stands in until the
    // game has one.
    if (!fs::exists(root_ / "templates/pool/boss.yaml")) View("boss", "Block");
    rt::Resources::SetRoot(root_);
    rt::Resources::ClearCache();
    rt::Sprites::LoadAtlases((root_ / "atlases").string(), true);
    // Sounds are looked up under the root the device was opened on.
    rt::Audio::Open({.mode = rt::audio::Mode::Silent}, root_);
  }
  ~PoolAssets() {
    rt::Resources::SetRoot(oldRoot_);
    rt::Resources::ClearCache();
    rt::Audio::Open({.mode = rt::audio::Mode::Silent}, oldRoot_);
    std::filesystem::remove_all(root_);
  }
  PoolAssets(const PoolAssets&) = delete;
  PoolAssets& operator=(const PoolAssets&) = delete;

  /// Writes a file of the test's, in place of the game's file of that name if there is one.
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::remove(root_ / name);
    std::ofstream(root_ / name) << text;
  }
  /// A pool template "pool/<lower-case name>.yaml" holding one recycler component.
  void View(const std::string& lowerName, const std::string& component) const {
    Write("templates/pool/" + lowerName + ".yaml",
          "object:\n  name: " + lowerName + "\n  components:\n    - type: " + component + "\n");
  }
  /// A pool template "pool/<lower-case name>.yaml" of an effect: a `DefaultEffect` whose particle
  /// system sits on the child "Effect", and any extra children given as YAML list entries.
  void Effect(const std::string& lowerName, const std::string& extraChildren = "") const {
    Write("templates/pool/" + lowerName + ".yaml",
          "object:\n  name: " + lowerName +
              "\n  components:\n    - {type: DefaultEffect, _effect: /Effect}\n  children:\n"
              "    - name: Effect\n      components:\n        - {type: ParticleSystem, duration: 0.5}\n" +
              extraChildren);
  }

 private:
  std::filesystem::path root_, oldRoot_;
};

}  // namespace test

#pragma once
/// A throw-away assets folder for tests of pooled effects: the real game's atlases, sounds and
/// fonts, plus pool templates written by the test. The pool and the resource cache start empty.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/assets/resources.h"
#include "runtime/draw/sprite_frame.h"

namespace test {

class PoolAssets {
 public:
  PoolAssets() {
    namespace fs = std::filesystem;
    oldRoot_ = rt::Resources::Root();
    root_ = fs::temp_directory_path() / ("pebblo-fx-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "settings");
    fs::create_directories(root_ / "templates/pool/effect_templates");
    for (const auto& e : fs::directory_iterator(oldRoot_)) {
      const std::string name = e.path().filename().string();
      if (name != "settings" && name != "templates") fs::create_directory_symlink(e.path(), root_ / name);
    }
    for (const auto& e : fs::directory_iterator(oldRoot_ / "settings"))
      if (e.path().filename() != "KXPoolSetting.yaml")
        fs::create_symlink(e.path(), root_ / "settings" / e.path().filename());
    Write("settings/KXPoolSetting.yaml", "templates: []\ntemplatePath: pool\n");
    // The board's own views, so that cells drawn by a test have pieces and tiles to show.
    for (const char* view : {"piece", "panel", "puzzle", "shaded"})
      fs::copy_file(oldRoot_ / "templates/pool" / (std::string(view) + ".yaml"),
                    root_ / "templates/pool" / (std::string(view) + ".yaml"));
    View("boss", "Block");
    rt::Resources::SetRoot(root_);
    rt::Resources::ClearCache();
    rt::Sprites::LoadAtlases((root_ / "atlases").string(), true);
  }
  ~PoolAssets() {
    rt::Resources::SetRoot(oldRoot_);
    rt::Resources::ClearCache();
    std::filesystem::remove_all(root_);
  }
  PoolAssets(const PoolAssets&) = delete;
  PoolAssets& operator=(const PoolAssets&) = delete;

  void Write(const std::string& name, const std::string& text) const { std::ofstream(root_ / name) << text; }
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

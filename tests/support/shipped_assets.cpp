/*
 * Builds a temporary asset root out of symbolic links, with a real scenes folder so that single
 * scenes can be replaced. Open remembers the current root and swaps this one in, scenes are
 * written after that, and Close swaps back. Both clear the cache, so that nothing cached under one
 * root is served under the other.
 */
#include "support/shipped_assets.h"

#include <unistd.h>

#include <fstream>

#include "runtime/assets/resources.h"
#include "runtime/draw/sprite_frame.h"

namespace test {

namespace fs = std::filesystem;

void ShippedAssets::Open(const std::string& name, const std::function<bool(const std::string&)>& keepScene) {
  shipped_ = rt::Resources::Root();
  root_ = fs::temp_directory_path() / ("pebblo-" + name + "-" + std::to_string(::getpid()));
  // Removal does not follow symbolic links: leftover links go, their targets stay.
  fs::remove_all(root_);
  fs::create_directories(root_ / "scenes");
  // A link to the whole scenes folder would send WriteScene's removals and writes into the shipped
  // one.
  for (const fs::directory_entry& e : fs::directory_iterator(shipped_))
    if (e.path().filename() != "scenes") fs::create_symlink(e.path(), root_ / e.path().filename());
  if (keepScene)
    for (const fs::directory_entry& e : fs::directory_iterator(shipped_ / "scenes"))
      if (keepScene(e.path().filename().string()))
        fs::create_symlink(e.path(), root_ / "scenes" / e.path().filename());
  rt::Resources::SetRoot(root_);
  rt::Resources::ClearCache();
  static bool atlasesLoaded = false;
  if (!atlasesLoaded) {
    rt::Sprites::LoadAtlases((root_ / "atlases").string(), true);
    atlasesLoaded = true;
  }
}

void ShippedAssets::WriteScene(const std::string& scene, const std::string& text) const {
  const fs::path file = root_ / "scenes" / (scene + ".yaml");
  // A shipped scene is a link here: take it away first, or the write goes through it.
  fs::remove(file);
  std::ofstream(file) << text;
}

void ShippedAssets::WritePlainLoadingScenes() const {
  for (const char* loading : {"Loading", "PlayInLobbyLoading"})
    WriteScene(loading, "objects:\n  - name: Loading\n");
}

void ShippedAssets::Close() {
  // An empty root_ means not open, so a second Close does not touch the resource root.
  if (root_.empty()) return;
  rt::Resources::SetRoot(shipped_);
  rt::Resources::ClearCache();
  fs::remove_all(root_);
  root_.clear();
}

// Both names go into the YAML unescaped, so they must be plain words.
std::string StandInScene(const std::string& member, const std::string& component) {
  return "objects:\n"
         "  - name: GameScene\n"
         "    children:\n"
         "      - name: " +
         member +
         "\n"
         "        active: false\n"
         "        components: [{type: " +
         component +
         "}]\n"
         "        children:\n"
         "          - {name: cam, components: [{type: Camera, orthographicSize: 12.8, depth: 1}]}\n"
         "          - {name: curtain, active: false, components: [{type: BoxCollider, size: [40, 40]}]}\n"
         "  - name: PopupWnd\n"
         "  - name: UIOverlay\n";
}

}  // namespace test

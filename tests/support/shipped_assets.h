#pragma once
/// The shipped assets seen through a folder of links that a test owns, so that the test can put scene
/// files of its own in place of shipped ones (stand-ins for screens whose handlers live on floors it
/// does not link) while every other asset stays the shipped one.
#include <filesystem>
#include <functional>
#include <string>

namespace test {

class ShippedAssets {
 public:
  /// Makes the folder "pebblo-`name`-<process id>" in the temporary folder (emptied first), links
  /// every entry of the asset root into it but the scenes, and of the shipped scenes those for which
  /// `keepScene` answers true (given the file name); then makes it the asset root, with the cache
  /// cleared. The shipped atlases are loaded once a process, headless.
  void Open(const std::string& name, const std::function<bool(const std::string&)>& keepScene = {});
  /// Writes the scene file "scenes/`scene`.yaml" of the folder, in place of a linked shipped one.
  void WriteScene(const std::string& scene, const std::string& text) const;
  /// Writes plain scenes for the loading screens ("Loading", "PlayInLobbyLoading"), whose handlers
  /// live on the boot floor.
  void WritePlainLoadingScenes() const;
  /// Gives the asset root back as it was before `Open`, with the cache cleared, and removes the
  /// folder. Nothing happens when the folder is not open.
  void Close();

  /// The folder, and the asset root it stands in for.
  const std::filesystem::path& Root() const { return root_; }
  const std::filesystem::path& Shipped() const { return shipped_; }

 private:
  std::filesystem::path root_, shipped_;
};

/// A scene file with the framework's three roots, whose "GameScene" holds one inactive member
/// `member` with the component `component` (a type name), its camera and its curtain: a stand-in
/// for a screen of another floor.
std::string StandInScene(const std::string& member, const std::string& component);

}  // namespace test

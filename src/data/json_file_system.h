#pragma once
/// The file facade through which progress records and the authoring tools read and write text.
///
/// `JsonFileSystem` forwards to one installed `IJsonFileSystem`. The game installs a
/// `ResourceFileSystem` on the first load of the level set: records then live in the preference
/// store (runtime/store/prefs.h), and the authoring files under the data folder.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Data {

class IJsonFileSystem {
 public:
  virtual ~IJsonFileSystem() = default;
  /// The whole text of an authoring file by name (no extension), or nullopt when there is none.
  virtual std::optional<std::string> Read(std::string_view path) = 0;
  virtual void Write(std::string_view path, std::string_view content) = 0;
  /// The record text stored under `key`, empty when there is none.
  virtual std::string LoadContext(std::string_view key) = 0;
  virtual void SaveContext(std::string_view key, std::string_view content) = 0;
};

/// The installed file system, process-wide. Every forwarding call needs one installed: without,
/// it logs an error and reads nothing or writes nothing.
class JsonFileSystem {
 public:
  static bool HasVaileFileSystem();
  /// Installs `newFS` in place of any earlier one (an empty pointer uninstalls).
  static void SetFileSystem(std::shared_ptr<IJsonFileSystem> newFS);
  static std::optional<std::string> Read(std::string_view path);
  static void Write(std::string_view path, std::string_view content);
  static std::string LoadContext(std::string_view key);
  static void SaveContext(std::string_view key, std::string_view content);
};

/// The game's file system: records in the preference store (committed by the frame loop), and
/// authoring files under `DataPath()` + "/Data/text/" + `subPath` + "/" + name + ".txt".
class ResourceFileSystem : public IJsonFileSystem {
 public:
  /// The level set's postfix, set by `DataContainer::SetPostfix`: the folder of the authoring text.
  static inline std::optional<std::string> subPath;

  /// The folder that holds "Data/": the assets root unless set (tests, tools).
  static std::filesystem::path DataPath();
  static void SetDataPath(std::optional<std::filesystem::path> path);

  /// Nullopt when the file is missing or its name would leave the data folder.
  std::optional<std::string> Read(std::string_view path) override;
  /// Writes nothing: logs "ResourceFileSystem.Write is not implemented while writing " + path.
  void Write(std::string_view path, std::string_view content) override;
  std::string LoadContext(std::string_view key) override;
  void SaveContext(std::string_view key, std::string_view content) override;
};

}  // namespace Data

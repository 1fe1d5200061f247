#pragma once
/// The holder of the level set in play, and the choice of set.
///
/// `DataContainer<Data::Root>` loads the set from the packaged resource "Data.Root." + postfix +
/// ".bin" ("Data.Root.MASTER.bin" for the default set, "Data.Root.bin" when no postfix was ever
/// set) and keeps it for the run. The postfix also names the set variant that a few rules of the
/// board and the engine test (`GetPostfix() == "C"`), and tags analytics.
///
/// Start-up: `LevelSetRoot::Instance()->SetDataset()`, the platform, then `Data()` and
/// `Root::Initialize`. A set that cannot be loaded is logged, and `Data()` falls back to "MASTER";
/// when that fails too it logs "No level set could be loaded" and answers null: start-up must then
/// stop with that message.
///
/// Levels of a set that `Reload` replaced stay alive (and unregistered from the record pool) until
/// `Reset`, so a screen that still holds one never reads freed memory.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/model.h"

template <class T>
class DataContainer;

/// The loader and holder of the level set; everything is static.
template <>
class DataContainer<Data::Root> {
 public:
  using Set = ::Data::Root;

  /// The loaded set, loading it first when none is held (see the fallback above). Null when no set
  /// could be loaded; every later call tries again.
  static Set* Data();
  /// Logs "DataContainer.SetPostfix : " + pf, stores pf as the postfix and as the authoring
  /// folder, and sets the analytics version prefix to "." + pf. Loads nothing.
  static void SetPostfix(std::string_view pf);
  /// The postfix; nullopt when never set.
  static const std::optional<std::string>& GetPostfix();
  /// Loads the set of the current postfix and holds it in place of the old one. When loading
  /// fails, the old set stays, with its postfix and its registered record holders, the error is
  /// logged and false is answered.
  static bool Reload();
  /// Decodes the set of the current postfix; null on failure, which is logged as an error. The
  /// record pool is reset for the new set (and restored when decoding fails). Holds nothing.
  static std::unique_ptr<Set> LoadBinary();

  /// Authoring: the set as JSON from "Data.Root" through `JsonFileSystem` (the text folder of the
  /// postfix). A missing file gives an empty set with a warning; a syntax error is logged with line
  /// and column and gives null. Theme levels may name linked level files (data/level_json.h).
  static std::unique_ptr<Set> Load();
  /// Authoring: hands the JSON of `target` to `JsonFileSystem::Write` ("Data.Root"). As every
  /// authoring write of the set does, it first gives each holder of `target` its key by position
  /// ("themes.0.levels.1"). A null target is logged and nothing is written.
  static void Save(Set* target);
  /// Authoring: writes `target` with zeros included to DataPath/Data/Resources/"Data.Root." +
  /// postfix + ".bin.bytes". A null target is logged, and the file is not touched. Answers success.
  static bool SaveBinary(const Set* target);
  /// Logs whether the downloaded file `fn` exists and reads it. It is not decoded: the held set is
  /// dropped, so the next `Data()` loads the packaged set again. A missing file is logged and
  /// leaves everything untouched.
  static void LoadBinaryFromFile(const std::filesystem::path& fn);

  /// Holds `set` as the loaded one (tools, tests); null drops the held set.
  static void Install(std::unique_ptr<Set> set);
  /// Forgets the set, the sets replaced before it, the postfix and the file system (fresh game).
  static void Reset();
};

/// The container under its short name.
class Root : public DataContainer<Data::Root> {};

#pragma once
/// The editing session behind the editor scene: the level folder, the open level and its grid,
/// the inspector, the palette and what the designer is being asked. It lives for the whole run,
/// so that a level tried in the play scene comes back to the editor with its unsaved changes.
///
/// Nothing here writes the player's progress: the editor runs on a store of its own in memory,
/// and a level is tried as a copy that belongs to no level set.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/model.h"
#include "editor/custom_serialize.h"
#include "editor/edit_winning_conditions.h"
#include "editor/editor_palette.h"
#include "editor/folder_tools.h"
#include "editor/le_helper.h"
#include "editor/level_document.h"

namespace Editor {

class EditorSession {
 public:
  /// The session of this run, made by `Start`; null before.
  static EditorSession* Get();
  /// Starts the session on `folder` (the level files) with its settings and presets files.
  static EditorSession& Start(std::filesystem::path folder, std::filesystem::path settings,
                              std::filesystem::path presets);
  static void Reset();

  /// What the designer is asked before unsaved changes are dropped.
  enum class Pending { None, Open, Quit };
  struct Question {
    Pending action = Pending::None;
    int number = 0;
  };

  /// The level folder the session was started on.
  std::filesystem::path folder;
  LevelDocument doc;
  EditWinningConditions inspector;
  /// The level number, author and length, and the load and save events, wired to this session.
  EditLevelConditions conditions;
  LEHelper helper;
  std::vector<PaletteGroup> palette;
  Findings findings;
  std::string status;  ///< the last outcome shown to the designer
  Question question;
  /// The level being tried in the play scene; it belongs to no level set.
  std::unique_ptr<Data::Level> trial;
  bool trying = false;

  /// Opens level `number`; with unsaved changes and no `discard` it asks first.
  void Open(int number, bool discard = false);
  void Previous() { Open(doc.Number().value_or(1) - 1); }
  void Next() { Open(doc.Number().value_or(0) + 1); }
  void Save();
  void SaveAsNew(int number);
  /// After the grid or the inspector changed: the modified mark and the validator's findings.
  void Changed();
  /// The window is being closed: true when the editor may end now; with unsaved changes it asks
  /// first, and ends once the designer agrees to drop them (`QuitAgreed`).
  bool RequestQuit();
  bool QuitAgreed() const { return quitAgreed_; }
  /// Answers the open question: true drops the changes and goes on.
  void Answer(bool discard);
  /// The level as it would be saved, to try in the play scene, under the open level's number (1 for
  /// a level not saved yet).
  Data::Level& TrialLevel();
  /// The number of the open level; setting it also sets `conditions.levelIndex` and logs it.
  int LevelIdx() const { return conditions.levelIndex; }
  void SetLevelIdx(int number);

  /// The folder tools' folders and file count, by default those of the session's level folder. No
  /// tool writes into the session's level folder: it refuses, and says so.
  FolderToolPaths toolPaths;
  int toolFileCount = 0;
  /// What the last folder tool did, and its name; the menu shows it.
  ToolReport toolReport;
  std::string toolName;
  void RunDataMigration();
  void RunConvertor();
  void RunFinderIndexNum();
  void RunFinderHardProbability();
  /// Sets the block the open level's boss (or angry boss) throws first to that of `type`; what
  /// came of it is in `status` and `bossStatus`.
  void SetBossAttack(bool angry, BOSS_ATTACK_TYPE type);
  std::string bossStatus;

 private:
  EditorSession(std::filesystem::path folder, std::filesystem::path settings, std::filesystem::path presets);
  void Loaded();
  void Ran(std::string name, ToolReport report);
  LevelDataFinder Finder() const;
  /// True, with the tool's refusal shown, when the converted folder is the level folder.
  bool WritesIntoOpenFolder(const std::string& tool);
  bool quitAgreed_ = false;
};

}  // namespace Editor

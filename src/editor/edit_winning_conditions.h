#pragma once
/// `EditWinningConditions`: what the inspector beside the grid edits of a level apart from its
/// cells: goals, moves and score milestones, the spawn parameters of every generated element, the
/// boss, the colour weights and the special modes.
///
/// The inspector keeps its own copy (`values`), filled from a level by `SetConditionsInspector` and
/// written into a level by `GetConditionsInspector`. Bringing an old level up to the current form
/// (fixed array lengths, the old effect-absorber spawn moved into the blocker spawn table) happens
/// on that copy only: the level that was read stays as it is, so a level saved without an edit of
/// the inspector is the file it was.
///
/// Every load starts from the initial values, so nothing of the previous level stays in a mode
/// that the new level has off. The two colour-cell lists are absent while the level has none.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/model.h"
#include "editor/probability_preset.h"

namespace Editor {

/// The editor settings file's one object.
struct WinningConditionsEditorSettings {
  std::vector<std::vector<int>> typeProbabilities;
  /// The settings of the file at `path`; a missing or malformed file is logged and gives none.
  static WinningConditionsEditorSettings Read(const std::filesystem::path& path);
};

class EditWinningConditions {
 public:
  enum class GAME_MODE { TIMER = 0, MOVE = 1, MAX = 2 };

  /// Reads the settings file at `settingsPath` and remembers where the presets file is.
  EditWinningConditions(std::filesystem::path settingsPath, std::filesystem::path presetPath);

  /// The inspector's copy of the level's non-cell members, as the designer edits it.
  Data::LevelParams values = Initial();
  /// The three score milestones, read from and written to `scoreToReach`.
  int scoreMilestone1() const { return values.scoreToReach->at(0); }
  int scoreMilestone2() const { return values.scoreToReach->at(1); }
  int scoreMilestone3() const { return values.scoreToReach->at(2); }
  /// Inspector-only values, never written.
  float magnification2 = 1.7f, magnification3 = 2.7f;
  bool isStartBlockers = false, isAngryBlockers = false;
  std::string author;

  std::filesystem::path wcEditorSettingPath;
  WinningConditionsEditorSettings wcEditorSettings;

  /// Loads the inspector from `level` (see above); `level` is not changed.
  void SetConditionsInspector(const Data::LevelParams& level);
  /// Writes the inspector into `level` and returns it.
  Data::LevelParams& GetConditionsInspector(Data::LevelParams& level) const;
  /// Whether one of the 81 panels of `level` is `panelNumber`.
  static bool HasPanel(const Data::LevelParams& level, int panelNumber);
  /// Whether the designer changed something since the last load.
  bool Changed() const { return values != loaded_; }

  /// The presets, read on first use; a missing or broken file gives empty lists.
  ProbabilityPreset& Preset();
  int GetRegenPieceConvertProbabilityIdx(const std::vector<int>& probability) {
    return Preset().GetRegenPieceConvertProbabilityIdx(probability);
  }
  /// Chooses the preset entries that match the inspector's arrays.
  void UpdatePresetIdx();

  /// The inspector's values before any level is loaded.
  static Data::LevelParams Initial();

 private:
  std::filesystem::path presetPath_;
  std::optional<ProbabilityPreset> preset_;
  Data::LevelParams loaded_ = Initial();
};

/// `EditLevelConditions`: the small panel with the level's author, number and length, and the
/// load and save actions, which only raise its events.
struct EditLevelConditions {
  std::string author;
  int levelIndex = 0;
  int levelLength = 0;
  std::function<void(int)> OnLevelLoad, OnSaveLevel, OnSaveNewLevel;
  std::function<void()> WantRepaint;

  void Repaint() {
    if (WantRepaint) WantRepaint();
  }
  void LoadLevel(int index) {
    if (OnLevelLoad) OnLevelLoad(index);
  }
  void SaveLevel(int index) {
    if (OnSaveLevel) OnSaveLevel(index);
  }
  /// Saves as new and then opens it; nothing without a save-as-new handler.
  void SaveNewLevel(int index) {
    if (!OnSaveNewLevel) return;
    OnSaveNewLevel(index);
    if (OnLevelLoad) OnLevelLoad(index);
  }
};

}  // namespace Editor

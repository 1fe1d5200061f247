#pragma once
/// The level open in the editor: which file of the level folder it is, the working copy of the
/// level and its grid, and whether it holds changes not yet saved.
///
/// The document never writes a file by itself: `Open`, `Previous` and `Next` refuse to drop
/// unsaved changes unless told to (the scene asks the designer first and then passes `discard`).
/// A failed open leaves the document as it was; a failed save keeps it modified.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_cells.h"
#include "editor/level_file.h"

namespace Editor {

class EditWinningConditions;

class LevelDocument {
 public:
  explicit LevelDocument(std::filesystem::path folder) : folder_(std::move(folder)) {}

  enum class Outcome { Done, Unsaved, Failed };

  /// Opens level `number` of the folder. Unsaved when the open level has changes and `discard` is
  /// false; Failed (with `Error`) when the file is missing or malformed.
  Outcome Open(int number, bool discard = false);
  /// Opens the level numbered one below or above the open one (numbers start at 1).
  Outcome Previous(bool discard = false);
  Outcome Next(bool discard = false);

  /// Writes the open level to its file; Failed with `Error` when that cannot be done.
  Outcome Save();
  /// Writes the open level as a new level `number` (which must not exist yet) and makes that the
  /// open one; Failed when the number is taken or below 1, or the write fails.
  Outcome SaveAsNew(int number);
  /// The lowest level number above every file of the folder.
  int NextFreeNumber() const;

  /// The inspector that shows the open level's goals: each open loads it, and a save writes what
  /// the designer changed in it (only then, so that an unedited level is saved as it was read).
  void SetInspector(EditWinningConditions* inspector) { inspector_ = inspector; }

  /// Records that the designer changed the grid or the level.
  void MarkModified() { modified_ = true; }
  bool Modified() const { return modified_; }
  /// The window title's name of the level: "12.txt", with "*" after it while modified.
  std::string Title() const;

  std::optional<int> Number() const { return number_; }
  Data::LevelParams& Level() { return level_; }
  LECells& Cells() { return cells_; }
  /// What `CheckFindings` says of the level as the grid holds it.
  Findings Check() const;
  const std::string& Error() const { return error_; }
  /// The level as a save would write it: the open level with the grid and the inspector's edits.
  Data::LevelParams Composed() const;

 private:
  Outcome Write(const std::filesystem::path& path);

  std::filesystem::path folder_;
  std::optional<int> number_;
  Data::LevelParams level_;
  LECells cells_ = LoadCells(Data::LevelParams{});
  std::vector<std::string> members_;
  bool modified_ = false;
  std::string error_;
  EditWinningConditions* inspector_ = nullptr;
};

}  // namespace Editor

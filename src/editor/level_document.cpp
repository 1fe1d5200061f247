/*
 * Moves a working copy of a level between the numbered files of a folder and the editor. Opening
 * fills the level, its member names, the grid and the inspector from one file. Saving composes a
 * fresh copy from the level, the inspector's edits and the grid, and writes that. The modified
 * flag guards the way in: it stops an open until the caller agrees to discard, and a successful
 * open or save clears it.
 */
#include "editor/level_document.h"

#include <fmt/format.h>

#include <charconv>

#include "editor/edit_winning_conditions.h"

namespace Editor {
namespace fs = std::filesystem;

LevelDocument::Outcome LevelDocument::Open(int number, bool discard) {
  if (modified_ && !discard) return Outcome::Unsaved;
  auto loaded = LoadLevelFile(LevelFilePath(folder_, number));
  // Nothing of the open document has been touched yet, so a failed load can return with only the
  // error text changed.
  if (loaded.index() == 1) {
    error_ = fmt::format("{}: {}", LevelFilePath(folder_, number).filename().string(),
                         DescribeProblems(std::get<1>(loaded)));
    return Outcome::Failed;
  }
  auto& file = std::get<0>(loaded);
  level_ = *file.level;
  members_ = std::move(file.members);
  cells_ = LoadCells(level_);
  if (inspector_) inspector_->SetConditionsInspector(level_);
  number_ = number;
  modified_ = false;
  error_.clear();
  return Outcome::Done;
}

LevelDocument::Outcome LevelDocument::Previous(bool discard) {
  // With no level open, or at level 1, this fails before `Open` gets to ask about unsaved changes.
  if (!number_ || *number_ <= 1) return Outcome::Failed;
  return Open(*number_ - 1, discard);
}

LevelDocument::Outcome LevelDocument::Next(bool discard) { return Open(number_ ? *number_ + 1 : 1, discard); }

Data::LevelParams LevelDocument::Composed() const {
  Data::LevelParams level = level_;
  if (inspector_ && inspector_->Changed()) inspector_->GetConditionsInspector(level);
  // The grid goes last: its cells are the boss blocker lists, which the inspector also copies.
  StoreCells(cells_, level);
  return level;
}

LevelDocument::Outcome LevelDocument::Write(const fs::path& path) {
  if (auto failure = SaveLevelFile(path, Composed(), members_)) {
    error_ = *failure;
    return Outcome::Failed;
  }
  error_.clear();
  return Outcome::Done;
}

LevelDocument::Outcome LevelDocument::Save() {
  if (!number_) {
    error_ = "no level is open; save it as a new level";
    return Outcome::Failed;
  }
  Outcome outcome = Write(LevelFilePath(folder_, *number_));
  if (outcome == Outcome::Done) modified_ = false;
  return outcome;
}

LevelDocument::Outcome LevelDocument::SaveAsNew(int number) {
  const fs::path path = LevelFilePath(folder_, number);
  std::error_code ignored;
  if (number < 1 || fs::exists(path, ignored)) {
    error_ =
        fmt::format("level {} cannot be made: {}", number, number < 1 ? "numbers start at 1" : "it exists");
    return Outcome::Failed;
  }
  Outcome outcome = Write(path);
  if (outcome == Outcome::Done) {
    // The number changes only after the write succeeded; otherwise a later `Save` would go to a
    // file that was never made.
    number_ = number;
    modified_ = false;
  }
  return outcome;
}

int LevelDocument::NextFreeNumber() const {
  int highest = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    const std::string stem = entry.path().stem().string();
    int number = 0;
    auto [end, code] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    // The whole stem must be a number: "12.txt" counts, "12a.txt" and "12.txt.saving" do not. With
    // 7.txt and 12.txt the answer is 13, as gaps are not filled, and a folder that cannot be read
    // gives 1.
    if (code == std::errc() && end == stem.data() + stem.size() && entry.path().extension() == ".txt")
      highest = std::max(highest, number);
  }
  return highest + 1;
}

std::string LevelDocument::Title() const {
  std::string title = number_ ? fmt::format("{}.txt", *number_) : "new level";
  return modified_ ? title + " *" : title;
}

Findings LevelDocument::Check() const { return CheckFindings(Composed()); }

}  // namespace Editor

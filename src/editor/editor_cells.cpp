/*
 * Carries a level's cell lists into the editor's grid and back. LoadCells fills the cells through
 * one helper per list form, and StoreCells runs the matching helper the other way. Each store
 * first compares the grid with what the level's list already says and keeps the list when they
 * agree, which is how an unedited level keeps its lengths, order and absent lists. Plain lists
 * share the grid's numbering from the top row, while pairs, boss blockers and puzzle records count
 * rows from the bottom and are flipped on the way.
 */
#include "editor/editor_cells.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "runtime/core/log.h"

namespace Editor {
namespace {

template <typename T>
using List = std::optional<std::vector<T>>;

/// One cell list of the level and the cell member it fills.
template <typename T, typename Member>
void LoadList(const List<T>& list, LECells& grid, Member member, T empty) {
  // Entries past the 81st are ignored and a short list is filled up: [5, 0, 2] sets cells 0 to 2,
  // and cells 3 to 80 get the empty value.
  for (int i = 0; i < kCellCount; ++i)
    grid.cells[i].*member = list && i < static_cast<int>(list->size()) ? (*list)[i] : empty;
}

template <typename T, typename Member>
void StoreList(List<T>& list, const LECells& grid, Member member, T empty) {
  std::vector<T> values;
  values.reserve(kCellCount);
  for (const auto& cell : grid.cells) values.push_back(cell.*member);
  // A list that already reads as these values stays as it was, length and absence included.
  bool same = true;
  // Reads the list by the same rule as LoadList, and the two must stay alike. A list of 10 entries
  // keeps its length while cells 10 to 80 hold the empty value; once cell 40 is edited, it is
  // replaced by one of 81 entries.
  for (int i = 0; i < kCellCount && same; ++i)
    same = values[i] == (list && i < static_cast<int>(list->size()) ? (*list)[i] : empty);
  if (!same) list = std::move(values);
}

/// Each per-cell list of the level with the cell member it fills and the value of a cell it leaves out.
template <typename Level, typename Visit>
void ForEachCellList(Level& level, Visit visit) {
  // One table serves both directions, with Level const when loading, so a list added here is both
  // loaded and stored. The empty values equal the defaults of LECell, so a fresh grid makes no
  // list in a level that has none.
  visit(level.panels, &LECell::panelIndex, 0);
  visit(level.strengths, &LECell::pStrength, -1);
  visit(level.backlayers, &LECell::backlayers, -1);
  visit(level.pieces, &LECell::pieceIndex, 0);
  visit(level.colors, &LECell::colorIndex, 0);
  visit(level.dropDirections, &LECell::dropDirection, 0);
  visit(level.portalTypes, &LECell::portalType, 0);
  visit(level.portalIndices, &LECell::PortalIndex, 0);
  visit(level.lineCakeDir, &LECell::LineCakeDir, 0);
  visit(level.fallBackTime, &LECell::FallbackTime, 0);
  visit(level.panelInfos, &LECell::panelInfo, std::string());
  visit(level.conveyorInfos, &LECell::conveyorInfo, std::string());
  visit(level.pawsInfos, &LECell::pawsInfo, std::string());
}

/// Cells of a list of (x, y) pairs, y counted from the bottom row.
std::vector<int> PairCells(const Data::field::Ints& pairs, const char* name) {
  std::vector<int> cells;
  if (!pairs) return cells;
  // The test on i + 1 leaves out a last number that has no partner.
  for (size_t i = 0; i + 1 < pairs->size(); i += 2) {
    int x = (*pairs)[i], y = (*pairs)[i + 1];
    if (x < 0 || x >= kGridSize || y < 0 || y >= kGridSize) {
      rt::log::Warning("{}: ({}, {}) is off the grid and left out", name, x, y);
      continue;
    }
    // The pair (2, 0) in the bottom row becomes (8 - 0) * 9 + 2 = 74, and (0, 8) becomes cell 0.
    cells.push_back((kGridSize - 1 - y) * kGridSize + x);
  }
  return cells;
}

template <typename Member>
void StorePairs(Data::field::Ints& pairs, const char* name, const LECells& grid, Member member) {
  std::vector<int> loaded = PairCells(pairs, name), now;
  for (int i = 0; i < kCellCount; ++i)
    if (grid.cells[i].*member) now.push_back(i);
  // The marked cells were gathered in rising order, so only the loaded ones need sorting. Pairs
  // that name the same cells in another order count as unchanged, and an absent list stays absent
  // while nothing is marked.
  std::sort(loaded.begin(), loaded.end());
  if (loaded == now) return;
  std::vector<std::int32_t> values;
  for (int i : now) {
    values.push_back(i % kGridSize);
    values.push_back(kGridSize - 1 - i / kGridSize);
  }
  pairs = std::move(values);
}

std::optional<int> PuzzleCell(const std::string& record) {
  // With exceptions off, text that is not JSON gives a discarded value, which fails the object
  // test like any other record without a whole-number CellIndex.
  auto json = nlohmann::json::parse(record, nullptr, false);
  if (!json.is_object() || !json.contains("CellIndex") || !json["CellIndex"].is_number_integer())
    return std::nullopt;
  return EntryOfBoardIndex(json["CellIndex"].get<int>());
}

/// The entries of a boss blocker list that lie on the board, as grid cells, in list order.
std::vector<int> BlockerCells(const Data::field::Ints& list) {
  std::vector<int> cells;
  if (!list) return cells;
  for (std::int32_t index : *list)
    if (auto cell = EntryOfBoardIndex(index)) cells.push_back(*cell);
  return cells;
}

void LoadBlockers(const Data::field::Ints& list, const char* name, LECells& grid, bool LECell::* mark) {
  if (!list) return;
  for (std::int32_t index : *list) {
    if (auto cell = EntryOfBoardIndex(index)) {
      grid.cells[*cell].*mark = true;
    } else {
      rt::log::Warning("{}: cell {} is not on the board; kept as it is", name, index);
    }
  }
}

}  // namespace

std::optional<int> EntryOfBoardIndex(int index) {
  if (index < 0 || index >= kCellCount) return std::nullopt;
  // Flips the row and keeps the column: 0 becomes 72 and 80 becomes 8. The same flip undoes
  // itself, so BoardIndexOf uses it too, but without a range check: its cell must be 0 to 80.
  return (kGridSize - 1 - index / kGridSize) * kGridSize + index % kGridSize;
}

int BoardIndexOf(int cell) { return cell % kGridSize + kGridSize * (kGridSize - 1 - cell / kGridSize); }

std::vector<std::int32_t> BossBlockerList(const Data::field::Ints& stored, const LECells& grid,
                                          bool LECell::* mark) {
  const std::vector<std::int32_t> list = stored.value_or(std::vector<std::int32_t>{});
  std::vector<int> was = BlockerCells(stored), now;
  for (int i = 0; i < kCellCount; ++i)
    if (grid.cells[i].*mark) now.push_back(i);
  // A mark holds neither order nor repeats, so the stored list is reduced to a sorted set before
  // the comparison.
  std::sort(was.begin(), was.end());
  was.erase(std::unique(was.begin(), was.end()), was.end());
  if (was == now) return list;
  std::vector<std::int32_t> values;
  std::array<bool, kCellCount> written{};
  // With stored [0, 0, 99, 5], cell 77 unmarked and cell 0 newly marked: 0 is kept once, 99 stays
  // as off the board, 5 (cell 77) goes, and cell 0 follows as 72, giving [0, 99, 72].
  for (std::int32_t index : list) {
    const auto cell = EntryOfBoardIndex(index);
    if (!cell) {
      values.push_back(index);  // not the editor's to drop
    } else if (grid.cells[*cell].*mark && !written[*cell]) {
      values.push_back(index);
      written[*cell] = true;
    }
  }
  for (int cell : now)
    if (!written[cell]) values.push_back(BoardIndexOf(cell));
  return values;
}

LECells LoadCells(const Data::LevelParams& level) {
  LECells grid;
  ForEachCellList(level,
                  [&](const auto& list, auto member, auto empty) { LoadList(list, grid, member, empty); });
  for (int i = 0; i < kCellCount; ++i)
    grid.cells[i].startPiece =
        !level.startPieces || i >= static_cast<int>(level.startPieces->size()) || (*level.startPieces)[i];
  for (int cell : PairCells(level.sinkerGoal, "sinkerGoal")) grid.cells[cell].hasTreaserGoal = true;
  for (int cell : PairCells(level.climberSpawn, "climberSpawn")) grid.cells[cell].hasPenguinSpawn = true;
  if (level.puzzleInfos) {
    for (const auto& record : *level.puzzleInfos) {
      auto cell = PuzzleCell(record);
      if (!cell) {
        rt::log::Warning("puzzleInfos: {} names no cell of the grid; kept as it is", record);
      } else if (!grid.cells[*cell].puzzleInfo.empty()) {
        rt::log::Warning("puzzleInfos: {} anchors on the cell of an earlier picture; kept as it is", record);
        // Without a cell, the record is stored again whatever the grid holds, instead of being
        // compared with the earlier picture's text.
        cell.reset();
      } else {
        grid.cells[*cell].puzzleInfo = record;
      }
      grid.loadedPuzzles.push_back({record, cell});
    }
  }
  LoadBlockers(level.startBlockers, "startBlockers", grid, &LECell::isBossStartBlocker);
  LoadBlockers(level.angryBlockers, "angryBlockers", grid, &LECell::isBossAngryBlocker);
  return grid;
}

void StoreCells(const LECells& grid, Data::LevelParams& level) {
  ForEachCellList(level, [&](auto& list, auto member, auto empty) { StoreList(list, grid, member, empty); });
  {
    bool same = true;
    for (int i = 0; i < kCellCount && same; ++i)
      same =
          grid.cells[i].startPiece ==
          (!level.startPieces || i >= static_cast<int>(level.startPieces->size()) || (*level.startPieces)[i]);
    if (!same) {
      std::vector<bool> values;
      for (const auto& cell : grid.cells) values.push_back(cell.startPiece);
      level.startPieces = std::move(values);
    }
  }
  StorePairs(level.sinkerGoal, "sinkerGoal", grid, &LECell::hasTreaserGoal);
  StorePairs(level.climberSpawn, "climberSpawn", grid, &LECell::hasPenguinSpawn);
  // Puzzle records: those still on their cell in their old order, then the new ones by cell.
  std::vector<std::string> puzzles;
  std::array<bool, kCellCount> taken{};
  // A record whose text was edited no longer equals its cell's, so the old one is dropped here and
  // the new text is added by the loop over the cells below.
  for (const auto& [record, cell] : grid.loadedPuzzles) {
    if (!cell) {
      puzzles.push_back(record);  // not the editor's to drop
    } else if (!taken[*cell] && grid.cells[*cell].puzzleInfo == record) {
      puzzles.push_back(record);
      taken[*cell] = true;
    }
  }
  for (int i = 0; i < kCellCount; ++i)
    if (!taken[i] && !grid.cells[i].puzzleInfo.empty()) puzzles.push_back(grid.cells[i].puzzleInfo);
  // A list the level had becomes empty when its last record goes, not absent.
  if (level.puzzleInfos || !puzzles.empty()) level.puzzleInfos = std::move(puzzles);
  for (auto [list, mark] : {std::pair{&level.startBlockers, &LECell::isBossStartBlocker},
                            std::pair{&level.angryBlockers, &LECell::isBossAngryBlocker}}) {
    auto values = BossBlockerList(*list, grid, mark);
    // A list the level did not have stays absent while no cell is marked.
    if (*list || !values.empty()) *list = std::move(values);
  }
}

}  // namespace Editor

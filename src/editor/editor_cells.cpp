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
  for (int i = 0; i < kCellCount && same; ++i)
    same = values[i] == (list && i < static_cast<int>(list->size()) ? (*list)[i] : empty);
  if (!same) list = std::move(values);
}

/// Each per-cell list of the level with the cell member it fills and the value of a cell it leaves out.
template <typename Level, typename Visit>
void ForEachCellList(Level& level, Visit visit) {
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
  for (size_t i = 0; i + 1 < pairs->size(); i += 2) {
    int x = (*pairs)[i], y = (*pairs)[i + 1];
    if (x < 0 || x >= kGridSize || y < 0 || y >= kGridSize) {
      rt::log::Warning("{}: ({}, {}) is off the grid and left out", name, x, y);
      continue;
    }
    cells.push_back((kGridSize - 1 - y) * kGridSize + x);
  }
  return cells;
}

template <typename Member>
void StorePairs(Data::field::Ints& pairs, const char* name, const LECells& grid, Member member) {
  std::vector<int> loaded = PairCells(pairs, name), now;
  for (int i = 0; i < kCellCount; ++i)
    if (grid.cells[i].*member) now.push_back(i);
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
  auto json = nlohmann::json::parse(record, nullptr, false);
  if (!json.is_object() || !json.contains("CellIndex") || !json["CellIndex"].is_number_integer())
    return std::nullopt;
  // A picture names its anchor as x + 9 * y with the bottom row 0; the grid counts from the top.
  int cell = json["CellIndex"].get<int>();
  if (cell < 0 || cell >= kCellCount) return std::nullopt;
  return (kGridSize - 1 - cell / kGridSize) * kGridSize + cell % kGridSize;
}

}  // namespace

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
      grid.loadedPuzzles.push_back(record);
      if (auto cell = PuzzleCell(record)) {
        grid.cells[*cell].puzzleInfo = record;
      } else {
        rt::log::Warning("puzzleInfos: {} names no cell of the grid; kept as it is", record);
      }
    }
  }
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
  for (const auto& record : grid.loadedPuzzles) {
    auto cell = PuzzleCell(record);
    if (!cell) {
      puzzles.push_back(record);  // not the editor's to drop
    } else if (!taken[*cell] && grid.cells[*cell].puzzleInfo == record) {
      puzzles.push_back(record);
      taken[*cell] = true;
    }
  }
  for (int i = 0; i < kCellCount; ++i)
    if (!taken[i] && !grid.cells[i].puzzleInfo.empty()) puzzles.push_back(grid.cells[i].puzzleInfo);
  if (level.puzzleInfos || !puzzles.empty()) level.puzzleInfos = std::move(puzzles);
}

}  // namespace Editor

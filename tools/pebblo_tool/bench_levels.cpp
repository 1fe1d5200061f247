/*
 * Builds a set of made-up levels in memory, encodes it once and times decoding those same bytes
 * several times. HeavyLevel varies the contents with the level number, so the levels differ from
 * one another, yet the same count gives the same set each time. A decode that fails gives up the
 * whole measurement.
 */
#include "bench_levels.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "data/data_builder.h"

namespace tool {
namespace {

// Odd, so that after sorting the entry at kRuns / 2, the fifth of nine, is the true median.
constexpr int kRuns = 9;

/// A level as heavy as the campaign's: every cell list given, goals, weights and spawn settings.
std::unique_ptr<Data::Level> HeavyLevel(int n) {
  auto l = std::make_unique<Data::Level>();
  auto cells = [n](int base) {
    std::vector<std::int32_t> v(Data::kCellCount);
    // Values stay within 0 to 4 and change from cell to cell: with base 3 and n 2, cell 1 gets (3
    // + 7 + 2) % 5 = 2.
    for (int i = 0; i < Data::kCellCount; ++i) v[i] = (base + i * 7 + n) % 5;
    return v;
  };
  l->key = "themes.0.levels." + std::to_string(n);
  l->panels = cells(0);
  l->strengths = cells(1);
  l->backlayers = cells(2);
  l->pieces = cells(3);
  l->colors = cells(4);
  l->fallBackTime = cells(5);
  l->portalTypes = cells(6);
  l->portalIndices = cells(7);
  l->dropDirections = cells(8);
  l->lineCakeDir = cells(9);
  l->startPieces = std::vector<bool>(Data::kCellCount, true);
  l->panelInfos = std::vector<std::string>(Data::kCellCount);
  l->conveyorInfos = std::vector<std::string>(Data::kCellCount);
  l->pawsInfos = std::vector<std::string>(Data::kCellCount);
  (*l->panelInfos)[n % Data::kCellCount] = R"({"dir":2,"count":3})";
  l->allowedMoves = 20 + n % 15;
  l->scoreToReach = std::vector<std::int32_t>{1000 * n, 2000 * n, 3000 * n};
  l->numToGet = std::vector<std::int32_t>{10, 0, 20, 0, 0, 0};
  l->easyProbability = l->normalProbability = l->hardProbability =
      std::vector<std::int32_t>{1, 1, 1, 1, 1, 0};
  l->blockerInfos = std::vector<Data::ImpressionInfo>(4, Data::ImpressionInfo{true, 3, 1, 4, 1});
  l->isClearNormalBlockGame = true;
  l->author = "bench";
  return l;
}

}  // namespace

LevelSetFigures MeasureLevelSetDecode(int levels) {
  Data::Root root;
  root.gameData = std::make_unique<Data::GameData>();
  root.gameData->key = "gameData";
  root.themes.emplace();
  root.themes->push_back(std::make_unique<Data::Theme>());
  auto& theme = *root.themes->back();
  theme.key = "themes.0";
  theme.levels.emplace();
  for (int i = 0; i < levels; ++i) theme.levels->push_back(HeavyLevel(i));
  theme.episodes.emplace();
  const std::string bytes = Data::DataBuilder::Encode(root);

  std::vector<double> ms;
  for (int r = 0; r < kRuns; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    auto decoded = Data::DataBuilder::DecodeRoot(bytes);
    // The reading comes while the decoded set is still alive, so freeing it is not timed.
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    // Returns zero levels, which the bench command takes as a failed decode.
    if (decoded.index() != 0) return {};
  }
  std::sort(ms.begin(), ms.end());
  return {levels, static_cast<int>(bytes.size()), ms[kRuns / 2]};
}

}  // namespace tool

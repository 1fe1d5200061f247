// One placer per board element. Each lays out only what the level check accepts: whole cakes and
// plates, a plain refill cell above a jar, portals in pairs, paths with their hero on the start,
// goals with a target the board can meet.
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/level_codes.h"
#include "mixed_sketch.h"

namespace tool::mixed {
namespace {

using Data::kBoardSize;

namespace piece = Data::piece_code;
namespace panel = Data::panel_code;

constexpr int kTop = 0, kBottom = kRows - 1;

int RowOf(int i) { return i / kBoardSize; }
int ColumnOf(int i) { return i % kBoardSize; }
int Colour(Sketch& s) { return s.rng.Between(1, 5); }  // a colour in play, as a `colors` code

/// The blocker spawn kinds, in the order of a level's `blockerInfos`.
constexpr int kSpiralSnowType = 0, kCookieType = 3;

/// Switches on the level's spawn of blocker kind `type` (the order of `blockerInfos`): one at a time,
/// every `interval` moves (drawn from the pair), at most `most` (drawn next) on the board.
void SpawnBlocker(Sketch& s, int type, std::pair<int, int> interval, std::pair<int, int> most) {
  if (!s.l.blockerInfos) s.l.blockerInfos = std::vector<Data::ImpressionInfo>(4);
  Data::ImpressionInfo& spawn = (*s.l.blockerInfos)[static_cast<size_t>(type)];
  spawn.enable = true;
  spawn.interval = s.rng.Between(interval.first, interval.second);
  spawn.minCount = 1;
  spawn.maxCount = s.rng.Between(most.first, most.second);
  spawn.spawnCount = 1;
}

void Layers(Sketch& s) {
  struct Kind {
    int code, lives;
  };
  constexpr Kind kKinds[] = {
      {panel::kFrost, 2}, {panel::kSnow, 6}, {panel::kLock, 1}, {panel::kCage, 3}, {panel::kIcing, 6}};
  const Kind& kind = kKinds[s.rng.Below(5)];
  const int n = s.rng.Between(2, 6);
  int lives = 0;
  const int placed = s.Scatter(n, 1, kBottom, [&](int i) {
    s.Set(s.l.panels, i, kind.code);
    int life = s.rng.Between(1, kind.lives);
    s.Set(s.l.strengths, i, life);
    if (kind.code == panel::kIcing) s.Set(s.l.colors, i, Colour(s));
    lives += life;
  });
  if (!placed || !s.TakeGoal(60)) return;
  if (kind.code == panel::kCage) s.l.isClearCageGame = true;
  if (kind.code == panel::kIcing) s.l.isClearColorMatchBlocker = true;
  if (kind.code == panel::kSnow) {
    s.l.isClearFixedMultiBlocker = true;
    s.l.fixedMultiBlockerTargetCount = lives;
  }
  if (kind.code == panel::kFrost || kind.code == panel::kLock) --s.goals;  // they count for no goal
}

void Creators(Sketch& s) {
  // A creator in the top row feeds the cell below it: time bombs, spiral snow, or pieces drawn from
  // the level's weighted list, mostly plain with now and then a special. Its time bombs need
  // moves to start from.
  constexpr std::array<int, 3> kKinds{panel::kBombCreator, panel::kSpiralCreator, panel::kCreatorPiece};
  s.l.defaultFallBackTime = std::max(s.l.defaultFallBackTime, 20);
  const int n = s.rng.Between(1, 2);
  const int kind = kKinds[static_cast<size_t>(s.rng.Below(static_cast<int>(kKinds.size())))];
  for (int k = 0; k < n; ++k) {
    int i = s.FreeCell(kTop, kTop, [&](int c) { return s.Free(c + kBoardSize); });
    if (i < 0) return;
    s.Take(i);
    s.Take(i + kBoardSize);  // the fed cell keeps taking pieces
    s.Set(s.l.panels, i, kind);
    if (kind == panel::kCreatorPiece)
      // Pairs of (kind, weight): plain pieces, line pieces and now and then a bomb.
      s.l.specificBlockGenerate = std::vector<std::int32_t>{
          piece::kNormal, s.rng.Between(8, 12), piece::kHorizontal, 1, piece::kVertical, 1,
          piece::kBomb,   s.rng.Between(0, 1)};
  }
  if (kind == panel::kSpiralCreator) {
    // Spiral snow comes only by the level's spawn settings for it, from the creators alone.
    SpawnBlocker(s, kSpiralSnowType, {3, 5}, {2, 3});
  }
}

void Glass(Sketch& s) {
  // A glass cell takes no piece from above: it grows its own again in place, now and then a line.
  const int n = s.rng.Between(1, 3);
  s.Scatter(n, 1, kBottom, [&](int i) {
    s.Set(s.l.panels, i, panel::kGlass);
    s.SetText(s.l.panelInfos, i,
              fmt::format("{{\"PieceInfo\": [{}, {}, 6, {}, 6, 6]}}", piece::kHorizontal, s.rng.Between(1, 3),
                          piece::kNormal));
  });
}

void Land(Sketch& s) {
  const int rows = s.rng.Between(1, 2);
  int gold = 0;
  for (int row = kBottom - rows + 1; row <= kBottom; ++row)
    for (int x = 0; x < kBoardSize; ++x) {
      const int i = Entry(x, row);
      if (!s.Anchor(i)) continue;
      s.Take(i);
      s.Set(s.l.panels, i, panel::kLand);
      s.Set(s.l.strengths, i, s.rng.Between(1, 2));
      if (s.rng.Chance(20)) {
        s.Set(s.l.pieces, i, piece::kGold);
        ++gold;
      }
    }
  if (gold && s.TakeGoal(70)) {
    s.l.isClearHiddenPiece = true;
    s.l.hiddnePieceTargetCount = s.rng.Between(1, gold);
  }
}

/// A 2 x 2 of four quarter codes: the top row holds C and D, the row below A and B.
void Quarters(Sketch& s, int corner, int first, int strength) {
  const int codes[4] = {first + 2, first + 3, first, first + 1};
  const int cells[4] = {corner, corner + 1, corner + kBoardSize, corner + kBoardSize + 1};
  for (int q = 0; q < 4; ++q) {
    s.Take(cells[q]);
    s.Set(s.l.panels, cells[q], codes[q]);
    s.Set(s.l.strengths, cells[q], strength);
  }
}

/// A quarter's strength is its lives plus one. A cake breaks when its last life goes, so one whose
/// quarters all have strength 1 would never break, and a cake goal over it would be met before the
/// first move: every quarter gets one or two lives.
constexpr int kLeastCakeStrength = 2, kMostCakeStrength = 3;

void Cakes(Sketch& s) {
  const int first = s.rng.Chance(50) ? panel::kCakeA : panel::kBurstCakeA;
  const int n = s.rng.Between(1, 2);
  int placed = 0;
  for (int k = 0; k < n; ++k) {
    int corner = s.FreeBlock(2, 2, 1, kBottom - 1);
    if (corner < 0) break;
    Quarters(s, corner, first, s.rng.Between(kLeastCakeStrength, kMostCakeStrength));
    ++placed;
  }
  if (placed && s.TakeGoal(70)) s.l.isClearBigBlokcerGame = true;
}

void Plates(Sketch& s) {
  const bool fountain = s.rng.Chance(50);
  int corner = s.FreeBlock(2, 2, 1, kBottom - 1);
  if (corner < 0) return;
  const int cells[4] = {corner, corner + 1, corner + kBoardSize, corner + kBoardSize + 1};
  const int index[4] = {2, 3, 0, 1};
  for (int q = 0; q < 4; ++q) {
    s.Take(cells[q]);
    s.Set(s.l.panels, cells[q], fountain ? panel::kFountain : panel::kLavaPlate);
    s.SetText(s.l.panelInfos, cells[q], fmt::format("{{\"Index\": {}}}", index[q]));
  }
  s.l.blockSpreaderGeneratePiece = piece::kSpiralSnow;
  s.l.blockSpreaderGenerateColor = 6;
  if (fountain && s.TakeGoal(50)) {
    s.l.isClearFixedMultiBlocker = true;
    s.l.fixedMultiBlockerTargetCount = s.rng.Between(2, 8);
  }
}

void Pies(Sketch& s) {
  // Every slice colour of a pie must come: play all six colours.
  s.l.easyProbability = s.l.normalProbability = s.l.hardProbability = std::vector<std::int32_t>(6, 20);
  const int n = s.rng.Between(1, 2);
  const int placed = s.Scatter(n, 1, kBottom, [&](int i) {
    // A six-slice pie needs purple too, so no colour can be left out after repeated failures: few
    // pies are six-slice.
    const bool six = s.rng.Chance(20);
    s.Set(s.l.panels, i, six ? panel::kPie6 : panel::kPie5);
    s.Set(s.l.strengths, i, six ? 6 : 5);
  });
  if (placed && s.TakeGoal(70)) {
    s.l.isClearMultiColorBlocker = true;
    s.l.multiColorBlockerTargetCount = placed;
  }
}

void Caramel(Sketch& s) {
  const int n = s.rng.Between(1, 4);
  int placed = s.Scatter(n, 2, kBottom, [&](int i) {
    s.Set(s.l.panels, i, panel::kCaramel);
    s.Set(s.l.strengths, i, s.rng.Between(1, 3));
  });
  if (s.rng.Chance(30)) {
    int i = s.FreeCell(2, kBottom);
    if (i >= 0) {
      s.Take(i);
      s.Set(s.l.panels, i, panel::kFactory);
      ++placed;
    }
  }
  if (placed && s.TakeGoal(60)) s.l.isClearIncreaserGame = true;
}

void Portals(Sketch& s) {
  // Pair 1: pieces leave the entrance's column and come out of the exit in another column. The
  // exit takes its pieces from the entrance, and the entrance from the top, so there is no loop.
  int in = s.FreeCell(3, 6, [&](int c) {
    for (int up = c - kBoardSize; up >= 0; up -= kBoardSize)
      if (s.l.portalTypes && (*s.l.portalTypes)[static_cast<size_t>(up)] != 0) return false;
    return true;
  });
  if (in < 0) return;
  int out = s.FreeCell(RowOf(in) + 1, std::min(kBottom, RowOf(in) + 2),
                       [&](int c) { return ColumnOf(c) != ColumnOf(in); });
  if (out < 0) return;
  s.Take(in), s.Take(out);
  if (!s.l.portalTypes) s.l.portalTypes = std::vector<std::int32_t>(Data::kCellCount, 0);
  if (!s.l.portalIndices) s.l.portalIndices = std::vector<std::int32_t>(Data::kCellCount, 0);
  s.Set(s.l.portalTypes, in, 1), s.Set(s.l.portalIndices, in, 1);
  s.Set(s.l.portalTypes, out, 2), s.Set(s.l.portalIndices, out, 1);
  s.Set(s.l.panels, in, panel::kPortalA), s.Set(s.l.strengths, in, 1);
  s.Set(s.l.panels, out, panel::kPortalB), s.Set(s.l.strengths, out, 1);
}

void GravityUp(Sketch& s) {
  s.l.isReverseGravityUseLevel = true;
  s.l.reverseGravityStartHeight = s.rng.Between(2, 4);
  s.l.gravityUpGenerateInterval = s.rng.Between(1, 3);
  s.l.gravityUpMinNumber = 0;
  s.l.gravityUpMaxNumber = s.rng.Between(1, 3);
  s.l.gravityUpSpawnCount = 1;
  if (int i = s.FreeCell(1, 4); i >= 0) {
    s.Take(i);
    s.Set(s.l.pieces, i, piece::kGravityUp);
    s.Set(s.l.colors, i, Colour(s));
  }
}

void TimeBombs(Sketch& s) {
  const int n = s.rng.Between(1, 3);
  if (!s.l.fallBackTime) s.l.fallBackTime = std::vector<std::int32_t>(Data::kCellCount, 0);
  const int placed = s.Scatter(n, 1, kBottom, [&](int i) {
    s.Set(s.l.pieces, i, piece::kTimeBomb);
    s.Set(s.l.colors, i, Colour(s));
    s.Set(s.l.fallBackTime, i, s.rng.Between(12, 25));
  });
  s.l.defaultFallBackTime = std::max(s.l.defaultFallBackTime, 20);
  if (s.rng.Chance(40)) {
    s.l.moveBombEnable = true;
    s.l.moveBombGenerateInterval = s.rng.Between(2, 5);
    s.l.moveBombMinNumber = 0;
    s.l.moveBombMaxNumber = s.rng.Between(1, 3);
    s.l.moveBombGenerateCount = 1;
  }
  if ((placed || s.l.moveBombEnable) && s.TakeGoal(50)) s.l.isClearMoveBombGame = true;
}

/// A jar or cutter below a free plain cell whose column is free up to the top.
void UnderRefill(Sketch& s, int code) {
  const int n = s.rng.Between(1, 2);
  for (int k = 0; k < n; ++k) {
    int i = s.FreeCell(2, kBottom, [&](int c) {
      for (int up = c - kBoardSize; up >= 0; up -= kBoardSize)
        if (!s.Free(up)) return false;
      return true;
    });
    if (i < 0) return;
    // The column above stays plain up to the top, so pieces refill the cell over the jar.
    for (int up = i; up >= 0; up -= kBoardSize) s.Take(up);
    s.Set(s.l.panels, i, code);
    s.Set(s.l.strengths, i, 1);
    s.Set(s.l.colors, i, Colour(s));
  }
}

void Jars(Sketch& s) { UnderRefill(s, panel::kJar); }
void Cutters(Sketch& s) { UnderRefill(s, panel::kCutter); }

void Pictures(Sketch& s) {
  // A 2 x 2 picture under a shaded patch; its anchor is its top-left cell, counted x + 9 * y from
  // the bottom row.
  int corner = s.FreeBlock(2, 2, 1, kBottom - 1);
  if (corner < 0 || s.goals >= Sketch::kGoalRoom) return;
  ++s.goals;
  for (int i : {corner, corner + 1, corner + kBoardSize, corner + kBoardSize + 1}) {
    s.Take(i);
    s.Set(s.l.backlayers, i, 0);
  }
  const int anchor = ColumnOf(corner) + kBoardSize * (kBottom - RowOf(corner));
  s.l.puzzleInfos = std::vector<std::string>{
      fmt::format("{{\"ImageType\":\"PUZZLE2x2\",\"Rotate\":0,\"CellIndex\":{}}}", anchor)};
  // A picture level: the play screen shows the puzzle level's title, background and music.
  s.l.isClearPuzzleGame = true;
}

void Changers(Sketch& s) {
  const int n = s.rng.Between(1, 4);
  for (int k = 0; k < n; ++k) {
    int i = s.FreeCell(1, kBottom);
    if (i < 0) return;
    s.Take(i);
    s.Set(s.l.panels, i, panel::kChanger);
    s.Set(s.l.strengths, i, 1);
  }
}

void Switches(Sketch& s) {
  // One or two groups of two or three switches each.
  const int groups = s.rng.Between(1, 2);
  for (int g = 1; g <= groups; ++g) {
    const int size = s.rng.Between(2, 3);
    std::vector<int> cells;
    for (int k = 0; k < size; ++k) {
      int i = s.FreeCell(1, kBottom);
      if (i < 0) break;
      s.Take(i);
      cells.push_back(i);
    }
    if (cells.size() < 2) {
      for (int i : cells) s.taken[static_cast<size_t>(i)] = false;
      return;
    }
    for (size_t k = 0; k < cells.size(); ++k) {
      s.Set(s.l.panels, cells[k], panel::kSwitch);
      s.Set(s.l.strengths, cells[k], 1);
      s.SetText(s.l.panelInfos, cells[k], fmt::format("{{\"GroupIndex\":{},\"Index\":{}}}", g, k));
    }
  }
}

std::string PathRecord(const char* type, const char* in, const char* out) {
  return fmt::format(
      "{{\"Type\":\"{}\",\"In\":\"{}\",\"Out\":\"{}\",\"ImageType\":\"DEFAULT\",\"PortalIndex\":0}}", type,
      in, out);
}

/// A free run of cells along one row, left to right, at least `least` long; the row and the first
/// and last column, or nothing.
std::optional<std::array<int, 3>> FreeRun(Sketch& s, int least, int lo, int hi) {
  for (int tries = 0; tries < 20; ++tries) {
    const int row = s.rng.Between(lo, hi), x0 = s.rng.Between(0, kBoardSize - least);
    const int x1 = s.rng.Between(x0 + least - 1, kBoardSize - 1);
    bool free = true;
    for (int x = x0; x <= x1 && free; ++x) free = s.Free(Entry(x, row));
    if (free) return std::array<int, 3>{row, x0, x1};
  }
  return std::nullopt;
}

void Belts(Sketch& s) {
  auto run = FreeRun(s, 3, 1, kBottom);
  if (!run) return;
  const auto [row, x0, x1] = *run;
  for (int x = x0; x <= x1; ++x) {
    const int i = Entry(x, row);
    s.Take(i);
    s.SetText(s.l.conveyorInfos, i,
              PathRecord(x == x0   ? "BEGIN"
                         : x == x1 ? "END"
                                   : "MIDDLE",
                         "LEFT", "RIGHT"));
  }
}

void Chameleons(Sketch& s) {
  const int n = s.rng.Between(1, 3);
  const int placed = s.Scatter(n, 1, kBottom, [&](int i) { s.Set(s.l.pieces, i, piece::kChameleon); });
  if (s.rng.Chance(40)) {
    s.l.chameleonEnable = true;
    s.l.chameleonSpawnColumn = std::vector<std::int32_t>{0, 2, 4, 6, 8};
    s.l.chameleonGenerateInterval = s.rng.Between(2, 4);
    s.l.chameleonMinNumber = 1;
    s.l.chameleonMaxNumber = s.rng.Between(2, 4);
    s.l.chameleonGenerateCount = 1;
  }
  if (placed && s.TakeGoal(60)) {
    s.l.isClearChameleonGame = true;
    s.l.chameleonTargetCount = s.rng.Between(1, placed);
  }
}

void Glazers(Sketch& s) {
  const int n = s.rng.Between(1, 4);
  s.Scatter(n, 1, kBottom, [&](int i) {
    s.Set(s.l.panels, i, panel::kGlazer);
    s.Set(s.l.strengths, i, 1);
  });
  for (int k = s.rng.Between(0, 2); k > 0; --k) {
    int i = s.FreeCell(1, kBottom);
    if (i < 0) break;
    s.Take(i);
    s.Set(s.l.pieces, i, piece::kGlazed);
    s.Set(s.l.colors, i, Colour(s));
  }
  if (s.rng.Chance(40)) {
    s.l.doubleLifeEnable = true;
    s.l.doubleLifeSpawnColumn = std::vector<std::int32_t>{1, 3, 5, 7};
    s.l.doubleLifeGenerateInterval = s.rng.Between(2, 4);
    s.l.doubleLifeMinNumber = 1;
    s.l.doubleLifeMaxNumber = s.rng.Between(1, 4);
    s.l.doubleLifeGenerateCount = 1;
  }
}

void Paws(Sketch& s) {
  // A straight path along a row, the hero on its start; paws fall in from the top.
  if (s.goals >= Sketch::kGoalRoom) return;
  auto run = FreeRun(s, 4, 2, kBottom);
  if (!run) return;
  ++s.goals;
  const auto [row, x0, x1] = *run;
  for (int x = x0; x <= x1; ++x) {
    const int i = Entry(x, row);
    s.Take(i);
    s.SetText(s.l.pawsInfos, i, PathRecord(x == x0 ? "BEGIN" : x == x1 ? "END" : "MIDDLE", "LEFT", "RIGHT"));
  }
  s.Set(s.l.pieces, Entry(x0, row), piece::kHero);
  s.Set(s.l.colors, Entry(x0, row), Colour(s));
  for (int k = s.rng.Between(0, 2); k > 0; --k) {
    int i = s.FreeCell(kTop, row - 1);
    if (i < 0) break;
    s.Take(i);
    s.Set(s.l.pieces, i, piece::kPaw);
  }
  s.l.isPawsuseLevel = true;
  s.l.PawCreateInterval = s.rng.Between(1, 3);
  s.l.PawCreateMinNumber = 0;
  s.l.PawCreateMaxNumber = s.rng.Between(1, 3);
  s.l.PawCreateSpawnCount = 1;
}

void Blockers(Sketch& s) {
  struct Kind {
    int code, type;
  };
  constexpr Kind kKinds[] = {{piece::kSpiralSnow, 0},
                             {piece::kJollyfish, 1},
                             {piece::kJollyfish2, 1},
                             {piece::kChocolateCaramel, 2}};
  std::array<int, 4> placed{};
  const int n = s.rng.Between(2, 5);
  for (int k = 0; k < n; ++k) {
    int i = s.FreeCell(1, kBottom);
    if (i < 0) break;
    const Kind& kind = kKinds[s.rng.Below(4)];
    s.Take(i);
    s.Set(s.l.pieces, i, kind.code);
    ++placed[static_cast<size_t>(kind.type)];
  }
  if (s.rng.Chance(40)) SpawnBlocker(s, kSpiralSnowType, {2, 4}, {1, 4});
  const int type = s.rng.Below(3);
  if (placed[static_cast<size_t>(type)] && s.TakeGoal(60)) {
    s.l.isClearBlockerGame = true;
    s.l.blockers = std::vector<std::int32_t>(4, 0);
    (*s.l.blockers)[static_cast<size_t>(type)] = s.rng.Between(1, placed[static_cast<size_t>(type)]);
  }
}

void Marshmallow(Sketch& s) {
  // The marshmallow ducks and comes up again on the shaded field around it, which holes are not.
  int i = s.FreeCell(2, kBottom - 1);
  if (i < 0) return;
  s.Take(i);
  s.Set(s.l.pieces, i, piece::kMarshmallow);
  for (int row = std::max(1, RowOf(i) - 2); row <= std::min(kBottom - 1, RowOf(i) + 2); ++row)
    for (int x = std::max(0, ColumnOf(i) - 2); x <= std::min(kBoardSize - 1, ColumnOf(i) + 2); ++x)
      if (s.l.backlayers && (*s.l.backlayers)[static_cast<size_t>(Entry(x, row))] < 0 &&
          !(s.l.panels && (*s.l.panels)[static_cast<size_t>(Entry(x, row))] == panel::kHole))
        s.Set(s.l.backlayers, Entry(x, row), 0);  // a hole has no field to shade
  if (s.TakeGoal(70)) {
    // One marshmallow is placed, and none spawns: it is the one to catch.
    s.l.isMovingMoleGame = true;
    s.l.movingMoleTargetCount = 1;
  }
}

/// The bottom cell of each column that a sinker can reach by falling straight: the column holds no
/// portal, belt, paws path, jar or cutter, its lowest playable cell is a free plain cell, and the
/// level has no boss to land on it. Entries, left to right.
std::vector<int> SinkerGoalCells(const Sketch& s) {
  std::vector<int> cells;
  if (s.l.isBossGame) return cells;
  auto at = [](const Data::field::Ints& list, int i) {
    return list && static_cast<size_t>(i) < list->size() ? (*list)[static_cast<size_t>(i)] : 0;
  };
  auto text = [](const Data::field::Strings& list, int i) {
    return list && static_cast<size_t>(i) < list->size() && !(*list)[static_cast<size_t>(i)].empty();
  };
  for (int x = 0; x < kBoardSize; ++x) {
    int lowest = -1;
    bool straight = true;
    for (int row = kTop; row <= kBottom; ++row) {
      const int i = Entry(x, row), code = at(s.l.panels, i);
      if (code == panel::kHole) continue;
      lowest = i;
      straight = straight && code != panel::kJar && code != panel::kCutter && at(s.l.portalTypes, i) == 0 &&
                 !text(s.l.conveyorInfos, i) && !text(s.l.pawsInfos, i);
    }
    if (straight && lowest >= 0 && s.Anchor(lowest) && at(s.l.panels, lowest) == panel::kBasic)
      cells.push_back(lowest);
  }
  return cells;
}

/// Ice pops, and later cones too, to bring down to the pots under the columns they fall in: one
/// waits near the top, the rest drop in from the top of those columns as the moves go by.
void Sinkers(Sketch& s) {
  constexpr int kLeastColumns = 3;
  const std::vector<int> goal = SinkerGoalCells(s);
  if (static_cast<int>(goal.size()) < kLeastColumns || s.goals >= Sketch::kGoalRoom) return;
  ++s.goals;
  s.l.isCollectSinkerGame = true;
  s.l.sinkerEnable = true;
  s.l.sinkers = std::vector<std::int32_t>(6, 0);
  (*s.l.sinkers)[0] = s.rng.Between(2, 3);
  if (s.rng.Chance(75)) (*s.l.sinkers)[1] = s.rng.Between(1, 2);
  s.l.sinkerGenerateInterval = s.rng.Between(2, 4);
  s.l.sinkerGenerateCount = 1;
  s.l.sinkerMaxOnScreen = s.rng.Between(1, 2);
  std::vector<std::int32_t> pairs, lanes;
  for (int i : goal) {
    s.Take(i);
    pairs.push_back(ColumnOf(i));
    pairs.push_back(kBottom - RowOf(i));  // y counts rows from the bottom
    lanes.push_back(ColumnOf(i));
  }
  s.l.sinkerGoal = pairs;
  s.l.treasureSpawnColumn = lanes;
  // The first ice pop is on the board from the start, high in one of the goal columns.
  const int column = ColumnOf(goal[static_cast<size_t>(s.rng.Below(static_cast<int>(goal.size())))]);
  for (int row = kTop; row <= kBottom / 2; ++row)
    if (s.Free(Entry(column, row)) && s.l.panels &&
        (*s.l.panels)[static_cast<size_t>(Entry(column, row))] == panel::kBasic) {
      s.Take(Entry(column, row));
      s.Set(s.l.pieces, Entry(column, row), piece::kIcePop);
      break;
    }
}

/// Weights of the mystery piece's conversion rows: mostly a special piece, now and then a special
/// under frost, a patch of snow or a caged piece; never a spawner, a blocker or a time bomb.
std::vector<std::int32_t> MysteryWeights(Sketch& s) {
  constexpr int kWeightRows = 19;
  constexpr int kLine = 0, kBomb = 1, kRainbow = 2, kFrostLine = 3, kFrostBomb = 4, kSnow = 6, kSnow2 = 7,
                kCaged = 17, kX = 18;
  std::vector<std::int32_t> w(kWeightRows, 0);
  w[kLine] = 30, w[kBomb] = 20, w[kRainbow] = 4, w[kX] = 10;
  if (s.rng.Chance(50)) w[kFrostLine] = 6, w[kFrostBomb] = 4;
  if (s.rng.Chance(50)) w[kSnow] = 8, w[kSnow2] = 4;
  if (s.rng.Chance(40)) w[kCaged] = 6;
  return w;
}

/// Mystery pieces: coloured pieces that match as their colour and leave a surprise behind.
void Mystery(Sketch& s) {
  const int n = s.rng.Between(3, 6);
  const int placed = s.Scatter(n, 1, kBottom, [&](int i) {
    s.Set(s.l.pieces, i, piece::kMystery);
    s.Set(s.l.colors, i, Colour(s));
  });
  if (!placed && !s.rng.Chance(50)) return;
  s.l.randomchangerConvertProbability = MysteryWeights(s);
  const bool goal = placed && s.TakeGoal(70);
  if (goal) s.l.isClearRandomChangerGame = true;
  if (!placed || s.rng.Chance(40)) {
    // A few more drop in from the top as the moves go by; fewer while they are the goal.
    s.l.randomchangerEnable = true;
    s.l.randomchangerGenerateInterval = s.rng.Between(3, 5);
    s.l.randomchangerMinNumber = 0;
    s.l.randomchangerMaxNumber = goal ? 2 : s.rng.Between(2, 3);
    s.l.randomChangerGenerateCount = 1;
  }
}

/// Booster-effect absorbers: lumps that stop a line, X or bomb power where it reaches them. They
/// stand on the board from the start; the level's own absorber spawn is left off, as the editor
/// moves that older form into the blocker spawn table when it opens a level.
void Absorbers(Sketch& s) {
  s.Scatter(s.rng.Between(2, 4), 1, kBottom,
            [&](int i) { s.Set(s.l.pieces, i, piece::kBoosterEffectAbsorber); });
}

/// Line cakes: coloured pieces that match as their colour and, destroyed, clear the cells they point
/// at, to the edge of the board. Each points across the board or down it, away from the nearer edge.
void LineCakes(Sketch& s) {
  constexpr int kRight = 3, kDownRight = 4, kDown = 5, kDownLeft = 6, kLeft = 7;
  s.Scatter(s.rng.Between(1, 3), 1, kBottom - 2, [&](int i) {
    const int x = ColumnOf(i);
    const int across = x < kBoardSize / 2 ? kRight : x > kBoardSize / 2 ? kLeft : kDown;
    const int slant = x < kBoardSize / 2 ? kDownRight : x > kBoardSize / 2 ? kDownLeft : kDown;
    s.Set(s.l.pieces, i, piece::kLineCake);
    s.Set(s.l.colors, i, Colour(s));
    s.Set(s.l.lineCakeDir, i, s.rng.Chance(50) ? across : s.rng.Chance(50) ? slant : kDown);
  });
}

/// Sugar cookies: blockers that only a match beside them breaks, and that then become a plain piece
/// of that match's colour. Now and then more drop in from the top.
void Cookies(Sketch& s) {
  const int placed =
      s.Scatter(s.rng.Between(2, 5), 1, kBottom, [&](int i) { s.Set(s.l.pieces, i, piece::kSugarCookie); });
  if (placed && s.rng.Chance(40)) SpawnBlocker(s, kCookieType, {3, 5}, {2, 4});
}

}  // namespace

/// The bosses, in mixed_bosses.cpp.
void Bosses(Sketch& s);

const std::vector<Element>& Placers() {
  static const std::vector<Element> placed = [] {
    const std::vector<Element> all{
        {"layers", Layers},
        {"creators", Creators},
        {"land", Land},
        {"cakes", Cakes},
        {"plates", Plates},
        {"pies", Pies},
        {"caramel", Caramel},
        {"portals", Portals},
        {"gravity-up", GravityUp},
        {"time-bombs", TimeBombs},
        {"jars", Jars},
        {"cutters", Cutters},
        {"pictures", Pictures},
        {"changers", Changers},
        {"switches", Switches},
        {"belts", Belts},
        {"chameleons", Chameleons},
        {"glazers", Glazers},
        {"paws", Paws},
        {"blockers", Blockers},
        {"marshmallow", Marshmallow},
        {"sinkers", Sinkers},
        {"mystery", Mystery},
        {"absorbers", Absorbers},
        {"line-cakes", LineCakes},
        {"cookies", Cookies},
        {"glass", Glass},
        {"bosses", Bosses},
    };
    return all;
  }();
  return placed;
}

}  // namespace tool::mixed

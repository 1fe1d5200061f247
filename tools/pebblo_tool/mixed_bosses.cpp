// The bosses' placer of the mixed boards: a boss that stays where it is (the snow boss, the cave)
// or one that slides in a pair of rows kept for it, so that nothing the other element places is
// where the boss lands.
#include <fmt/format.h>

#include <array>
#include <vector>

#include "mixed_sketch.h"

namespace tool::mixed {
namespace {

constexpr int kSnow = 6, kIcing = 26, kTimeBomb = 14;
constexpr int kCave = 11, kBoss1 = 40, kBoss3 = 42;

/// The level cell (x, y upward) of a sketch entry, as the boss lists count it: x + 9 * y.
int BossIndex(int entry) { return entry % kRows + kRows * (kRows - 1 - entry / kRows); }

/// The boss's cells of a w x 2 block whose top-left entry is `corner`, with their records.
void PutBoss(Sketch& s, int corner, int w, int code) {
  // Records count from the lower-left cell: 0, 1 (right), 2 (up), 3 (up right), 4, 5 (the third column).
  const std::array<int, 6> dx{0, 1, 0, 1, 2, 2}, up{0, 0, 1, 1, 0, 1};
  const int n = w == 3 ? 6 : 4;
  for (int i = 0; i < n; ++i) {
    const int entry = corner + dx[static_cast<size_t>(i)] + kRows * (1 - up[static_cast<size_t>(i)]);
    s.Take(entry);
    s.Set(s.l.panels, entry, code);
    s.SetText(s.l.panelInfos, entry, fmt::format("{{\"Index\": {}}}", i));
  }
}

/// Two whole free rows for the sliding boss; the top one's row number, or -1.
int FreeRowPair(Sketch& s) {
  std::vector<int> rows;
  for (int row = 1; row + 1 < kRows; ++row) {
    bool free = true;
    for (int x = 0; x < kRows && free; ++x) free = s.Free(Entry(x, row)) && s.Free(Entry(x, row + 1));
    if (free) rows.push_back(row);
  }
  return rows.empty() ? -1 : rows[static_cast<size_t>(s.rng.Below(static_cast<int>(rows.size())))];
}

}  // namespace

void Bosses(Sketch& s) {
  const int pick = s.rng.Below(3);
  bool placed = false;
  if (pick == 1) {
    if (int row = FreeRowPair(s); row >= 0) {
      for (int x = 0; x < kRows; ++x) {
        s.Take(Entry(x, row));
        s.Take(Entry(x, row + 1));
      }
      PutBoss(s, Entry(s.rng.Between(0, kRows - 2), row), 2, kBoss3);
      placed = true;
    }
  } else if (pick == 2) {
    if (int corner = s.FreeBlock(3, 2, 1, kRows - 2); corner >= 0) {
      PutBoss(s, corner, 3, kCave);
      placed = true;
    }
  }
  if (!placed) {
    const int corner = s.FreeBlock(2, 2, 1, kRows - 2);
    if (corner < 0) return;
    PutBoss(s, corner, 2, kBoss1);
    // The cells it snows onto at its entry and when angry stay plain.
    std::vector<int32_t> start, angry;
    for (int k = 0; k < 4; ++k) {
      if (int i = s.FreeCell(1, kRows - 1); i >= 0) {
        s.Take(i);
        (k % 2 ? angry : start).push_back(BossIndex(i));
      }
    }
    s.l.startBlockers = start;
    s.l.angryBlockers = angry;
  }
  s.l.isBossGame = true;
  s.l.bossHealth = s.rng.Between(3, 8);
  s.l.bossAngryHealth = s.rng.Between(0, s.l.bossHealth - 1);
  s.l.bossAttackPerMove = s.rng.Between(1, 4);
  s.l.bossAngryAttackPerMove = s.rng.Between(1, 3);
  s.l.bossAttackCount = s.rng.Between(1, 4);
  s.l.bossAngryAttackCount = s.rng.Between(2, 5);
  s.l.maxBossAttackCountOnScreen = s.rng.Between(4, 12);
  s.l.bossAttackProbability = std::vector<int32_t>{2, kSnow, 0, 0, 5, 2, kIcing, 0, 0, 2};
  s.l.bossAngryAttackProbability =
      std::vector<int32_t>{2, kSnow, 0, 1, 4, 1, kTimeBomb, 0, 0, 1, 2, kIcing, 0, 1, 2};
}

}  // namespace tool::mixed

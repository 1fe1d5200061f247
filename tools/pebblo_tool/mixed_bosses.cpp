// The bosses' placer of the mixed boards: one of the eight boss forms, wherever the level check
// lets it stand beside what the other element has placed. A boss that stays where it is (the snow
// boss, the cave) or slides in a pair of rows kept for it may come first; the bosses that jump, walk
// or suck the whole board in would wreck what a later element may place anywhere, so they come
// only after the other element, onto a board that the check then accepts.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "data/level_check.h"
#include "mixed_sketch.h"

namespace tool::mixed {
namespace {

constexpr int kSnow = 6, kIcing = 26, kTimeBomb = 14;
constexpr int kCave = 11, kBoss1 = 40, kBoss2 = 41, kBoss3 = 42, kBoss4 = 43, kBoss5 = 44, kBoss6 = 45;
constexpr int kBossPiece = 31;

enum class Form { kSnow, kSucker, kSlider, kJumper, kSnowman, kWalker, kCave, kPieceJumper };
/// The forms that keep to their own cells or rows, and may come before the other element.
constexpr std::array<Form, 3> kKeptForms{Form::kSnow, Form::kSlider, Form::kCave};
/// The forms that reach the whole board, placed only after the other element.
constexpr std::array<Form, 5> kRoamingForms{Form::kSucker, Form::kJumper, Form::kSnowman, Form::kWalker,
                                            Form::kPieceJumper};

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

namespace {

/// Puts the form on the board; false when there is no room for it.
bool PlaceForm(Sketch& s, Form form) {
  switch (form) {
    case Form::kSlider: {
      const int row = FreeRowPair(s);
      if (row < 0) return false;
      for (int x = 0; x < kRows; ++x) {
        s.Take(Entry(x, row));
        s.Take(Entry(x, row + 1));
      }
      PutBoss(s, Entry(s.rng.Between(0, kRows - 2), row), 2, kBoss3);
      return true;
    }
    case Form::kCave: {
      const int corner = s.FreeBlock(3, 2, 1, kRows - 2);
      if (corner < 0) return false;
      PutBoss(s, corner, 3, kCave);
      return true;
    }
    case Form::kSucker:
    case Form::kSnowman:
    case Form::kWalker: {
      const int corner = s.FreeBlock(2, 2, 1, kRows - 2);
      if (corner < 0) return false;
      PutBoss(s, corner, 2, form == Form::kSucker ? kBoss2 : form == Form::kSnowman ? kBoss5 : kBoss6);
      return true;
    }
    case Form::kJumper:
    case Form::kPieceJumper: {
      const int cell = s.FreeCell(1, kRows - 2);
      if (cell < 0) return false;
      s.Take(cell);
      if (form == Form::kJumper) {
        s.Set(s.l.panels, cell, kBoss4);
        s.SetText(s.l.panelInfos, cell, "{\"Index\": 0}");
      } else {
        s.Set(s.l.pieces, cell, kBossPiece);
      }
      return true;
    }
    case Form::kSnow: {
      const int corner = s.FreeBlock(2, 2, 1, kRows - 2);
      if (corner < 0) return false;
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
      return true;
    }
  }
  return false;
}

void SetBattle(Sketch& s) {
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

}  // namespace

void Bosses(Sketch& s) {
  // Nothing placed yet: the other element comes later and may place anything anywhere.
  const bool first = std::ranges::none_of(s.taken, [](bool t) { return t; });
  // Each form in turn, from a random one on, until one stands where the check accepts it; after the
  // other element the roaming forms are tried first, since only then may they come at all.
  auto from = [&s](auto forms) {
    std::rotate(forms.begin(), forms.begin() + s.rng.Below(static_cast<int>(forms.size())), forms.end());
    return std::vector<Form>(forms.begin(), forms.end());
  };
  std::vector<Form> forms = first ? std::vector<Form>{} : from(kRoamingForms);
  const std::vector<Form> kept = from(kKeptForms);
  forms.insert(forms.end(), kept.begin(), kept.end());
  for (Form form : forms)
    if (PlaceBoss(s, static_cast<int>(form))) return;
}

bool PlaceBoss(Sketch& s, int form) {
  if (form < 0 || form >= kBossForms) return false;
  Data::LevelParams trial = s.l;
  Sketch t{trial, s.rng, s.taken, s.goals, s.anchors};
  if (!PlaceForm(t, static_cast<Form>(form))) return false;
  SetBattle(t);
  if (!Data::CheckLevel(trial).empty()) return false;
  s.l = std::move(trial);
  s.taken = t.taken;
  return true;
}

const char* BossFormName(int form) {
  static constexpr std::array<const char*, kBossForms> kNames{
      "snow-boss", "sucker", "slider", "jumper", "snowman", "walker", "cave", "piece-jumper"};
  return form >= 0 && form < kBossForms ? kNames[static_cast<size_t>(form)] : "";
}

}  // namespace tool::mixed

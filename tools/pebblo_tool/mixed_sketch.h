#pragma once
/// A board being drawn by the mixed-board placers: the level, its random stream and the cells
/// already taken. Cells are entries of the level's cell lists (top row first): entry = x + 9 * row,
/// row 0 at the top.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/model.h"

namespace tool::mixed {

/// A small portable random stream, so a board is the same on every machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  /// 0 .. n - 1; 0 when n < 1.
  int Below(int n);
  /// lo .. hi, both included.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t state_;
};

inline constexpr int kRows = Data::kBoardSize;
inline int Entry(int x, int row) { return x + Data::kBoardSize * row; }

struct Sketch {
  Data::LevelParams& l;
  Rng& rng;
  std::array<bool, Data::kCellCount> taken{};
  int goals = 1;  // goal slots in use; the colour goal holds the first
  static constexpr int kGoalRoom = 4;
  /// Where a placer may put the element's own cells (a drawn plan's slots); null for any free cell.
  /// Cells it only needs free, such as the column above a jar, are not asked.
  const std::array<bool, Data::kCellCount>* anchors = nullptr;

  bool Free(int i) const { return i >= 0 && i < Data::kCellCount && !taken[i]; }
  /// Free, and one of the anchors when there are any.
  bool Anchor(int i) const { return Free(i) && (!anchors || (*anchors)[static_cast<size_t>(i)]); }
  void Take(int i) { taken[i] = true; }
  /// A free cell in rows lo .. hi that `fits`, drawn at random; -1 when none is found.
  int FreeCell(int lo, int hi, const std::function<bool(int)>& fits = nullptr);
  /// Up to `n` times, a free cell in rows lo .. hi is taken and handed to `put`; stops at the first
  /// draw that finds none. Answers how many were placed.
  int Scatter(int n, int lo, int hi, const std::function<void(int)>& put);
  /// The top-left entry of a free w x h block within rows lo .. hi (its top row in range); -1 for none.
  int FreeBlock(int w, int h, int lo, int hi);
  /// Whether another goal slot is free, and then takes it `percent` of the time.
  bool TakeGoal(int percent);

  void Set(Data::field::Ints& list, int i, int v);
  void SetText(Data::field::Strings& list, int i, std::string text);
};

using Placer = void (*)(Sketch&);

struct Element {
  const char* name;
  Placer place;
};

/// Every element with a placer, in walking order.
const std::vector<Element>& Placers();

/// The boss's forms: snow boss, sucker, slider, jumper, snowman, walker, cave, piece jumper.
inline constexpr int kBossForms = 8;
/// Puts boss form `form` on free cells, with its battle, where the level check accepts it; false,
/// with nothing changed, when it finds no room or `form` is no form.
bool PlaceBoss(Sketch& s, int form);
/// The form's name, as the campaign schedule names it; empty for no form.
const char* BossFormName(int form);

}  // namespace tool::mixed

#pragma once
/// The swap that a move phase's hand mimes, found as a player would: from the cell the hand starts on,
/// one cell the way it moves. Shared by the tests that play lessons by following the hand.
#include <algorithm>
#include <cstddef>
#include <string>

#include <fmt/format.h>

#include "runtime/core/object.h"
#include "tutorial/tutorial_overlay_handler.h"

namespace test {

struct HandSwap {
  const rt::Object* from = nullptr;  // the holes of the two cells
  const rt::Object* to = nullptr;
  std::string problem;  // why no such swap can be made; empty when it can
};

/// True when the phase mimes a swap (a move lesson's phase).
inline bool MimesASwap(const TutorialOverlayHandler::Phase& p) {
  return !p.blks.empty() && p.isTouchOnTarget && p.dir >= 1 && p.dir <= 4;
}

inline HandSwap SwapOfTheHand(const TutorialOverlayHandler::Phase& p) {
  static constexpr int dx[] = {0, 0, 1, 0, -1}, dy[] = {0, 1, 0, -1, 0};
  if (p.pivot < 0 || p.pivot >= static_cast<int>(p.blks.size()))
    return {.problem = "the hand starts off the lesson"};
  const KXCommon::Point from = p.blks[static_cast<std::size_t>(p.pivot)];
  const KXCommon::Point to{from.X + dx[p.dir], from.Y + dy[p.dir]};
  auto at = std::ranges::find(p.blks, to);
  if (at == p.blks.end())
    return {.problem = fmt::format("the hand points from ({},{}) off the lesson", from.X, from.Y)};
  const auto target = static_cast<std::size_t>(at - p.blks.begin());
  for (int pos : {p.pivot, static_cast<int>(target)})
    if (p.movableBlks && std::ranges::find(*p.movableBlks, pos) == p.movableBlks->end())
      return {.problem = fmt::format("the hand mimes a swap of ({},{}) that cannot be dragged", p.blks[pos].X,
                                     p.blks[pos].Y)};
  if (p.masks.size() != p.blks.size()) return {.problem = "a cell has no hole"};
  const rt::Object* a = p.masks[static_cast<std::size_t>(p.pivot)].Get();
  const rt::Object* b = p.masks[target].Get();
  if (!a || !b) return {.problem = "a hole is gone"};
  return {.from = a, .to = b, .problem = {}};
}

}  // namespace test

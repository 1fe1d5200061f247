#pragma once
/// `GAME_ITEM`: the in-play booster in the player's hand, and the one that caused a hit. The
/// hitting boosters are HAMMER, HONEY_BRUSH, HONEY_STICK, MAGIC_WAND and MYSTIC_POWDER; NONE and
/// CHANGE_LOLLIPOP (which swaps, it does not hit) are not.
#include "match/board/enum_names.h"

#define PEBBLO_GAME_ITEMS(M) \
  M(NONE, 0)                 \
  M(HAMMER, 1)               \
  M(HONEY_BRUSH, 2)          \
  M(HONEY_STICK, 3)          \
  M(MAGIC_WAND, 4)           \
  M(CHANGE_LOLLIPOP, 5)      \
  M(MYSTIC_POWDER, 6)
PEBBLO_ENUM(GAME_ITEM, PEBBLO_GAME_ITEMS)

/// One of the five boosters whose use is a hit on the cell.
constexpr bool IsHittingItem(GAME_ITEM item) {
  return item != GAME_ITEM::NONE && item != GAME_ITEM::CHANGE_LOLLIPOP;
}

#pragma once
/// The enumerations of a running game: its state, why it ended or failed, how hard its colours
/// make it, the boosters the player can bring, and how the play camera moves.
#include "match/board/enum_names.h"

/// PENDING until `StartGame`; OVER after `EndGame`. Every change is logged by name.
#define PEBBLO_GAMESTATES(M) \
  M(PENDING, 0)              \
  M(PLAY, 1)                 \
  M(PAUSE, 2)                \
  M(SHUFFLE, 3)              \
  M(FINAL, 4)                \
  M(BONUS, 5)                \
  M(OVER, 6)
PEBBLO_ENUM(QRV_GAMESTATE, PEBBLO_GAMESTATES)

/// NONE is a cleared level; MOVE, TIMEBOMB and NO_MORE_TO_MATCH are set by the rules, RESTART and
/// QUIT by the play screen.
#define PEBBLO_GAMEOVER_REASONS(M) \
  M(NONE, 0)                       \
  M(RESTART, 1)                    \
  M(QUIT, 2)                       \
  M(MOVE, 3)                       \
  M(PENGUIN, 4)                    \
  M(TIMEBOMB, 5)                   \
  M(NO_MORE_TO_MATCH, 6)
PEBBLO_ENUM(GAMEOVER_REASON, PEBBLO_GAMEOVER_REASONS)

#define PEBBLO_FAIL_REASONS(M) \
  M(NONE, 0)                   \
  M(SCORE, 1)                  \
  M(SHADED, 2)                 \
  M(CARAMEL, 3)                \
  M(JEWEL, 4)                  \
  M(ICECREAM, 5)               \
  M(SPECIAL_JEWEL, 6)          \
  M(PENGUIN, 7)                \
  M(BOSS, 8)
PEBBLO_ENUM(FAIL_REASON, PEBBLO_FAIL_REASONS)

/// HARD with six colours in play, NORMAL with five, EASY otherwise.
#define PEBBLO_DIFFICULTIES(M) \
  M(EASY, 0)                   \
  M(NORMAL, 1)                 \
  M(HARD, 2)
PEBBLO_ENUM(QRV_DIFFICULT, PEBBLO_DIFFICULTIES)

/// The boosters of the buy prompt and the start boosters; the rules use only RAINBOW, EXTRA_MOVE
/// and BOMB_LOLLIPOP, which map to the start boosters of the same meaning.
#define PEBBLO_BOOST_ITEM_TYPES(M) \
  M(HAMMER, 0)                     \
  M(HONEY_BRUSH, 1)                \
  M(HONEY_STICK, 2)                \
  M(MAGIC_WAND, 3)                 \
  M(CHANGE_LOLLIPOP, 4)            \
  M(MYSTIC_POWDER, 5)              \
  M(RAINBOW, 6)                    \
  M(EXTRA_MOVE, 7)                 \
  M(BOMB_LOLLIPOP, 8)
PEBBLO_ENUM(BOOST_ITEM_TYPE, PEBBLO_BOOST_ITEM_TYPES)

/// Indices into `GameManager::startItems`.
#define PEBBLO_START_ITEMS(M) \
  M(RAINBOW, 0)               \
  M(MOVE, 1)                  \
  M(BOMB, 2)
PEBBLO_ENUM(START_ITEM, PEBBLO_START_ITEMS)

/// How the play screen's camera moves; LERF is the game's own spelling.
#define PEBBLO_CAM_MOVE_TYPES(M) \
  M(TOWARD, 0)                   \
  M(LERF, 1)
PEBBLO_ENUM(CAM_MOVE_TYPE, PEBBLO_CAM_MOVE_TYPES)

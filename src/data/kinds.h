#pragma once
/// The kind and colour codes that the board, the match engine, the elements, the editor and the
/// level data share: `PIECETYPE` (what stands on a cell), `PANELTYPE` (what lies under it),
/// `COLOR_TYPE` (a piece's colour) and `MISSION_TYPE` (what a level's goal slot counts).
///
/// Beware: the `pieces` and `panels` codes of a level are NOT values of these enumerations. They
/// index the match engine's kind tables (`GameManager::PieceTypes` and `PanelTypes`), which order
/// the kinds differently: code 14 of a level is the time-bomb kind, while `PIECETYPE` 14 is
/// `SINKER_3`. The kind's own class maps it to these codes.
///
/// Every enumeration has `Name()`, the member's name as the game writes it (view names, goal slot
/// names such as "BLOCK_RED").
#include <cstdint>
#include <optional>
#include <string_view>

#define PEBBLO_PIECE_TYPES(X)    \
  X(NONE, 0)                     \
  X(NORMAL, 1)                   \
  X(HORIZONTAL, 2)               \
  X(VERTICAL, 3)                 \
  X(BOMB, 4)                     \
  X(DESTORY_ALL, 5)              \
  X(SINKER_1, 6)                 \
  X(SINKER_2, 7)                 \
  X(MOVEBOMB, 8)                 \
  X(DEFAULT_BLOCKER, 9)          \
  X(CLIMBER, 10)                 \
  X(RANDOM_CHANGER, 11)          \
  X(CHAMELEON, 12)               \
  X(X, 13)                       \
  X(SINKER_3, 14)                \
  X(MULTI_BLOCKER_1, 15)         \
  X(BONUS_BOMB, 16)              \
  X(BONUS_X, 17)                 \
  X(SINKER_4, 18)                \
  X(SINKER_5, 19)                \
  X(MULTI_BLOCKER_2, 20)         \
  X(INCREASER_HOLDER, 21)        \
  X(CHANGER_TO_NORMALBLOCK, 22)  \
  X(DOUBLE_LIFE, 23)             \
  X(HIDDEN_BLOCK, 24)            \
  X(BOSS, 25)                    \
  X(MOVING_MOLE, 26)             \
  X(TWOTWO, 27)                  \
  X(BOOSTER_EFFECT_ABSORBER, 28) \
  X(GRAVITYUP, 29)               \
  X(PAW, 30)                     \
  X(LINE_CAKE, 31)
#define PEBBLO_PANEL_TYPES(X)                    \
  X(NONE, 0)                                     \
  X(DEFAULT_PANEL, 1)                            \
  X(BASIC_PANEL, 2)                              \
  X(INVISIBLE_PANEL, 3)                          \
  X(COVERED_BLOCKER, 4)                          \
  X(LOCK, 5)                                     \
  X(FIXED_MULTI_BLOCKER, 6)                      \
  X(PORTAL_UP, 7)                                \
  X(PORTAL_DOWN, 8)                              \
  X(INCREASER, 9)                                \
  X(CAGE, 10)                                    \
  X(INCREASER_CREATOR, 11)                       \
  X(BOSS_PANEL, 12)                              \
  X(MOVEBOMB_CREATOR, 13)                        \
  X(BLOCKER_CREATOR, 14)                         \
  X(SINKER_CREATOR, 15)                          \
  X(BLOCKER_N_MOVEBOMB_CREATOR, 16)              \
  X(SINKER_N_MOVEBOMB_CREATOR, 17)               \
  X(SINKER_N_BLOCKER_CREATOR, 18)                \
  X(CREATOR, 19)                                 \
  X(BIG_BLOCKER_A, 20)                           \
  X(BIG_BLOCKER_B, 21)                           \
  X(BIG_BLOCKER_C, 22)                           \
  X(BIG_BLOCKER_D, 23)                           \
  X(INVISIBLE_OBSTACLE_PANEL, 24)                \
  X(COLOR_MATCH_BLOCKER, 25)                     \
  X(COLOR_CHANGER, 26)                           \
  X(FIVE_COLOR_BLOCKER, 27)                      \
  X(SIX_COLOR_BLOCKER, 28)                       \
  X(BLOCK_SPREADER_AFTER_4_MATCH, 29)            \
  X(POSITION_SWITCHER, 30)                       \
  X(SPECIFIC_BLOCK_CREATOR_PANEL, 31)            \
  X(FIXED_BLOCK_CREATOR, 32)                     \
  X(MULTI_BLOCKER_DISPENSER, 33)                 \
  X(DOUBLE_LIFE_PANEL, 34)                       \
  X(COLOR_BLOCK_COLLECTOR, 35)                   \
  X(HIDDEN_BLOCK_COVER, 36)                      \
  X(UPPER_SAME_COLOR_BLOCK_ABSORB_N_CHANGER, 37) \
  X(BOSS_WITCH, 38)                              \
  X(BOSS_1, 39)                                  \
  X(BOSS_2, 40)                                  \
  X(BOSS_3, 41)                                  \
  X(BOSS_4, 42)                                  \
  X(BOSS_5, 43)                                  \
  X(BOSS_6, 44)                                  \
  X(BIG_BURST_BLOCKER_A, 45)                     \
  X(BIG_BURST_BLOCKER_B, 46)                     \
  X(BIG_BURST_BLOCKER_C, 47)                     \
  X(BIG_BURST_BLOCKER_D, 48)
#define PEBBLO_MISSION_TYPES(X) \
  X(NONE, 0)                    \
  X(UNDER_LAYER, 1)             \
  X(INCREASER, 2)               \
  X(DEFAULT_BLOCKER, 3)         \
  X(MULTI_BLOCKER, 4)           \
  X(INCREASER_HOLDER, 5)        \
  X(CHANGER_TO_NORMALBLOCK, 6)  \
  X(CAGE, 7)                    \
  X(FIXED_MULTI_BLOCKER, 8)     \
  X(COLOR_BLOCKER, 9)           \
  X(TIMEBOMB, 10)               \
  X(RANDOM_CHANGER, 11)         \
  X(BLOCK_RED, 12)              \
  X(BLOCK_YELLOW, 13)           \
  X(BLOCK_GREEN, 14)            \
  X(BLOCK_BLUE, 15)             \
  X(BLOCK_PURPLE, 16)           \
  X(BLOCK_ORANGE, 17)           \
  X(SINKER1, 18)                \
  X(SINKER2, 19)                \
  X(SINKER3, 20)                \
  X(SINKER4, 21)                \
  X(SINKER5, 22)                \
  X(BOOSTER_LINE, 23)           \
  X(BOOSTER_LINES, 24)          \
  X(BOOSTER_LINE_BOMB, 25)      \
  X(BOOSTER_LINE_RAINBOW, 26)   \
  X(BOOSTER_BOMB, 27)           \
  X(BOOSTER_BOMBS, 28)          \
  X(BOOSTER_BOMB_RAINBOW, 29)   \
  X(BOOSTER_RAINBOW, 30)        \
  X(BOOSTER_RAINBOWS, 31)       \
  X(BOOSTER_X, 32)              \
  X(BOOSTER_LINE_X, 33)         \
  X(BOOSTER_BOMB_X, 34)         \
  X(BOOSTER_RAINBOW_X, 35)      \
  X(BOOSTER_XX, 36)             \
  X(CLIMBER, 37)                \
  X(BOSS, 38)                   \
  X(BIG_BURST_BLOCKER, 39)      \
  X(BIG_BLOCKER, 40)            \
  X(CHAMELEON, 41)              \
  X(MULTI_COLOR_BLOCKER, 42)    \
  X(HIDDEN_BLOCK, 43)           \
  X(PUZZLE, 44)                 \
  X(MOVING_MOLE, 45)            \
  X(PAWS, 46)
#define PEBBLO_COLOR_TYPES(X) \
  X(RED, 0)                   \
  X(YELLOW, 1)                \
  X(GREEN, 2)                 \
  X(BLUE, 3)                  \
  X(PURPLE, 4)                \
  X(ORANGE, 5)

#define PEBBLO_ENUM_MEMBER(name, value) name = value,

enum class PIECETYPE : std::int32_t { PEBBLO_PIECE_TYPES(PEBBLO_ENUM_MEMBER) };
enum class PANELTYPE : std::int32_t { PEBBLO_PANEL_TYPES(PEBBLO_ENUM_MEMBER) };
/// A colour index; stored as a plain integer where -1 means "no colour set yet" (`kNoColor`).
enum class COLOR_TYPE : std::int32_t { PEBBLO_COLOR_TYPES(PEBBLO_ENUM_MEMBER) };
/// NONE is never used by a goal; the BOOSTER members follow the order of `SJ_COMBINE_TYPE`.
enum class MISSION_TYPE : std::int32_t { PEBBLO_MISSION_TYPES(PEBBLO_ENUM_MEMBER) };

#undef PEBBLO_ENUM_MEMBER

/// The colour index of a piece whose colour is not set yet.
inline constexpr std::int32_t kNoColor = -1;
/// The number of colours, the length of every per-colour list of a level.
inline constexpr int kColorCount = 6;

/// The member's name, or an empty view for a value that is no member.
std::string_view Name(PIECETYPE t);
std::string_view Name(PANELTYPE t);
std::string_view Name(COLOR_TYPE t);
std::string_view Name(MISSION_TYPE t);

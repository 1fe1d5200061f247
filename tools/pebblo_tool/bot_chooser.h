#pragma once
/// How the bot picks its next move among the legal ones the engine's move search offers.
///
/// The goals bot plays as a player who reads the board and the goal panel: it tries each move on
/// its copy of the board (pieces swapped, lines and squares of three found), and prefers moves that
/// collect colours still wanted, clear under layers, hit goal pieces and panels or the cells beside
/// them, make specials and set off pairs of specials; the under layers and goal cells that a line,
/// bomb or X piece it sets off would clear count as well; while the goal asks for specials, making
/// one and setting one off count for much. It never looks at what will fall in: only
/// the pieces on the board take part. Ties go to the bot's own random stream. The random bot takes any
/// legal move with equal chance.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/tools/point.h"
#include "bot_position.h"
#include "playtest.h"

namespace tool::bot {

/// A drag from one cell into its neighbour.
struct Move {
  Point from, to;
  bool operator==(const Move&) const = default;
};

/// What the level still asks for, as its goal panel shows it.
struct Goals {
  std::array<int32_t, 6> colorsLeft{};  ///< pieces of each colour still to collect
  bool underLayers = false;             ///< under layers are still to clear
  bool targets = false;                 ///< goal pieces or panels are still to hit
  bool specials = false;                ///< special pieces are still to be made and set off
};

/// The bot's own random numbers (SplitMix64): its picks follow from the game's seed alone and
/// leave the engine's streams untouched.
class BotRandom {
 public:
  explicit BotRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  /// In 0 .. n-1; n must be above 0.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

 private:
  uint64_t state_;
};

/// The cells that would take part in lines or squares of three if the pieces of `move` swapped
/// places on `position` (the swapped colours only; specials' powers are not played out).
std::vector<Point> CellsMatchedBy(const Position& position, const Move& move);

/// How much the goals bot likes `move`; above 0 for any move that matches or combines.
int32_t ScoreMove(const Position& position, const Move& move, const Goals& goals);

/// The bot's pick among `legal`; nothing when `legal` is empty. With `specialSwapShare` above 0 the
/// goals bot, in that share of its turns (drawn from `random`), keeps to the moves that swap two
/// specials, or else a special and another piece, when there are any.
std::optional<Move> ChooseMove(const Position& position, const std::vector<Move>& legal, const Goals& goals,
                               playtest::Bot bot, BotRandom& random, double specialSwapShare = 0);

}  // namespace tool::bot

#pragma once
/// What must hold on a settled board (every cell stable, the turn loop idle), which the bot checks
/// after each move and once more when the game is over: every piece is drawn by a live view, each kind's live
/// counter equals the pieces of that kind on the board, and no view lent by the pool stays out with no cell
/// holding it. Each broken rule is one line naming the cell or the kind; the bot counts each as an error.
#include <cstdint>
#include <string>
#include <vector>

#include "bot_position.h"

namespace tool::bot {

/// One of the views' per-kind live counters, and how many pieces of its kind the board holds.
struct CounterReading {
  std::string kind;
  int32_t live = 0;
  int32_t onBoard = 0;
  /// Views of the kind that no cell holds any more: a destroyed piece's view shrinks away after its
  /// cell is done with it, and is counted until it is given back. A view given back leaves its count
  /// at once, though the pool shelves it only at its next recycle step: it is not one of these.
  int32_t leaving = 0;
};

/// The broken rules of a settled board: pieces without a view, and counters that differ.
std::vector<std::string> CheckSettled(const Position& position, const std::vector<CounterReading>& counters);

/// A view the pool has lent out and that no cell holds, neither itself nor through the view it is
/// linked under (a penguin's bubble stays for as long as the penguin).
struct LentView {
  uint64_t id = 0;   ///< the object's instance id
  std::string name;  ///< its template
};

/// Game time the bot lets run after a game has ended before it asks for every view held by no cell
/// to be back in the pool: effects may keep a view longer than the board needs it. The longest an
/// effect started by a level's end stays is the bonus-time banner's 40 s ("FeverTime").
constexpr double kGiveBackLimit = 45.0;

/// One line per template of which views are still out, held by no cell, after that time.
std::vector<std::string> CheckGivenBack(const std::vector<LentView>& unheld);

}  // namespace tool::bot

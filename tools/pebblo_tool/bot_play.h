#pragma once
/// The bot's play loop: one game at a table, from the level's start to its end.
///
/// The loop steps the game a frame at a time. Whenever the board waits for the player it checks the
/// settled board (bot_invariants.h), folds it into the digest once per move made, and drags the move
/// the chooser picks among those the move search offers. A drag the game refuses (the swap slides
/// back, or nothing happens) is not offered again on the same board; when every offered move is
/// refused, the search and the swap disagree and the player is stuck, which is a stall. A stall ends
/// the game at once; so does a game that has not ended within `kGameTimeLimit`. Once the level is over, the
/// game runs on until every view that no cell holds is back in the pool, or `kGiveBackLimit` has passed.
#include "bot_table.h"
#include "playtest.h"

namespace tool::bot {

/// Game time after which a game that has not ended counts as stalled.
constexpr double kGameTimeLimit = 3600.0;

/// Plays one game of `request` at `table`; a game that has not ended after `gameTimeLimit` seconds
/// of game time counts as stalled (tests pass a short limit, so that a hang fails quickly).
playtest::GameResult PlayGame(Table& table, const playtest::GameRequest& request,
                              double gameTimeLimit = kGameTimeLimit);

}  // namespace tool::bot

#pragma once
/// `Table`: the game as the bot sits in front of it. The bot's play loop (bot_play.h) knows nothing
/// else of the game: it steps frames, reads the settled board, asks for the legal moves and drags.
/// `EngineTable` (bot_engine_table.h) seats it at the real game, booted headless in this process.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bot_chooser.h"
#include "bot_invariants.h"
#include "bot_position.h"
#include "playtest.h"

namespace tool::bot {

class Table {
 public:
  virtual ~Table() = default;

  /// Sets the game up for `request` (record, level, seeds) and starts the level. False when it
  /// cannot be played; the reason is logged as an error.
  virtual bool Start(const playtest::GameRequest& request) = 0;
  /// One frame of the game (1/60 s of game time).
  virtual void Step() = 0;

  /// The turn loop's current step, by name ("none" when no turn loop runs).
  virtual std::string StepName() const = 0;
  /// The board is settled and waits for the player: a drag would be taken now.
  virtual bool WaitsForMove() const = 0;
  /// The level is over: won, lost or left.
  virtual bool Ended() const = 0;
  virtual bool Won() const = 0;
  /// Moves the player has made, as the game counts them (a swap that slides back costs none).
  virtual int32_t Moves() const = 0;

  /// The board as the player sees it.
  virtual Position Snapshot() const = 0;
  /// What the goal panel still asks for.
  virtual Goals RemainingGoals() const = 0;
  /// Every drag the game's move search offers now.
  virtual std::vector<Move> LegalMoves() const = 0;
  /// The player's finger goes down on `move.from`, slides into `move.to` and lifts.
  virtual void Drag(const Move& move) = 0;
  /// Once a frame: while a lesson holds the board, does what it shows as a player would and answers
  /// true (the bot makes no move of its own then); sets `stuck`, once, when doing so cannot end it.
  /// False when no lesson is open, as always at a table without lessons.
  virtual bool FollowLesson(std::optional<std::string>& /*stuck*/) { return false; }

  /// The views' per-kind live counters, each with the pieces of its kind on the board.
  virtual std::vector<CounterReading> Counters() const = 0;
  /// Views the pool has lent out that no cell holds.
  virtual std::vector<LentView> UnheldViews() const = 0;
  /// What the specials have done so far this game (bot_specials.h); empty where nothing counts it.
  virtual std::map<std::string, int64_t> Tally() const { return {}; }
};

}  // namespace tool::bot

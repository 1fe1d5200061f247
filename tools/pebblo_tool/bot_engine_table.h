#pragma once
/// `EngineTable`: the bot's seat at the real game, booted headless in this process.
///
/// `Start` gives every game a fresh start in the same process: the engine, the pool, the event hub
/// and the rules' hooks are reset, both random streams seeded from the game's seed, and the player's
/// record is a fresh one in memory (or, with `freshRecord` false, the stored profile). The level
/// comes from the packed set by number or from a level file; the match engine is made on its own
/// object, with the default piece and panel kinds, sets the board up through its own level set-up
/// and starts the level. No higher floor takes part: the rules' hooks stay empty, as when no screen
/// is there, but one: the early scripted levels are won by handing over to the next stage, which
/// the play screen would show, so the table takes that hand-over as the level's end.
///
/// A drawn table (`SetDrawn`) loads the sprites with their pictures and puts a camera over the
/// board, for a canvas (runtime/draw/offscreen_canvas.h) made before `Start` to draw.
///
/// With `specials` above 0 the set-up board is crowded with specials (bot_specials.h) before the
/// level starts, and every frame the table follows what they do.
///
/// The bot drags as a finger does: a press on the piece view's tracker, the held touch entering
/// the neighbour's view, the release. The legal moves are the engine's own move search's.
#include <memory>

#include "bot_specials.h"
#include "bot_table.h"

class GameManager;
namespace rt {
class Object;
}
namespace Data {
class Level;
}

namespace tool::bot {

class EngineTable : public Table {
 public:
  EngineTable();
  ~EngineTable() override;

  /// Draws the game from the next `Start` on (false: headless, the default).
  void SetDrawn(bool drawn) { drawn_ = drawn; }
  /// The running engine; null before `Start`.
  GameManager* GM() const { return gm_; }

  bool Start(const playtest::GameRequest& request) override;
  void Step() override;
  std::string StepName() const override;
  bool WaitsForMove() const override;
  bool Ended() const override;
  bool Won() const override;
  int32_t Moves() const override;
  Position Snapshot() const override;
  Goals RemainingGoals() const override;
  std::vector<Move> LegalMoves() const override;
  void Drag(const Move& move) override;
  std::vector<CounterReading> Counters() const override;
  std::vector<LentView> UnheldViews() const override;
  std::map<std::string, int64_t> Tally() const override { return tally_; }

 protected:
  /// What every game starts with: the engine, pool, hub, hooks and statics reset, the random
  /// streams seeded, the record opened and the level loaded. False when the game cannot be played.
  bool Prepare(const playtest::GameRequest& request);
  /// The views the pool has lent out that no cell holds, among those under `under` (all: null).
  std::vector<LentView> UnheldViewsUnder(const rt::Object* under) const;

  GameManager* gm_ = nullptr;  // owned by its scene object
  Data::Level* level_ = nullptr;
  std::unique_ptr<Data::Level> fileLevel_;  // a level read from a file
  bool handedToNextStage_ = false;
  bool drawn_ = false;
  bool wasHeadless_ = false;  // the runtime's, given back when the table goes
  bool watchSpecials_ = false;
  SpecialsWatch watch_;
  std::map<std::string, int64_t> tally_;

 private:
  bool LoadLevel(const std::string& level);
  /// An orthographic camera that shows the whole board, in the middle of the screen.
  void FrameBoard();
};

}  // namespace tool::bot

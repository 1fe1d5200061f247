#pragma once
/// `SceneTable`: the bot's seat at the real play screen.
///
/// Every game loads the engine scene "PlayScene" as the game ships it, with its overlay and its
/// popups, and enters it with the level as the ready popup does; the screen readies the engine,
/// frames the board, shows the ribbon, and play starts when the ribbon has closed itself. The game
/// starts as `EngineTable`'s does otherwise (fresh engine, statics, seeds and record); the sound
/// is off and the wallet is the record's.
///
/// The bot drags as a finger on the window does: the runtime's pointer events, a press on the
/// pixel of the first cell, a move across to the pixel of the second and a release there, taken
/// in the next step. The level ends when the engine reports its end (the screen then opens the
/// continue or clear popup, where the table stops) or hands a scripted level over to its next
/// stage (the screen then moves the board on to it). Only the board's views are checked for
/// being given back: the overlay keeps its masks lent while it is open.
///
/// The lessons are plugged in as the game plugs them at start-up, so a level of the set with a
/// lesson opens it; the bot follows it (bot_lesson.h) before it plays on. A level file plays without
/// lessons, which belong to the set's levels by their place.
#include "bot_engine_table.h"
#include "bot_lesson.h"

namespace tool::bot {

class SceneTable : public EngineTable {
 public:
  ~SceneTable() override;

  bool Start(const playtest::GameRequest& request) override;
  /// After a hand-over to the next stage: the moves made in the stage that ended.
  int32_t Moves() const override;
  void Drag(const Move& move) override;
  bool FollowLesson(std::optional<std::string>& stuck) override;
  std::vector<LentView> UnheldViews() const override;
  /// The lesson phases the bot has answered in this game.
  int LessonPhasesAnswered() const { return lesson_.Answered(); }

 private:
  int32_t movesAtHandOver_ = 0;
  LessonFollower lesson_;
};

}  // namespace tool::bot

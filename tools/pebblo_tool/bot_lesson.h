#pragma once
/// `LessonFollower`: what the bot does while a lesson holds the board, as a player does it: it
/// waits for each phase to fade in, then drags the swap that the hand mimes, presses the bar's Done
/// or Next, or taps the one spotlighted target (a booster's button, the cell to use it on). Every
/// answer is the runtime's pointer events on the pixel where the overlay shows the hole or the
/// button, and a tap is a quick click (a press and its release in one step).
///
/// A drag made while the board is still busy (a booster being delivered, a cascade landing) is
/// lost, as a player's would be, and a player tries again: so does the bot, `kAnswers` times in
/// all, `kAnswerLimit` frames apart. A phase that none of them ends is a stuck lesson, which the
/// bot reports as a stall: a player would be trapped there too.
#include <cstdint>
#include <optional>
#include <string>

class TutorialOverlayHandler;

namespace tool::bot {

class LessonFollower {
 public:
  /// Frames a phase is given to fade in before it is answered.
  static constexpr int kEnterFrames = 30;
  /// Frames after an answer in which the phase must have ended, or it is answered again.
  static constexpr int kAnswerLimit = 240;
  /// Answers given to one phase before it counts as stuck.
  static constexpr int kAnswers = 3;
  /// Frames a lesson may stay open with no phase shown (a cascade settling, the dialog sliding).
  static constexpr int kGapLimit = 30 * 60;

  /// Once per frame. True while a lesson is open (the bot makes no move of its own then); `stuck`
  /// is set, once, when a phase cannot be ended by doing what it shows.
  bool Follow(std::optional<std::string>& stuck);
  /// Phases answered so far in this game.
  int Answered() const { return answered_; }

 private:
  /// Does what the phase shows; answers why it cannot, or nothing.
  std::optional<std::string> Answer(TutorialOverlayHandler& overlay);

  const void* phase_ = nullptr;  // the phase being waited on, only compared
  int64_t framesInPhase_ = 0;
  int64_t framesWithoutPhase_ = 0;
  int answersToPhase_ = 0;
  int answered_ = 0;
};

}  // namespace tool::bot

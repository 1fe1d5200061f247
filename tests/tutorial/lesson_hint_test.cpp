// While a lesson is on screen the rules show no hint of their own: the lesson says what to do, and a
// hinted swap outside its holes could not be made. Once it closes, the hint comes back.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "data/data_container.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"
#include "tutorial/support/lesson_screen.h"
#include "tutorial/support/phase_shown.h"
#include "tutorial/tutorial_overlay_handler.h"

namespace {

/// The hammer's lesson: its button, then a cell to smash.
constexpr int kHammerLevel = 10;
constexpr int kFps = 60;
/// Longer than the hint delay of the level.
constexpr int kWaitFrames = 8 * kFps;

class LessonHint : public test::lessons::LessonScreenTest {
 protected:
  static TutorialOverlayHandler* Lesson() { return TutorialOverlayHandler::instance.Get(); }
  /// The cells whose plain piece is not drawn at the size of the others.
  static std::string OddSizes(GameManager& gm) {
    std::string odd;
    std::optional<float> size;
    for (const auto& bd : gm.boards) {
      if (!bd->IsFilled() || bd->Piece()->GO()->Name().rfind("NORMAL_", 0) != 0) continue;
      const float s = bd->Piece()->GO()->LocalScale().x;
      if (!size) size = s;
      if (std::abs(s - *size) > 1e-4f) odd += fmt::format(" ({},{})", bd->PT().X, bd->PT().Y);
    }
    return odd;
  }
  static void TapTheHole() {
    const TutorialOverlayHandler::Phase* p = Lesson() ? Lesson()->Current() : nullptr;
    ASSERT_TRUE(p && p->masks.size() == 1 && p->masks.front().Get());
    const glm::vec2 at = test::lessons::OnScreen(*p->masks.front().Get());
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
  }
  /// Steps until the lesson shows a phase after `before` (any phase when there is none before): one
  /// that shows something else, or any once the lesson has shown none in between.
  static void WaitForPhase(const std::optional<test::PhaseShown>& before) {
    bool between = !before;
    for (int f = 0; f < kWaitFrames && Lesson(); ++f) {
      const std::optional<test::PhaseShown> now = test::PhaseShown::Of(Lesson());
      if (!now)
        between = true;
      else if (between || *now != *before)
        return;
      rt::Engine::Step();
    }
  }
};

TEST_F(LessonHint, NoHintShowsWhileTheHammersLessonIsOnScreen) {
  test::lessons::FreshRun(0);
  DataContainer<Data::Root>::SetPostfix("MASTER");
  Data::Root* set = DataContainer<Data::Root>::Data();
  ASSERT_NE(set, nullptr);
  set->Initialize();
  ASSERT_TRUE(test::lessons::PlayOnScreen(set->GetLevelFromIndex(kHammerLevel)));
  GameManager* gm = QRVRelay::GM();
  ASSERT_NE(gm, nullptr);

  WaitForPhase(std::nullopt);
  for (int phase = 1; phase <= 2; ++phase) {
    SCOPED_TRACE(fmt::format("phase {}", phase));
    const std::optional<test::PhaseShown> current = test::PhaseShown::Of(Lesson());
    ASSERT_TRUE(current) << "the lesson shows its phase";
    // The hammer's button first, then the cell to smash.
    EXPECT_EQ(current->cells.empty(), phase == 1);
    for (int f = 0; f < kWaitFrames; ++f) {
      rt::Engine::Step();
      ASSERT_TRUE(gm->suggestedPieces.empty()) << "a hint at frame " << f;
    }
    EXPECT_EQ(OddSizes(*gm), "");
    TapTheHole();
    WaitForPhase(current);
  }
  for (int f = 0; f < kWaitFrames && Lesson(); ++f) rt::Engine::Step();
  ASSERT_EQ(Lesson(), nullptr) << "the lesson ends with the smashed cell";
  for (int f = 0; f < kWaitFrames && gm->suggestedPieces.empty(); ++f) rt::Engine::Step();
  EXPECT_FALSE(gm->suggestedPieces.empty()) << "the hint is back after the lesson";
}

}  // namespace

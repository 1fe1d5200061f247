// Every lesson in use, on its own level of the shipped set, played by a player who does only what it
// shows: the swap that the hand mimes, the button on the bar, the spotlighted target tapped. Each
// answer is a pointer event on the screen where the overlay drew the hole or the button, so a hole
// off its cell or a dialog over a hole fails here too. On every seed the lesson must run through
// all its phases with the level's goal still open before the last one, and close the overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include "data/data_container.h"
#include "data/model.h"
#include "economy/wallet.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"
#include "tutorial/support/hand_swap.h"
#include "tutorial/support/lesson_screen.h"
#include "tutorial/support/phase_shown.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_script.h"

namespace {

struct Lesson {
  const char* id;
  int level;
};

// The lessons of the trigger table in use, in the order of their levels.
constexpr Lesson kLessons[] = {
    {"tutorial_1_1", 1},   {"tutorial_1_2", 2},   {"tutorial_1_3", 3},   {"tutorial_2_1", 4},
    {"tutorial_2_2", 5},   {"tutorial_3_1", 7},   {"tutorial_3_2", 8},   {"tutorial_4_C", 10},
    {"tutorial_5", 11},    {"tutorial_6", 12},    {"tutorial_9", 15},    {"tutorial_11_C", 17},
    {"tutorial_12_C", 18}, {"tutorial_15", 21},   {"tutorial_17_C", 23}, {"tutorial_18_C", 24},
    {"tutorial_19", 25},   {"tutorial_20_C", 26}, {"tutorial_21", 27},   {"TutorialSwapLollipop", 28},
    {"tutorial_32", 38},   {"tutorial_41", 47},   {"tutorial_50", 56},   {"tutorial_62", 68},
    {"tutorial_66", 72},   {"tutorial_81", 87},   {"tutorial_121", 127}, {"tutorial_11", 32},
    {"tutorial_43", 49},   {"tutorial_181", 187},
};

// Seeds a lesson is followed on in every test run; 50 or more by hand (PEBBLO_LESSON_SEEDS=50).
constexpr int kSeeds = 4;
// What a booster lesson grants.
constexpr int kBoosterGift = 2;

constexpr const char* kLevelSet = "MASTER";
// A phase has faded in after this, and is answered after this at the latest.
constexpr int kEnterFrames = 30;
constexpr int kAnswerFrames = 120;
constexpr int kLessonFrames = 60 * 60;

using Phase = TutorialOverlayHandler::Phase;

class LessonFollow : public test::lessons::LessonScreenTest, public testing::WithParamInterface<Lesson> {
 protected:
  /// Starts `levelNumber` of the shipped set on the play screen as the game does after the ribbon.
  /// Answers the level, or null.
  static Data::Level* StartLevel(int levelNumber, int seed) {
    test::lessons::FreshRun(seed);
    DataContainer<Data::Root>::SetPostfix(kLevelSet);
    Data::Root* set = DataContainer<Data::Root>::Data();
    if (!set) return nullptr;
    set->Initialize();
    Data::Level* level = set->GetLevelFromIndex(levelNumber);
    return test::lessons::PlayOnScreen(level) ? level : nullptr;
  }

  static TutorialOverlayHandler* Overlay() { return TutorialOverlayHandler::instance.Get(); }

  static glm::vec2 OnScreen(const rt::Object& o) { return test::lessons::OnScreen(o); }
  /// A quick click, as a mouse makes one: the press and its release reach the game in one step.
  static void Tap(glm::vec2 at) {
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
  }
  static void Drag(glm::vec2 a, glm::vec2 b) {
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, a});
    rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left, (a + b) * 0.5f});
    rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left, b});
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, b});
  }

  /// Does what the phase shows; answers what went wrong, or "".
  static std::string Answer(TutorialOverlayHandler& h, const Phase& p) {
    auto shown = [](const rt::Ref<rt::Object>& o) { return o.Get() && o.Get()->ActiveInHierarchy(); };
    if (test::MimesASwap(p)) {
      const test::HandSwap swap = test::SwapOfTheHand(p);
      if (!swap.problem.empty()) return swap.problem;
      Drag(OnScreen(*swap.from), OnScreen(*swap.to));
      return "";
    }
    for (const rt::Ref<rt::Object>& button : {h.doneBtn, h.nextBtn})
      if (shown(h.buttons) && shown(button)) {
        Tap(OnScreen(*button.Get()));
        return "";
      }
    if (p.masks.size() == 1 && p.masks.front().Get()) {
      Tap(OnScreen(*p.masks.front().Get()));
      return "";
    }
    return "the phase shows nothing to do";
  }

  /// Plays the lesson on its level; answers what went wrong, or "".
  static std::string Follow(const Lesson& lesson, int seed) {
    Data::Level* level = StartLevel(lesson.level, seed);
    if (!level) return "the level does not start";
    // Read after the fresh start, which forgets the scripts read before.
    const TutorialScript* script = TutorialScripts::Find(lesson.id);
    if (!script) return "no such script";
    GameManager* gm = QRVRelay::GM();
    if (!gm) return "no board";
    std::size_t phases = 0;
    for (int frame = 0; frame < kLessonFrames; ++frame) {
      rt::Engine::Step();
      TutorialOverlayHandler* h = Overlay();
      if (!h) {
        if (phases == 0) return "the lesson did not open";
        break;
      }
      if (phases == 0 && h->GetActiveTutorialId() != lesson.id)
        return "another lesson opened: " + h->GetActiveTutorialId().value_or("none");
      // Between two phases none is current; each phase is answered and gone before the next. A
      // phase is known by what it shows: the next may be made where the last one was.
      const std::optional<test::PhaseShown> shown = test::PhaseShown::Of(h);
      if (!shown) continue;
      ++phases;
      if (phases > script->phases.size()) return "more phases than the script has";
      if (gm->IsClearedLevel(*level)) return fmt::format("the goal is met before phase {}", phases);
      for (int f = 0; f < kEnterFrames; ++f) {
        rt::Engine::Step();
        if (!test::StillShows(Overlay(), *shown)) return fmt::format("phase {} ended by itself", phases);
      }
      if (std::string problem = Answer(*h, *h->Current()); !problem.empty())
        return fmt::format("phase {}: {}", phases, problem);
      const bool swap = shown->hand >= 1 && shown->hand <= 4;
      const int32_t movesBefore = gm->Moves();
      int waited = 0;
      while (test::StillShows(Overlay(), *shown) && waited++ < kAnswerFrames) rt::Engine::Step();
      if (test::StillShows(Overlay(), *shown))
        return fmt::format("phase {}: doing what it shows does not end it", phases);
      // A mimed swap is a legal move: it makes a match, so it counts.
      if (swap && gm->Moves() == movesBefore)
        return fmt::format("phase {}: the swap that the hand shows is no move", phases);
    }
    if (Overlay()) return "the lesson did not close";
    if (phases != script->phases.size())
      return fmt::format("{} phases shown of {}", phases, script->phases.size());
    // The spotlighted cell that a booster lesson has tapped got the booster.
    if (script->grant && Kestrune::Wallet::GetItemCount(script->grant->walletId) >= kBoosterGift)
      return "the granted booster was never used";
    for (rt::Object* root : rt::Engine::Roots())
      if (rt::Object* o = root->FindDeep(TutorialOverlayHandler::kOverlayName, true); o && o->ActiveSelf())
        return "the overlay is still up";
    return "";
  }
};

TEST_P(LessonFollow, RunsToItsEndOnItsLevelByFollowingTheHandAndTheButtons) {
  const Lesson& lesson = GetParam();
  int failures = 0;
  for (int seed = 0; seed < test::lessons::Seeds(kSeeds) && failures < 3; ++seed) {
    const std::string problem = Follow(lesson, seed);
    if (!problem.empty()) ++failures;
    EXPECT_EQ(problem, "") << lesson.id << " on level " << lesson.level << ", seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(InUse, LessonFollow, testing::ValuesIn(kLessons),
                         [](const testing::TestParamInfo<Lesson>& info) {
                           return std::string(info.param.id);
                         });

}  // namespace

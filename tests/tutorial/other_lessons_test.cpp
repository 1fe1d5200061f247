// The lessons that no trigger row of the game names, each started by its id on a plain board (a level
// of plain pieces made here) and followed as a player would: the swap that the hand mimes, the button
// on the bar, the spotlighted target or cell tapped, the reward popup's OK, and for a plain message,
// which shows no button, the back key. Each must run through all its phases, close the overlay, and
// leave a board that takes the next move.
//
// Their cells were laid out for levels of their own, whose fixed pieces make each taught swap a
// match. On a plain board the pieces are random, so before each taught swap the board is coloured as
// such a level would have it: the spotlighted cells in one colour, the cell the hand points at in
// another, every other cell in a pattern of three more colours that makes no match. A swap that no
// colouring can turn into a match is reported as such.
//
// Every swipe is made once, as soon as the board rests as a player sees it: nothing moves, the turn
// loop idles, and no cell waits for the match check that would start a cascade (as a shuffle leaves
// every cell waiting). A swipe made then must be taken; one made during a cascade is refused by the
// rules, as it should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/vec2.hpp>

#include "app/scene/scene.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "match/engine/game_pump.h"
#include "match/engine/play_hooks.h"
#include "pebblo_tool/play_screen_setup.h"
#include "play/play_scene_handler.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "support/engine_fixture.h"
#include "tutorial/support/hand_swap.h"
#include "tutorial/support/lesson_screen.h"
#include "tutorial/support/phase_shown.h"
#include "tutorial/tutorial_condition.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_script.h"

namespace {

using KXCommon::Point;
using Phase = TutorialOverlayHandler::Phase;

// Every lesson that no trigger row of the game names, and those of the alternative tables.
constexpr const char* kLessons[] = {
    // Matching and special pieces.
    "tutorial_1_A", "tutorial_2", "tutorial_1_1_B", "tutorial_1_B", "tutorial_2_A", "tutorial_2_D",
    "tutorial_1_2_B", "tutorial_2_B", "tutorial_3", "tutorial_3_C", "tutorial_3_D", "tutorial_3_1_B",
    "tutorial_3_B", "tutorial_2_1_B", "tutorial_2_2_B", "tutorial_8", "tutorial_4_B", "tutorial_10",
    "tutorial_3_2_B", "tutorial_5_B", "tutorial_27_A", "tutorial_35", "tutorial_9_A", "tutorial_1_3_B",
    "tutorial_4_1",
    // Texts of the lessons in use.
    "tutorial_7_B", "tutorial_8_B", "tutorial_17", "tutorial_17_B", "tutorial_26", "tutorial_28",
    // Board elements.
    "tutorial_97_A", "tutorial_229_B", "tutorial_97_B", "tutorial_544_A", "tutorial_113_A", "tutorial_49_B",
    "tutorial_113_B", "tutorial_565_A", "tutorial_187_A", "tutorial_313_B", "tutorial_187_B",
    "tutorial_523_A", "tutorial_229_A", "tutorial_544_B", "tutorial_250_A", "tutorial_565_B",
    "tutorial_250_B", "tutorial_49_A", "tutorial_313_A", "tutorial_586_B", "tutorial_355_A", "tutorial_607_B",
    "tutorial_439_B", "tutorial_607_A", "tutorial_208", "tutorial_523_B", "tutorial_649_A", "tutorial_691_B",
    "tutorial_691_A", "tutorial_712_B", "tutorial_129", "tutorial_145", "tutorial_166", "tutorial_271",
    "tutorial_65", "tutorial_33", "tutorial_22", "tutorial_23", "tutorial_13_B", "tutorial_7",
    // Bosses and the rest.
    "tutorial_6_A", "tutorial_6_C", "tutorial_48", "tutorial_32_1", "tutorial_32_2", "tutorial_16_C",
    "tutorial_144", "tutorial_80",
    // Boosters.
    "tutorial_14", "tutorial_9_C", "tutorial_12_A", "TutorialItemHammer", "tutorial_18", "tutorial_12_B",
    "tutorial_13_A", "tutorialspreader_brush", "TutorialSpreader_brush", "TutorialChange_lollipop",
    // Plain messages.
    "tutorial_4_0_A", "tutorial_4_0_B", "tutorial_6_B"};
constexpr std::size_t kLessonCount = 92;
static_assert(std::size(kLessons) == kLessonCount);

constexpr int kSide = 9;
constexpr const char* kMissingText = "No has item";
constexpr const char* kRewardPopup = "RewardPopup";
constexpr int kLessonLevel = 1;
// Moves to spare, and a goal that the lessons never meet.
constexpr int kMoves = 40;
constexpr int kUnreachable = 999;
constexpr Point kSecondPick{3, 4};
// The colours a taught swap is painted in, and the three of the pattern around it.
constexpr int kTaught = 0, kAside = 1, kPatternBase = 2, kPatternColours = 3;
constexpr int kEnterFrames = 30;
constexpr int kReadFrames = 60;
constexpr int kAnswerFrames = 240;
constexpr int kTapFrames = 4;
constexpr int kLessonFrames = 60 * 90;
constexpr int kSettleFrames = 60 * 10;

/// A colour per cell, column x, row y from the bottom.
using Colours = std::array<std::array<int, kSide>, kSide>;

bool OnBoard(Point p) { return p.X >= 0 && p.Y >= 0 && p.X < kSide && p.Y < kSide; }

bool HasLine(const Colours& c) {
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x + 2 < kSide; ++x)
      if (c[x][y] == c[x + 1][y] && c[x][y] == c[x + 2][y]) return true;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y + 2 < kSide; ++y)
      if (c[x][y] == c[x][y + 1] && c[x][y] == c[x][y + 2]) return true;
  return false;
}

/// Cells whose pieces match no colour (a rainbow, a blocker): they keep their pieces.
using Wild = std::array<std::array<bool, kSide>, kSide>;
constexpr int kWildBase = 100;

Colours Pattern(const Wild& wild) {
  Colours c{};
  // Neighbours across and above always differ, so the pattern holds no line; a wild cell takes a
  // colour of its own.
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y)
      c[x][y] = wild[x][y] ? kWildBase + x * kSide + y : kPatternBase + (x + 2 * y) % kPatternColours;
  return c;
}

/// True when swapping `from` and `to` on `c` makes a line and `c` holds none before.
bool SwapMatches(Colours c, Point from, Point to) {
  if (HasLine(c)) return false;
  std::swap(c[from.X][from.Y], c[to.X][to.Y]);
  return HasLine(c);
}

/// A board on which the hand's swap from `from` onto `to` is a match: first with every spotlighted
/// cell but `to` in the taught colour, else with three in a line through `to`.
std::optional<Colours> ColoursFor(const std::vector<Point>& cells, Point from, Point to, const Wild& wild) {
  Colours c = Pattern(wild);
  for (Point p : cells)
    if (!wild[p.X][p.Y]) c[p.X][p.Y] = kTaught;
  if (!wild[to.X][to.Y]) c[to.X][to.Y] = kAside;
  if (SwapMatches(c, from, to)) return c;
  constexpr std::array<Point, 2> kAxes{{{1, 0}, {0, 1}}};
  for (Point axis : kAxes)
    for (int start = -2; start <= 0; ++start) {
      Colours w = Pattern(wild);
      bool fits = true;
      for (int i = 0; i < 3 && fits; ++i) {
        const Point p{to.X + axis.X * (start + i), to.Y + axis.Y * (start + i)};
        fits = OnBoard(p) && !(p.X == from.X && p.Y == from.Y) && (p == to || !wild[p.X][p.Y]);
        if (fits) w[p.X][p.Y] = kTaught;
      }
      if (!fits) continue;
      if (!wild[from.X][from.Y]) w[from.X][from.Y] = kTaught;
      if (!wild[to.X][to.Y]) w[to.X][to.Y] = kAside;
      if (SwapMatches(w, from, to)) return w;
    }
  return std::nullopt;
}

class OtherLessons : public test::lessons::LessonScreenTest, public testing::WithParamInterface<const char*> {
 protected:
  /// The plain level on the shipped play screen, with a trigger row that starts `id` on it.
  static bool StartLesson(const std::string& id, int seed) {
    test::lessons::FreshRun(seed);
    tool::InstallPlainLevel(kMoves, kUnreachable);
    TutorialConditions::Use({{id, kLessonLevel, 0, false}});
    return test::lessons::PlayOnScreen(DataContainer<Data::Root>::Data()->GetLevelFromIndex(kLessonLevel));
  }

  static TutorialOverlayHandler* Overlay() { return TutorialOverlayHandler::instance.Get(); }
  static std::string TopPopup() {
    rt::Object* top = Scene::CurrentPopup();
    return top ? top->Name() : "";
  }

  static glm::vec2 OnScreen(const rt::Object& o) { return test::lessons::OnScreen(o); }
  /// Where the board camera shows a cell, in pixels.
  static std::optional<glm::vec2> CellOnScreen(GameManager& gm, Point p) {
    Board* cell = gm.Item(p);
    rt::Camera* cam = Scene::FindCameraForObject(&gm.Obj());
    if (!cell || !cam) return std::nullopt;
    return cam->WorldToScreen(gm.Obj().TransformPoint(cell->LocalPosition()));
  }
  static void Tap(glm::vec2 at) {
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
    Step(kTapFrames);
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
  }
  /// A finger from one spot onto another in a few steps, as a player swipes.
  static void SlowDrag(glm::vec2 a, glm::vec2 b) {
    constexpr int kSteps = 6;
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, a});
    rt::Engine::Step();
    for (int i = 1; i <= kSteps; ++i) {
      rt::Input::PushPointer(
          {rt::PointerAction::Move, rt::PointerButton::Left, a + (b - a) * (static_cast<float>(i) / kSteps)});
      rt::Engine::Step();
    }
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, b});
  }
  /// The back key as the scene framework hands it on: to the play screen, which is the current
  /// screen (entered here without the framework's scene change, so the key is delivered by hand).
  static void BackKey() {
    for (rt::Object* root : rt::Engine::Roots())
      if (root->Name() == Scene::kGameSceneName)
        if (rt::Object* member = root->Find(PlaySceneHandler::kSceneName))
          member->SendMessage("OnEscape", {}, rt::Receiver::Required);
    Step();
  }
  template <class F>
  static bool Until(F done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      rt::Engine::Step();
    }
    return done();
  }

  /// At rest as a player sees it: nothing moves, the turn loop idles, and no cell waits for the check
  /// that would start a cascade on the next frame (a shuffle leaves every cell waiting for one).
  static bool Resting(GameManager& gm) {
    return gm.IsAllBoardStable() && gm.IsFinishDropAndMatch() && gm.CanMove() &&
           gm.State() == QRV_GAMESTATE::PLAY && gm.Pump() && gm.Pump()->State() == PUMP_STATE::IDLE;
  }

  /// Paints the board so that the hand's swap is a match, as the lesson's own level would have it.
  static std::string Arrange(GameManager& gm, const Phase& p) {
    static constexpr int dx[] = {0, 0, 1, 0, -1}, dy[] = {0, 1, 0, -1, 0};
    const Point from = p.blks[static_cast<std::size_t>(p.pivot)];
    const Point to{from.X + dx[p.dir], from.Y + dy[p.dir]};
    Wild wild{};
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y) {
        Board* cell = gm.Item(Point{x, y});
        const GamePiece* piece = cell ? cell->Piece().get() : nullptr;
        wild[x][y] = !piece || !piece->PD() || !piece->IsMatchable() ||
                     piece->GetPieceType() == PIECETYPE::DESTORY_ALL;
      }
    // A rainbow swapped with any piece fires without a match: the board only needs no line.
    auto rainbow = [&gm](Point at) {
      Board* cell = gm.Item(at);
      return cell && cell->Piece() && cell->Piece()->GetPieceType() == PIECETYPE::DESTORY_ALL;
    };
    std::optional<Colours> colours = rainbow(from) || rainbow(to) ? std::optional<Colours>(Pattern(wild))
                                                                  : ColoursFor(p.blks, from, to, wild);
    if (!colours)
      return fmt::format("the swap of ({},{}) and ({},{}) is a match on no plain board", from.X, from.Y, to.X,
                         to.Y);
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y) {
        Board* cell = gm.Item(Point{x, y});
        const std::shared_ptr<GamePiece>& piece = cell ? cell->Piece() : nullptr;
        if (wild[x][y]) continue;
        if (piece->ColorIndex() != (*colours)[x][y]) piece->Reset(piece->PD(), (*colours)[x][y], false);
      }
    return "";
  }

  /// Does what the phase shows; answers what went wrong, or "".
  static std::string Answer(TutorialOverlayHandler& h, GameManager& gm, const Phase& p) {
    auto shown = [](const rt::Ref<rt::Object>& o) { return o.Get() && o.Get()->ActiveInHierarchy(); };
    if (p.text.empty() || p.text == kMissingText) return "the dialog has no text";
    if (test::MimesASwap(p)) {
      const test::HandSwap swap = test::SwapOfTheHand(p);
      if (!swap.problem.empty()) return swap.problem;
      if (!Until([&gm] { return Resting(gm); }, kSettleFrames)) return "the board never rests under it";
      if (std::string problem = Arrange(gm, p); !problem.empty()) return problem;
      // The player reads the dialog before making the swap, as the painted pieces settle.
      if (!Until([&gm] { return Resting(gm); }, kSettleFrames)) return "the painted board never rests";
      Step(kReadFrames);
      SlowDrag(OnScreen(*swap.from), OnScreen(*swap.to));
      return "";
    }
    for (const rt::Ref<rt::Object>& button : {h.doneBtn, h.nextBtn})
      if (shown(h.buttons) && shown(button)) {
        Tap(OnScreen(*button.Get()));
        return "";
      }
    // A one-cell target, a booster's button, or any hole of a phase that only asks to be noticed.
    if ((p.masks.size() == 1 || !p.isTouchOnTarget) && !p.masks.empty() && p.masks.front().Get()) {
      Tap(OnScreen(*p.masks.front().Get()));
      return "";
    }
    return "the phase shows nothing to do";
  }

  /// The reward popup's OK, pressed once the popup stands open; answers what went wrong, or "".
  static std::string TakeReward(int hammersBefore) {
    if (!Until([] { return TopPopup() == kRewardPopup && !Scene::IsPopupShowing(); }, kSettleFrames))
      return "no reward popup";
    if (Kestrune::Wallet::GetItemCount("hammer") != hammersBefore + 4)
      return "the reward gave no four hammers";
    rt::Object* ok = Scene::CurrentPopup()->Find("Body/OK");
    if (!ok) return "the reward popup has no OK";
    Tap(OnScreen(*ok));
    if (!Until([] { return TopPopup().empty(); }, kSettleFrames)) return "the reward popup stays";
    return "";
  }

  /// The board takes the next move as a player makes it; answers what went wrong, or "".
  static std::string PlayAMove(GameManager& gm) {
    if (!Until([&gm] { return Resting(gm) && TopPopup().empty(); }, kSettleFrames))
      return "the board does not come to rest in play";
    Step(kReadFrames);
    const auto moves = gm.GetSuggestablePieces();
    if (moves.empty()) return "the board offers no move";
    const std::optional<glm::vec2> a = CellOnScreen(gm, moves.front().cell->PT());
    const std::optional<glm::vec2> b = CellOnScreen(gm, moves.front().candidates.front()->PT());
    if (!a || !b) return "a cell of the move is off the screen";
    const int32_t before = gm.Moves();
    // One swipe, as soon as the board rests: it must be taken.
    SlowDrag(*a, *b);
    Until([&gm, before] { return gm.Moves() != before; }, kSettleFrames);
    if (gm.Moves() == before) return "the next move is refused";
    return "";
  }

  /// Plays the lesson on the plain board; answers what went wrong, or "".
  static std::string Follow(const std::string& id, int seed) {
    if (!StartLesson(id, seed)) return "the level does not start";
    const TutorialScript* script = TutorialScripts::Find(id);
    if (!script) return "no such script";
    GameManager* gm = QRVRelay::GM();
    if (!gm) return "no board";
    if (!Until([] { return Overlay() != nullptr; }, kSettleFrames)) return "the lesson did not open";
    if (Overlay()->GetActiveTutorialId() != id)
      return "another lesson opened: " + Overlay()->GetActiveTutorialId().value_or("none");

    if (script->kind == TutorialScript::KIND::MESSAGE) {
      TutorialOverlayHandler* h = Overlay();
      if (!Until([h] { return h->NormalForm.Get()->ActiveInHierarchy(); }, kSettleFrames))
        return "the message does not show";
      const std::string text = h->contentsMSG.Get()->Text();
      if (text.empty() || text == kMissingText) return "the message has no text";
      if (h->form.Get()->ActiveSelf() || h->Current()) return "the message shows a phase";
      Step(kEnterFrames);
      if (!Overlay()) return "the message went by itself";
      BackKey();
    }

    std::vector<const TutorialPhaseRow*> rows;
    for (const TutorialPhaseRow& r : script->phases) rows.push_back(&r);
    if (script->kind == TutorialScript::KIND::REWARD) {
      if (std::string problem = TakeReward(0); !problem.empty()) return problem;
      if (const TutorialScript* then = TutorialScripts::Find(script->reward->then))
        for (const TutorialPhaseRow& r : then->phases) rows.push_back(&r);
    }

    std::size_t phases = 0;
    // A lesson without an entering step has given its gift as it opened.
    const int giftsBefore =
        script->grant && script->enter ? Kestrune::Wallet::GetItemCount(script->grant->walletId) : -1;
    bool giftSeen = !script->grant || rows.empty();
    for (int frame = 0; frame < kLessonFrames && Overlay(); ++frame) {
      rt::Engine::Step();
      TutorialOverlayHandler* h = Overlay();
      // The first phase's buttons stand while the gift arrives: Skip can be pressed at once.
      if (!giftSeen && h && Kestrune::Wallet::GetItemCount(script->grant->walletId) > giftsBefore) {
        giftSeen = true;
        const rt::Object* skip = h->skipBtn.Get();
        if (!skip || skip->ActiveInHierarchy() != rows.front()->bar.skip)
          return "Skip is not as the first phase has it at the gift";
      }
      // A phase is known by what it shows: the next may be made where the last one was.
      const std::optional<test::PhaseShown> shown = test::PhaseShown::Of(h);
      if (!shown) continue;
      ++phases;
      if (phases > rows.size()) return "more phases than the script has";
      for (int f = 0; f < kEnterFrames; ++f) {
        rt::Engine::Step();
        if (!test::StillShows(Overlay(), *shown)) return fmt::format("phase {} ended by itself", phases);
      }
      const Phase& p = *Overlay()->Current();
      const bool swap = test::MimesASwap(p);
      const int32_t movesBefore = gm->Moves();
      if (std::string problem = Answer(*h, *gm, p); !problem.empty())
        return fmt::format("phase {}: {}", phases, problem);
      auto answered = [&shown] { return !test::StillShows(Overlay(), *shown); };
      if (!Until(answered, kAnswerFrames)) {
        std::string why;  // kind and colour of each spotlighted piece
        for (Point c : shown->cells)
          if (Board* b = gm->Item(c))
            why += fmt::format(" ({},{}):{}/{}", c.X, c.Y,
                               b->Piece() ? static_cast<int>(b->Piece()->GetPieceType()) : -9,
                               b->Piece() ? b->Piece()->ColorIndex() : -9);
        return fmt::format("phase {}: doing what it shows does not end it", phases) + why;
      }
      if (swap && gm->Moves() == movesBefore)
        return fmt::format("phase {}: the swap that the hand shows is no move", phases);
    }
    if (!giftSeen) return "the booster was never given";
    if (Overlay()) return "the lesson did not close";
    if (phases != rows.size()) return fmt::format("{} phases shown of {}", phases, rows.size());
    for (rt::Object* root : rt::Engine::Roots())
      if (rt::Object* o = root->FindDeep(TutorialOverlayHandler::kOverlayName, true); o && o->ActiveSelf())
        return "the overlay is still up";
    if (TutorialOverlayHandler::currentCond) return "a lesson is still current";
    // A lollipop lesson ends on its first pick, with the lollipop still in hand: the player makes
    // the second pick, a neighbour of the first.
    if (const auto& inHand = MatchHooks::Instance().equipment;
        inHand && inHand() == GAME_ITEM::CHANGE_LOLLIPOP) {
      const std::optional<glm::vec2> second = CellOnScreen(*gm, kSecondPick);
      if (!second) return "no second pick for the lollipop";
      Tap(*second);
      if (!Until([&inHand] { return inHand() != GAME_ITEM::CHANGE_LOLLIPOP; }, kSettleFrames))
        return "the lollipop stays in hand";
    }
    return PlayAMove(*gm);
  }
};

TEST_P(OtherLessons, StartsByItsIdOnAPlainBoardAndEndsWithTheBoardPlayable) {
  const std::string id = GetParam();
  constexpr int kSeeds = 2;
  for (int seed = 0; seed < test::lessons::Seeds(kSeeds); ++seed)
    EXPECT_EQ(Follow(id, seed), "") << id << ", seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(ById, OtherLessons, testing::ValuesIn(kLessons),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST(OtherLessonIds, EachIsAScriptOfItsOwnAndTheTwoBrushLessonsDiffer) {
  TutorialScripts::Reset();
  for (const char* id : kLessons) {
    const TutorialScript* s = TutorialScripts::Find(id);
    ASSERT_NE(s, nullptr) << id;
    EXPECT_EQ(s->id, id);
    // None of them is a lesson a level starts.
    EXPECT_EQ(TutorialConditions::Find(id), nullptr) << id;
  }
  const TutorialScript* lower = TutorialScripts::Find("tutorialspreader_brush");
  const TutorialScript* upper = TutorialScripts::Find("TutorialSpreader_brush");
  EXPECT_TRUE(lower->enter);
  EXPECT_FALSE(upper->enter);
  EXPECT_EQ(lower->phases[1].cells, (std::vector<Point>{{1, 6}}));
  EXPECT_EQ(upper->phases[1].cells, (std::vector<Point>{{4, 4}}));
  // A copy runs its original's phases under its own id.
  const TutorialScript* twin = TutorialScripts::Find("tutorial_229_B");
  const TutorialScript* original = TutorialScripts::Find("tutorial_97_A");
  ASSERT_EQ(twin->phases.size(), original->phases.size());
  EXPECT_EQ(twin->phases[0].cells, original->phases[0].cells);
  EXPECT_EQ(TutorialScripts::Find("tutorial_7_B")->phases[0].textKey, "tutorial_17");
  TutorialConditions::Reset();
  TutorialScripts::Reset();
}

}  // namespace

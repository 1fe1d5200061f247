// The first lesson on its real level (level 1 of the shipped set, on the shipped play screen), played
// by pointer events and keys as a player would: a drag outside the lesson does nothing, the taught
// swap ends it, and the back key, a pause and leaving the level each close it or let it go on with
// the game still playable. Also the skip of the hammer lesson, which grants the hammer when the
// lesson had not yet done so.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/popup_results.h"
#include "economy/pursewell_context.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/context.h"
#include "play/play_scene_handler.h"
#include "play/support/play_statics.h"
#include "play/tutorial_hooks.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"
#include "runtime/ui/ui_item.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"
#include "support/shipped_assets.h"
#include "support/swipe.h"
#include "tutorial/support/phase_shown.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_wiring.h"

namespace {

using KXCommon::Point;

/// The world map, which leaving the level goes to: a plain member that remembers being entered.
class LessonMapProbe : public rt::Component, public IGameScene {
  RT_COMPONENT(LessonMapProbe)
 public:
  void DoDataExchange() override {}
  void OnEnterScene(const std::any&) override { ++entered; }
  void OnLeaveScene() override {}
  static inline int entered = 0;
};

RT_DESCRIBE(LessonMapProbe, rt::Component) {
  d.Message("DoDataExchange", &LessonMapProbe::DoDataExchange);
  d.Message("OnEnterScene", &LessonMapProbe::OnEnterScene);
  d.Message("OnLeaveScene", &LessonMapProbe::OnLeaveScene);
}

// Lesson 1: the cells it spotlights and the swap it teaches (column, row from the bottom left).
constexpr Point kTaughtFrom{2, 4}, kTaughtTo{2, 5};
constexpr Point kLessonCells[] = {{2, 4}, {2, 5}, {3, 5}, {4, 5}};

// The hammer lesson on level 10: the one cell it lets the hammer strike.
constexpr int kHammerLevel = 10;
constexpr Point kHammerCells[] = {{2, 2}};

template <std::size_t N>
bool In(const Point (&cells)[N], const Point& p) {
  return std::ranges::any_of(cells, [&](const Point& c) { return c.X == p.X && c.Y == p.Y; });
}

class LessonEscapeTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Prefs::OpenInMemory();
    play_test::ResetPlayStatics();
    LessonMapProbe::entered = 0;
    rt::Random::SeedAll(kSeed);

    // The shipped assets, with plain scenes for the lobby and the loading screens (their handlers
    // live on floors above this one).
    assets_.Open("lesson", [](const std::string& file) { return file == "PlayScene.yaml"; });
    assets_.WriteScene("WorldMapScene", test::StandInScene("WorldMapScene", "LessonMapProbe"));
    assets_.WritePlainLoadingScenes();
    Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
    DataContainer<Data::Root>::Reset();
    DataContainer<Data::Root>::SetPostfix("MASTER");
    Data::Root* set = DataContainer<Data::Root>::Data();
    ASSERT_NE(set, nullptr);
    set->Initialize();
    ZEPTAHelper::ResetStatics();
    PursewellContext::EnsureCreated();
    Singleton<LocalizationManager>::Instance().LoadData("localization_en");
    TutorialOverlayHandler::ResetStatics();
    tutorial::PlugTutorials();
    Scene::SetEnableAndroidEscapeEvent(true);
    // The level's music, which the play screen and its pause popup start, has no clip in a test.
    noMusic_.emplace();
  }

  void TearDown() override {
    if (noMusic_)
      for (const std::string& e : noMusic_->Errors()) EXPECT_NE(e.find("play_bgm"), std::string::npos) << e;
    noMusic_.reset();
    Scene::SetEnableAndroidEscapeEvent(false);
    TutorialOverlayHandler::Deactivate();
    Scene::Reset();
    EngineTest::TearDown();
    tutorial::UnplugTutorials();
    TutorialOverlayHandler::ResetStatics();
    play_test::ClearPlayStatics();
    assets_.Close();
  }

  static constexpr std::uint64_t kSeed = 20261229;

  static void For(double seconds) { Step(static_cast<int>(seconds * 60) + 1); }
  template <class F>
  static bool Until(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  static std::string TopPopup() {
    rt::Object* top = Scene::CurrentPopup();
    return top ? top->Name() : std::string();
  }
  static GameManager* GM() { return QRVRelay::GM(); }
  static TutorialOverlayHandler* Lesson() { return TutorialOverlayHandler::instance.Get(); }
  static bool LessonShown() { return Lesson() && Lesson()->Current() != nullptr; }

  /// Enters level `number` as the lobby does, passes the ribbon, and waits for the board to rest.
  void EnterLevel(int number) {
    rt::Scene* scene = rt::SceneLoader::Load(PlaySceneHandler::kSceneName);
    ASSERT_NE(scene, nullptr);
    rt::Engine::SetActiveScene(*scene);
    Data::Level* level = DataContainer<Data::Root>::Data()->GetLevelFromIndex(number);
    ASSERT_NE(level, nullptr);
    Scene::ChangeTo(PlaySceneHandler::kSceneName, level);
    ASSERT_TRUE(Until([] { return TopPopup() == PlaySceneHandler::kRibbonPopup; }, 10));
    For(0.5);
    Scene::ClosePopup(PlaySceneHandler::kRibbonPopup);
    ASSERT_TRUE(Until([] { return TopPopup().empty() && GM() && GM()->IsStable(); }, 10));
  }
  void OpenLessonOne() {
    EnterLevel(1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Until([] { return LessonShown(); }, 5)) << "lesson 1 starts on level 1";
    For(0.5);  // the dialog and the curtain have come in
    EXPECT_EQ(Lesson()->GetActiveTutorialId(), "tutorial_1_1");
  }

  /// Where the board camera shows a cell, in pixels.
  static glm::vec2 OnScreen(Point cell) {
    GameManager* gm = GM();
    Board* b = gm ? gm->Item(cell) : nullptr;
    rt::Camera* cam = gm ? Scene::FindCameraForObject(&gm->Obj()) : nullptr;
    if (!b || !cam) return {-1, -1};
    return cam->WorldToScreen(gm->Obj().TransformPoint(b->LocalPosition()));
  }
  /// A finger from one cell onto its neighbour, as a player swipes.
  static void Drag(Point from, Point to) { test::Swipe(OnScreen(from), OnScreen(to)); }
  /// A quick finger's tap: down in one step, up in the next.
  static void Tap(Point cell) {
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, OnScreen(cell)});
    Step();
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, OnScreen(cell)});
    Step();
  }
  /// A legal swap of the board whose two cells the lesson does not spotlight.
  template <std::size_t N>
  static std::optional<std::pair<Point, Point>> MoveOutside(const Point (&lesson)[N]) {
    for (const GameManager::SuggestableCell& s : GM()->GetSuggestablePieces())
      for (Board* to : s.candidates)
        if (!In(lesson, s.cell->PT()) && !In(lesson, to->PT())) return std::make_pair(s.cell->PT(), to->PT());
    return std::nullopt;
  }
  /// Any legal swap, dragged; answers whether the board counted it as a move.
  static bool PlayAMove() {
    GameManager* gm = GM();
    Until([gm] { return !gm->GetSuggestablePieces().empty(); }, 8);
    std::vector<GameManager::SuggestableCell> moves = gm->GetSuggestablePieces();
    if (moves.empty()) return false;
    const int before = gm->Moves();
    Drag(moves.front().cell->PT(), moves.front().candidates.front()->PT());
    const bool moved = Until([gm, before] { return gm->Moves() != before; }, 5);
    Until([gm] { return gm->IsStable() || !TopPopup().empty(); }, 20);
    return moved;
  }
  static void BackKey() {
    rt::Input::PushKey({rt::Key::Escape, true});
    Step();
    rt::Input::PushKey({rt::Key::Escape, false});
    Step();
  }
  /// The level goes on after a lesson's own swap: no popup, the board back at rest, in play.
  static void ExpectPlaying() {
    EXPECT_TRUE(Until([] { return GM()->IsStable(); }, 10));
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(GM()->State(), QRV_GAMESTATE::PLAY);
  }
  static void ExpectClosed(const std::string& how) {
    EXPECT_FALSE(TutorialOverlayHandler::instance) << how;
    EXPECT_FALSE(TutorialOverlayHandler::currentCond) << how;
    EXPECT_FALSE(TutorialHooks::IsActive()) << how;
  }

  test::ShippedAssets assets_;
  std::optional<test::ExpectErrors> noMusic_;
};

TEST_F(LessonEscapeTest, ADragOutsideTheLessonDoesNothingAndTheTaughtSwapEndsIt) {
  OpenLessonOne();
  if (HasFatalFailure()) return;
  const int moves = GM()->Moves();
  std::optional<std::pair<Point, Point>> outside = MoveOutside(kLessonCells);
  ASSERT_TRUE(outside) << "level 1 offers a move away from the lesson";
  Drag(outside->first, outside->second);
  For(1.0);
  EXPECT_EQ(GM()->Moves(), moves) << "the curtain takes the drag";
  EXPECT_TRUE(LessonShown());
  // A spotlighted cell that is not movable gives nothing either.
  Drag({3, 5}, {3, 6});
  For(1.0);
  EXPECT_EQ(GM()->Moves(), moves);
  EXPECT_TRUE(LessonShown());

  Drag(kTaughtFrom, kTaughtTo);
  ASSERT_TRUE(Until([] { return !TutorialOverlayHandler::instance; }, 10)) << "the lesson ends on its swap";
  EXPECT_NE(GM()->Moves(), moves);
  ExpectClosed("after the taught swap");
  ExpectPlaying();
}

TEST_F(LessonEscapeTest, UnderTheHammerLessonATapOrADragOutsideItsHoleDoesNothingAndItsCellIsStruck) {
  EnterLevel(kHammerLevel);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Until([] { return LessonShown(); }, 5)) << "the hammer lesson starts on level 10";
  For(0.5);
  ASSERT_EQ(Lesson()->GetActiveTutorialId(), "tutorial_4_C");
  const auto& inHand = MatchHooks::Instance().equipment;
  ASSERT_TRUE(inHand);
  // Its first phase spotlights the hammer's button: a tap on the hole takes the hammer in hand.
  const TutorialOverlayHandler::Phase* button = Lesson()->Current();
  ASSERT_EQ(button->masks.size(), 1u);
  const rt::Object* hole = button->masks.front().Get();
  rt::Camera* overlayCam = Scene::FindCameraForObject(const_cast<rt::Object*>(hole));
  ASSERT_NE(overlayCam, nullptr);
  const glm::vec2 at = overlayCam->WorldToScreen(hole->Position());
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
  // The tap frees the first phase, and the next may be made at its address: it is told by the cell it
  // spotlights.
  ASSERT_TRUE(Until([] { return LessonShown() && !Lesson()->Current()->blks.empty(); }, 5))
      << "the tap on the hole moves the lesson on to its cell";
  For(0.5);
  ASSERT_EQ(Lesson()->Current()->blks, std::vector<Point>(std::begin(kHammerCells), std::end(kHammerCells)));
  ASSERT_EQ(inHand(), GAME_ITEM::HAMMER);
  const std::optional<test::PhaseShown> strike = test::PhaseShown::Of(Lesson());
  ASSERT_TRUE(strike);
  const int hammers = Kestrune::Wallet::GetItemCount("hammer");
  const int moves = GM()->Moves();

  std::optional<std::pair<Point, Point>> outside = MoveOutside(kHammerCells);
  ASSERT_TRUE(outside) << "level 10 offers a move away from the lesson";
  for (const char* how : {"a tap", "a drag"}) {
    SCOPED_TRACE(how);
    if (std::string_view(how) == "a tap")
      Tap(outside->first);
    else
      Drag(outside->first, outside->second);
    EXPECT_TRUE(GM()->IsAllBoardStable()) << "no cell is struck or swapped";
    For(1.0);
    EXPECT_EQ(GM()->Moves(), moves);
    EXPECT_EQ(Kestrune::Wallet::GetItemCount("hammer"), hammers);
    EXPECT_EQ(inHand(), GAME_ITEM::HAMMER) << "the hammer stays in hand";
    EXPECT_TRUE(test::StillShows(Lesson(), *strike)) << "the lesson waits for its cell";
  }

  Tap(kHammerCells[0]);
  EXPECT_FALSE(GM()->Item(kHammerCells[0])->IsStable()) << "the spotlighted cell takes the blow";
  ASSERT_TRUE(Until([] { return !TutorialOverlayHandler::instance; }, 10)) << "the strike ends the lesson";
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("hammer"), hammers - 1);
  EXPECT_NE(inHand(), GAME_ITEM::HAMMER);
  ExpectClosed("after the strike");
  ExpectPlaying();
}

enum class Way { Back, PauseResume, PauseRestart, PauseQuit };

class LessonEscapeWayTest : public LessonEscapeTest, public testing::WithParamInterface<Way> {};

TEST_P(LessonEscapeWayTest, TheBackKeyAPauseOrLeavingLeavesTheGamePlayable) {
  OpenLessonOne();
  if (HasFatalFailure()) return;
  const Way way = GetParam();
  if (way == Way::Back) {
    BackKey();
    For(0.5);
    EXPECT_EQ(TopPopup(), "") << "the back key closes the lesson and opens no pause popup";
    ExpectClosed("back key");
    EXPECT_TRUE(PlayAMove());
    return;
  }
  rt::Engine::BroadcastPause(true);
  ASSERT_TRUE(
      Until([] { return TopPopup() == PlaySceneHandler::kPausePopup && !Scene::IsPopupShowing(); }, 5));
  For(0.5);
  const PAUSE_RESULT result = way == Way::PauseResume    ? PAUSE_RESULT::RESUME
                              : way == Way::PauseRestart ? PAUSE_RESULT::RESTART
                                                         : PAUSE_RESULT::QUIT;
  ASSERT_TRUE(Scene::ClosePopup(PlaySceneHandler::kPausePopup, result));
  ASSERT_TRUE(Until([] { return TopPopup() != PlaySceneHandler::kPausePopup; }, 5));
  For(1.0);
  if (way == Way::PauseQuit) {
    // On its way to the map, through the loading screen (a plain scene here).
    ASSERT_TRUE(Until([] { return !TutorialOverlayHandler::instance; }, 15)) << "the level is left";
    ExpectClosed("quit");
    return;
  }
  if (way == Way::PauseRestart) {
    // The restart closes the lesson; the level starts again on a fresh board that takes a move.
    ASSERT_TRUE(Until(
        [] {
          // The restart asks again before the level starts (the ready popup, then the ribbon).
          if (TopPopup() == "LevelReadyPopup" && !Scene::IsPopupShowing())
            if (rt::Object* play = Scene::CurrentPopup()->Find("Body/PlaySpot/Play"))
              if (auto* item = play->Get<rt::UiItem>()) item->SimulateClick();
          if (TopPopup() == PlaySceneHandler::kRibbonPopup && !Scene::IsPopupShowing())
            Scene::ClosePopup(PlaySceneHandler::kRibbonPopup);
          return TopPopup().empty() && GM()->IsStable() && GM()->State() == QRV_GAMESTATE::PLAY;
        },
        15))
        << "popup \"" << TopPopup() << "\", state " << static_cast<int>(GM()->State());
    For(1.0);
    if (!LessonShown()) {
      ExpectClosed("restart");
      EXPECT_TRUE(PlayAMove());
      return;
    }
  } else {
    ASSERT_TRUE(LessonShown()) << "the lesson goes on after the pause";
  }
  EXPECT_TRUE(Lesson()->curtain.Get()->ActiveSelf()) << "under its curtain";
  Drag(kTaughtFrom, kTaughtTo);
  ASSERT_TRUE(Until([] { return !TutorialOverlayHandler::instance; }, 10))
      << "its swap still ends it; popup \"" << TopPopup() << "\", state " << static_cast<int>(GM()->State())
      << ", moves " << GM()->Moves() << ", shown " << LessonShown();
  ExpectClosed("after the pause");
  ExpectPlaying();
}

std::string WayName(const testing::TestParamInfo<Way>& info) {
  constexpr const char* kNames[] = {"Back", "PauseResume", "PauseRestart", "PauseQuit"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, LessonEscapeWayTest,
                         testing::Values(Way::Back, Way::PauseResume, Way::PauseRestart, Way::PauseQuit),
                         WayName);

TEST_F(LessonEscapeTest, SkippingTheHammerLessonGrantsTheHammerOnlyWhileItIsLocked) {
  EnterLevel(1);
  if (HasFatalFailure()) return;
  For(3.0);
  TutorialOverlayHandler::Deactivate();
  For(0.5);
  Data::GameDataRecord* record = Economy::GameRecord();
  ASSERT_NE(record, nullptr);
  struct Case {
    const char* id;
    bool unlocked;
    int hammersGained;
  };
  for (const Case& c :
       {Case{"tutorial_9", false, 2}, Case{"tutorial_9", true, 0}, Case{"tutorial_1_1", false, 0}}) {
    record->HammerUnlocked = c.unlocked;
    const int before = Kestrune::Wallet::GetItemCount("hammer");
    TutorialOverlayHandler::Activate(c.id);
    ASSERT_TRUE(Lesson()) << c.id;
    Lesson()->OnClickSkip();
    For(0.5);
    ExpectClosed(c.id);
    EXPECT_EQ(Kestrune::Wallet::GetItemCount("hammer") - before, c.hammersGained)
        << c.id << " " << c.unlocked;
    EXPECT_EQ(record->HammerUnlocked, c.unlocked || c.hammersGained > 0) << c.id;
  }
  EXPECT_TRUE(PlayAMove()) << "the board plays on after the skips";
}

}  // namespace

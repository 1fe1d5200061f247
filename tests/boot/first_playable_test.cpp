// The first playable game, as a new player meets it and by pointer events alone: the consent step,
// the title, the lobby, the ready popup and the play screen, where moves are made by dragging one
// piece onto its neighbour; levels won, one lost, one continued, a pause, a restart and a quit; and
// after the program starts again, the progress, stars, coins and lives as they were left. A second
// player, far on in the first theme, spends each pre-level booster and each in-play one.
#include <gtest/gtest.h>

#include <string>

#include "app/scene/scene.h"
#include "boot/title_fixture.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "runtime/services/random.h"
#include "runtime/text/label.h"
#include "support/swipe.h"
#include "tutorial/support/hand_swap.h"
#include "tutorial/tutorial_overlay_handler.h"

namespace boot_test {
namespace {

rt::Object* RootNamed(const std::string& name) {
  for (rt::Object* root : rt::Engine::Roots())
    if (root->Name() == name && !root->IsDestroying()) return root;
  return nullptr;
}

rt::Object* Find(const std::string& path) {
  const size_t slash = path.find('/');
  rt::Object* root = RootNamed(path.substr(0, slash));
  return root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
}

class FirstPlayable : public TitleTest {
 protected:
  // One seed for the boards, so that every run plays the same games.
  static constexpr std::uint64_t kSeed = 20261229;
  void SetUp() override {
    TitleTest::SetUp();
    rt::Random::SeedAll(kSeed);
  }

  /// A finger down and up again on what the camera that draws `target` shows at `world`.
  void Tap(rt::Object* target, const glm::vec3& world) {
    ASSERT_NE(target, nullptr);
    rt::Camera* cam = Scene::FindCameraForObject(target);
    ASSERT_NE(cam, nullptr) << target->Name();
    const glm::vec2 at = cam->WorldToScreen(world);
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
    For(0.1);
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
    For(0.1);
  }
  void Tap(const std::string& path) {
    rt::Object* target = Find(path);
    ASSERT_NE(target, nullptr) << path;
    Tap(target, target->Position());
  }
  /// Drags a finger from one world point to another as a player swipes.
  void Drag(rt::Camera& cam, const glm::vec3& from, const glm::vec3& to) {
    test::Swipe(cam.WorldToScreen(from), cam.WorldToScreen(to));
  }
  static std::string TopPopup() {
    rt::Object* top = Scene::CurrentPopup();
    return top ? top->Name() : std::string();
  }
  static std::string SceneName() {
    rt::Object* scene = Scene::CurrentScene();
    return scene ? scene->Name() : std::string();
  }
  static bool Shown(const std::string& path) {
    rt::Object* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  static std::string Label(const std::string& path) {
    rt::Object* o = Find(path);
    rt::Label* l = o ? o->Get<rt::Label>() : nullptr;
    return l ? l->Text() : "<none>";
  }
  static GameManager* GM() {
    rt::Object* board = Find("GameScene/PlayScene/Stage/Board");
    if (!board) board = Find("GameScene/Stage/Board");
    return board ? board->Get<GameManager>() : nullptr;
  }
  /// Steps until `done` holds, for `seconds` at most; false when it never did.
  template <class F>
  bool Until(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  static constexpr const char* kContent = "UIOverlay/WorldOverlay/MainPage/Content/";

  /// Does what the open lesson's phase shows: the swap its hand mimes, else its Done or Next button.
  /// False when no lesson phase is showing.
  bool FollowLesson() {
    TutorialOverlayHandler* h = TutorialOverlayHandler::instance.Get();
    if (!h) return false;
    Until([h] { return h->Current() != nullptr || !TutorialOverlayHandler::instance.Get(); }, 3);
    if (!TutorialOverlayHandler::instance.Get() || !h->Current()) return false;
    For(0.5);  // the phase's dialog and hand come in
    const TutorialOverlayHandler::Phase* p = h->Current();
    if (!p) return false;
    if (test::MimesASwap(*p)) {
      const test::HandSwap swap = test::SwapOfTheHand(*p);
      EXPECT_EQ(swap.problem, "");
      rt::Camera* cam = swap.from ? Scene::FindCameraForObject(const_cast<rt::Object*>(swap.from)) : nullptr;
      if (!swap.problem.empty() || !cam) return false;
      Drag(*cam, swap.from->Position(), swap.to->Position());
      For(0.3);
      return true;
    }
    for (const rt::Ref<rt::Object>& button : {h->doneBtn, h->nextBtn}) {
      rt::Object* o = button.Get();
      if (o && o->ActiveInHierarchy()) {
        Tap(o, o->Position());
        return true;
      }
    }
    return false;
  }
  /// Drags the best move the board offers, and waits until the board has settled or play has ended.
  void MakeMove() {
    GameManager* gm = GM();
    ASSERT_NE(gm, nullptr);
    // A board that has just come in, or is being shuffled, offers its moves a moment later.
    Until([gm] { return !gm->GetSuggestablePieces().empty() || !TopPopup().empty(); }, 8);
    if (!TopPopup().empty()) return;
    // While a lesson is open, a new player does what its hand or its button shows.
    if (FollowLesson()) {
      Until([] { return !TopPopup().empty() || (GM() && GM()->IsStable()); }, 20);
      For(0.5);
      return;
    }
    std::vector<GameManager::SuggestableCell> moves = gm->GetSuggestablePieces();
    ASSERT_FALSE(moves.empty()) << "no move on the board";
    const GameManager::SuggestableCell& move = moves.front();
    const glm::vec3 from = gm->Obj().TransformPoint(move.cell->LocalPosition());
    const glm::vec3 to = gm->Obj().TransformPoint(move.candidates.front()->LocalPosition());
    rt::Camera* cam = Scene::FindCameraForObject(&gm->Obj());
    ASSERT_NE(cam, nullptr);
    Drag(*cam, from, to);
    Until([] { return !TopPopup().empty() || (GM() && GM()->IsStable()); }, 20);
    For(0.2);
  }
  /// From the lobby, through the ready popup, until the first move can be made. With `allLocked`
  /// (a new player's first levels) every booster slot and button shows its lock and nothing else.
  void StartLevel(bool allLocked = false) {
    ASSERT_EQ(SceneName(), "WorldMapScene");
    Tap(std::string(kContent) + "PlayButton");
    For(1.0);
    ASSERT_EQ(TopPopup(), "LevelReadyPopup");
    for (const char* slot : {"item_lock01", "item_lock02", "item_lock03"}) {
      if (!allLocked) break;
      const std::string at = std::string("PopupWnd/LevelReadyPopup/Body/") + slot;
      EXPECT_TRUE(Shown(at + "/Lock")) << slot;
      EXPECT_FALSE(Shown(at + "/Button/Plus")) << slot << ": a closed slot offers nothing to buy";
      EXPECT_FALSE(Shown(at + "/Button/Count")) << slot;
    }
    Tap("PopupWnd/LevelReadyPopup/Body/PlaySpot/Play");
    ASSERT_TRUE(Until([] { return SceneName() == "PlayScene" && !Scene::IsChangingEngineScene(); }, 15));
    if (allLocked) {
      // Under the ribbon the buttons are not yet given their kinds: none may show a booster.
      ASSERT_TRUE(Until([] { return TopPopup() == "RibbonPopup"; }, 5));
      for (const char* button : {"Item0", "Item1", "Item2"}) {
        const std::string at = std::string("UIOverlay/PlayOverlay/BottomBarUI/") + button;
        EXPECT_TRUE(Shown(at + "/Lock")) << button;
        EXPECT_FALSE(Shown(at + "/Contents")) << button << ": no booster before the level starts";
      }
    }
    ASSERT_TRUE(Until([] { return GM() && GM()->IsStable() && TopPopup().empty(); }, 15));
    for (const char* button : {"item_hammer", "item_spreader_brush", "item_change_lollipop"}) {
      if (!allLocked) break;
      const std::string at = std::string("UIOverlay/PlayOverlay/BottomBarUI/") + button;
      EXPECT_TRUE(Shown(at + "/Lock")) << button;
      EXPECT_FALSE(Shown(at + "/Contents/Plus")) << button << ": a locked button offers nothing to buy";
      EXPECT_FALSE(Shown(at + "/Contents/CountRoot")) << button;
    }
    For(0.5);
  }
  /// Moves until a popup ends the play, and answers its name.
  std::string PlayUntilAPopup() {
    for (int i = 0; i < 200 && TopPopup().empty(); ++i) {
      MakeMove();
      if (testing::Test::HasFatalFailure()) return "";
    }
    Until([] { return !Scene::IsPopupShowing(); }, 5);
    For(1.0);
    return TopPopup();
  }
  /// Back to the lobby after a popup that leads there.
  void BackToLobby() {
    ASSERT_TRUE(Until([] { return SceneName() == "WorldMapScene" && !Scene::IsChangingEngineScene(); }, 20));
    Until([] { return TopPopup().empty(); }, 5);
    For(3.0);  // the stars of a clear fly into the box
  }

  /// From the first start to the lobby: the consent step and the title's start, each pressed.
  void StartNewPlayer() {
    Enter();
    ASSERT_NE(Scene::CurrentPopup(), nullptr) << "a new player is asked for consent";
    rt::Object* dialog = Scene::CurrentPopup();
    for (const char* toggle : {"Panel/Terms", "Panel/Privacy"})
      if (rt::Object* t = dialog->Find(toggle)) Tap(t, t->Position());
    Tap(dialog->Find("Panel/Start"), dialog->Find("Panel/Start")->Position());
    For(1.0);
    ASSERT_EQ(TopPopup(), "") << "the consent dialog has closed";
    Tap("GameScene/Title/Form/Start");
    ASSERT_TRUE(Until([] { return SceneName() == "WorldMapScene" && !Scene::IsChangingEngineScene(); }, 10));
    For(1.5);
    // The notice of the day greets the player on the first lobby of a day.
    ASSERT_EQ(TopPopup(), "ImportantNoticePopup");
    Tap("PopupWnd/ImportantNoticePopup/Body/OK");
    For(1.0);
    ASSERT_EQ(TopPopup(), "");
    // Then the story's opening, two lines, each to the next with a tap where its own camera shows it.
    ASSERT_TRUE(Shown("StoryIntro/Intro")) << "a new player hears the story before the first level";
    const auto tapIntro = [] {
      rt::Camera* cam = Find("StoryIntro/cam")->Get<rt::Camera>();
      const glm::vec2 at = cam->WorldToScreen(Find("StoryIntro/Intro/Tap")->Position());
      rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
      For(0.1);
      rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
      For(0.1);
    };
    EXPECT_EQ(Label("StoryIntro/Intro/Speech/Text"),
              "Lirra! The marshmallow is stealing candy and running away!");
    tapIntro();
    EXPECT_EQ(Label("StoryIntro/Intro/Speech/Text"), "Don't worry Tovik.\nLeave it to me!");
    tapIntro();
    ASSERT_FALSE(Shown("StoryIntro/Intro"));
  }
};

TEST_F(FirstPlayable, ANewPlayerWinsLosesContinuesAndFindsItAllAgainAfterARestart) {
  StartNewPlayer();
  EXPECT_EQ(Label(std::string(kContent) + "PlayButton/Label"), "LEVEL 1");
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("heart"), 5);

  // Level 1: a pause and a resume, then play to the clear, and "Next" back to the lobby.
  StartLevel(/*allLocked=*/true);
  Tap("UIOverlay/PlayOverlay/TopMissionUI/Pause");
  For(1.0);
  ASSERT_EQ(TopPopup(), "PausePopup");
  Tap("PopupWnd/PausePopup/Body/Resume");
  For(1.0);
  ASSERT_EQ(TopPopup(), "");
  // Level 1 is played in three stages on one board; the level after it is a lesson's, where this
  // player (who then makes the first move the board suggests) runs out of moves.
  const int wonCount = 1;
  int won = 0, lost = 0, continued = 0;
  // Win a level; out of moves, the first time continue for coins, the second time give up.
  for (int attempt = 0; attempt < 6 && (won < wonCount || lost < 1); ++attempt) {
    if (attempt > 0) StartLevel();
    if (testing::Test::HasFatalFailure()) return;
    std::string popup = PlayUntilAPopup();
    if (popup == "ContinuePopup" && continued == 0) {
      const int coinsBefore = Kestrune::Wallet::GetItemCount("coin");
      // The desktop offers a rewarded video, and the coin button then stands beside the video's.
      EXPECT_TRUE(Shown("PopupWnd/ContinuePopup/Body/Video/Ad")) << "a continue by video is offered";
      Tap(Shown("PopupWnd/ContinuePopup/Body/Video") ? "PopupWnd/ContinuePopup/Body/Video/Coins"
                                                     : "PopupWnd/ContinuePopup/Body/CoinOnly/Continue");
      ++continued;
      ASSERT_TRUE(Until([] { return TopPopup().empty(); }, 5));
      EXPECT_LT(Kestrune::Wallet::GetItemCount("coin"), coinsBefore) << "the continue is paid in coins";
      For(0.5);
      popup = PlayUntilAPopup();
    }
    if (popup == "ContinuePopup") {
      Tap("PopupWnd/ContinuePopup/Body/Close");
      ASSERT_TRUE(Until([] { return TopPopup() == "FailPopup"; }, 5));
      For(1.5);
      Tap("PopupWnd/FailPopup/Body/Map");
      ++lost;
    } else {
      ASSERT_EQ(popup, "ClearPopup");
      const int coinsBefore = Kestrune::Wallet::GetItemCount("coin");
      Until([] { return false; }, 3.0);  // the stars and their coins
      Tap("PopupWnd/ClearPopup/Body/Close");
      EXPECT_GT(Kestrune::Wallet::GetItemCount("coin"), coinsBefore) << "new stars pay coins";
      ++won;
    }
    BackToLobby();
  }
  EXPECT_GE(won, 1);
  EXPECT_EQ(continued, 1) << "a continue was bought";
  EXPECT_EQ(lost, 1) << "a level was lost";

  // A restart from the pause popup takes no life; a quit from it takes one.
  const int heartsBefore = Kestrune::Wallet::GetItemCount("heart");
  StartLevel();
  MakeMove();
  Tap("UIOverlay/PlayOverlay/TopMissionUI/Pause");
  For(1.0);
  ASSERT_EQ(TopPopup(), "PausePopup");
  Tap("PopupWnd/PausePopup/Body/Restart");
  ASSERT_TRUE(Until([] { return TopPopup() == "LevelReadyPopup" && !Scene::IsPopupShowing(); }, 5));
  For(0.5);
  Tap("PopupWnd/LevelReadyPopup/Body/PlaySpot/Play");
  ASSERT_TRUE(Until([] { return GM() && GM()->IsStable() && TopPopup().empty(); }, 15));
  For(0.5);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("heart"), heartsBefore);
  MakeMove();
  Tap("UIOverlay/PlayOverlay/TopMissionUI/Pause");
  For(1.0);
  ASSERT_EQ(TopPopup(), "PausePopup");
  Tap("PopupWnd/PausePopup/Body/Quit");
  BackToLobby();
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("heart"), heartsBefore - 1);

  const std::string level = Label(std::string(kContent) + "PlayButton/Label");
  const std::string stars = Label(std::string(kContent) + "StarBox/Bar/Count");
  const int coins = Kestrune::Wallet::GetItemCount("coin");
  const int hearts = Kestrune::Wallet::GetItemCount("heart");
  EXPECT_NE(level, "LEVEL 1");

  // The program starts again on the same profile.
  RestartProgram();
  Enter();
  ASSERT_EQ(TopPopup(), "") << "consent is asked once";
  Tap("GameScene/Title/Form/Start");
  ASSERT_TRUE(Until([] { return SceneName() == "WorldMapScene" && !Scene::IsChangingEngineScene(); }, 10));
  For(1.5);
  EXPECT_EQ(Label(std::string(kContent) + "PlayButton/Label"), level);
  EXPECT_EQ(Label(std::string(kContent) + "StarBox/Bar/Count"), stars);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), coins);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("heart"), hearts);
  EXPECT_EQ(Label("UIOverlay/WorldOverlay/TopBar/Coins/Count"), std::to_string(coins));
}

// A player who has cleared the first 35 levels and holds a few of each booster: the ready popup's
// rainbow lesson, then the three slots chosen and spent on PLAY, and in the level the hammer, the
// brush and the lollipop, each picked from its button and used on the board by pointer.
TEST_F(FirstPlayable, APlayerFarOnSpendsEachBoosterByPointer) {
  constexpr int kClearedLevels = 35;
  StartNewPlayer();
  Data::Root* set = DataContainer<Data::Root>::Data();
  ASSERT_NE(set, nullptr);
  Data::Theme* theme = set->currentTheme;
  ASSERT_NE(theme, nullptr);
  ASSERT_GT(theme->LevelCount(), kClearedLevels);
  for (int i = 0; i < kClearedLevels; ++i) {
    Data::Level* level = theme->LevelAt(i);
    level->record().Cleared = true;
    level->record().Grade = 3;
    level->SaveContext();
    if (Data::Episode* episode = set->GetEpisode(theme, level)) {
      episode->record().IsOpened = true;
      episode->SaveContext();
    }
  }
  // Bought on earlier visits: the player comes to this level with boosters in the wallet.
  for (const char* id : {"extra_move", "bomb_lollipop", "hammer", "honey_brush", "change_lollipop"})
    Kestrune::Wallet::Gain(id, 2, "test");
  Kestrune::Wallet::Save();
  RestartProgram();
  Enter();
  Tap("GameScene/Title/Form/Start");
  ASSERT_TRUE(Until([] { return SceneName() == "WorldMapScene" && !Scene::IsChangingEngineScene(); }, 10));
  For(1.5);
  EXPECT_EQ(Label(std::string(kContent) + "PlayButton/Label"), "LEVEL 30");  // level 36 as shown

  Tap(std::string(kContent) + "PlayButton");
  For(2.0);
  ASSERT_EQ(TopPopup(), "LevelReadyPopup");
  const std::string ready = "PopupWnd/LevelReadyPopup/Body/";
  // The lesson's mask takes the tap and picks the slot under the hand: the gifted rainbow.
  Tap(ready + "Lesson/Mask");
  For(0.5);
  Tap(ready + "item_bomb_lollipop");
  Tap(ready + "item_extra_move");
  For(0.3);
  const int rainbows = Kestrune::Wallet::GetItemCount("rainbow");
  EXPECT_EQ(rainbows, 2) << "the lesson's gift";
  Tap(ready + "PlaySpot/Play");
  ASSERT_TRUE(Until([] { return SceneName() == "PlayScene" && !Scene::IsChangingEngineScene(); }, 15));
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("rainbow"), rainbows - 1);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("bomb_lollipop"), 1);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("extra_move"), 1);
  ASSERT_TRUE(Until([] { return GM() && GM()->IsStable() && TopPopup().empty(); }, 20));
  For(1.0);

  // Each in-play booster: its button, then one or two pieces of the settled board.
  const std::string bar = "UIOverlay/PlayOverlay/BottomBarUI/";
  struct Use {
    const char* button;
    const char* wallet;
    int taps;
  };
  for (const Use& use : {Use{"item_hammer", "hammer", 1}, Use{"item_spreader_brush", "honey_brush", 1},
                         Use{"item_change_lollipop", "change_lollipop", 2}}) {
    ASSERT_TRUE(Until([] { return GM() && GM()->IsStable() && GM()->IsAllBoardStable(); }, 20)) << use.button;
    const int before = Kestrune::Wallet::GetItemCount(use.wallet);
    Tap(bar + use.button);
    For(0.3);
    GameManager* gm = GM();
    ASSERT_NE(gm, nullptr);
    std::vector<GameManager::SuggestableCell> moves = gm->GetSuggestablePieces();
    ASSERT_FALSE(moves.empty()) << use.button;
    rt::Object* board = &gm->Obj();
    Tap(board, board->TransformPoint(moves.front().cell->LocalPosition()));
    if (use.taps == 2) {
      For(0.3);
      Tap(board, board->TransformPoint(moves.front().candidates.front()->LocalPosition()));
    }
    // The brush's cross is hit 1.6 s after the tap; the next booster waits for it.
    For(2.0);
    Until([gm] { return gm->IsStable(); }, 20);
    For(0.5);
    EXPECT_EQ(Kestrune::Wallet::GetItemCount(use.wallet), before - 1) << use.button << " was used";
  }
}

}  // namespace
}  // namespace boot_test

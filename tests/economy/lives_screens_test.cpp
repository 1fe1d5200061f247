/*
 * Plays the lives widget and the refill popup in a small lobby scene, which SetUp writes to a
 * temporary folder as YAML and loads through the resource root. Probe components take the place of
 * the lobby, the overlay and the store popup; the last two note what they are told in the list
 * that Heard returns. The tests change the wallet, the clock or the video ads, run frames with
 * For, and then read labels, active flags and the top popup. Objects are found by path, so the
 * names in the YAML and in the tests must agree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <date/date.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/assert_text.h"
#include "economy/economy_fixture.h"
#include "economy/heart_info.h"
#include "economy/heart_refill_popup_handler.h"
#include "economy/heart_system.h"
#include "economy/wallet.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "support/expect_errors.h"
#include "support/framework_member.h"
#include "support/video_ads.h"

namespace fs = std::filesystem;

namespace lives_screens {

// What the stand-ins of the lobby, the world overlay and the store popup heard.
std::vector<std::string>& Heard() {
  // One list for the whole process, so SetUp empties it before each test.
  static std::vector<std::string> heard;
  return heard;
}

// Gives Scene a lobby to change to; its handlers have nothing to do.
class LobbyProbe : public rt::Component, public IGameScene {
  RT_COMPONENT(LobbyProbe)
 public:
  void DoDataExchange() override {}
  void OnEnterScene(const std::any&) override {}
  void OnLeaveScene() override {}
};

class OverlayProbe : public rt::Component, public IUIOverlay {
  RT_COMPONENT(OverlayProbe)
 public:
  void DoDataExchange() override {}
  void OnEnterUIOveray(const std::any&) override {}
  void OnLeaveUIOveray() override {}
  void SetCurrentCoin() { Heard().push_back("SetCurrentCoin"); }
  // The cast throws std::bad_any_cast unless the sender passes a std::string, so a plain string
  // literal inside the any would fail here.
  void SetSlide(const std::any& tab) { Heard().push_back("SetSlide " + std::any_cast<std::string>(tab)); }
};

class StoreProbe : public rt::Component, public IPopupWnd {
  RT_COMPONENT(StoreProbe)
 public:
  void DoDataExchange() override {}
  // Leaves a mark when the store opens, whatever argument it is given.
  void OnEnterPopup(const std::any&) override { Heard().push_back("StorePopup"); }
  void OnLeavePopup() override {}
};

RT_DESCRIBE(LobbyProbe, rt::Component) {
  d.Message("DoDataExchange", &LobbyProbe::DoDataExchange);
  d.Message("OnEnterScene", &LobbyProbe::OnEnterScene);
  d.Message("OnLeaveScene", &LobbyProbe::OnLeaveScene);
}
// Messages are found by these texts, so each has to be spelled as the sender spells it.
// SetCurrentCoin and SetSlide are not part of the overlay interface and are reached only by name.
RT_DESCRIBE(OverlayProbe, rt::Component) {
  d.Message("DoDataExchange", &OverlayProbe::DoDataExchange);
  d.Message("OnEnterUIOveray", &OverlayProbe::OnEnterUIOveray);
  d.Message("OnLeaveUIOveray", &OverlayProbe::OnLeaveUIOveray);
  d.Message("SetCurrentCoin", &OverlayProbe::SetCurrentCoin);
  d.Message("SetSlide", &OverlayProbe::SetSlide);
}
RT_DESCRIBE(StoreProbe, rt::Component) {
  d.Message("DoDataExchange", &StoreProbe::DoDataExchange);
  d.Message("OnEnterPopup", &StoreProbe::OnEnterPopup);
  d.Message("OnLeavePopup", &StoreProbe::OnLeavePopup);
}

// Ends in an open `children:` list, which the first member added in SetUp continues; the
// indentation of the two has to fit.
constexpr const char* kLobby = R"(objects:
  - name: GameScene
    children:
)";

class LivesScreensTest : public test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Heard().clear();
    // The process id keeps test runs at the same time out of each other's folder, and the removal
    // below clears what an earlier run with the same id left.
    root_ = fs::temp_directory_path() / ("pebblo-lives-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "templates");
    // Three roots, GameScene, PopupWnd and UIOverlay, each get their members from FrameworkMember.
    // The widget and the popup name their parts by paths relative to themselves. The popup's Dim,
    // Both and CoinOnly begin inactive, so finding one shown proves that the popup turned it on.
    std::string lobby =
        std::string(kLobby) +
        test::FrameworkMember(
            "Lobby", "{type: LobbyProbe}", 1,
            "          - name: Lives\n"
            "            components: [{type: HeartInfo, heartCount: ./Count, heartTime: ./Time,"
            " infinityHeart: ./Infinite, refillBtn: ./Plus}]\n"
            "            children:\n"
            "              - {name: Count, components: [{type: Label}]}\n"
            "              - {name: Time, components: [{type: Label}]}\n"
            "              - {name: Infinite}\n"
            "              - {name: Plus}\n") +
        "  - name: PopupWnd\n    children:\n" +
        test::FrameworkMember("HeartRefillPopup",
                              "{type: HeartRefillPopupHandler, curtain: ./Dim, NeedHeartBtnGrp: ./Both,"
                              " NeedHeartOnlyCoinBtn: ./CoinOnly, heartTime: ./Time}",
                              0,
                              "          - {name: Dim, active: false}\n"
                              "          - {name: Both, active: false}\n"
                              "          - {name: CoinOnly, active: false}\n"
                              "          - {name: Time, components: [{type: Label}]}\n") +
        test::FrameworkMember("StorePopup", "{type: StoreProbe}", 0) +
        "  - name: UIOverlay\n    children:\n" +
        test::FrameworkMember("WorldOverlay", "{type: OverlayProbe}", 3);
    Write("scenes/lobby.yaml", lobby);
    Write("templates/IndicatorWithMessage.yaml", test::kIndicatorTemplate);
    // Kept so that TearDown can put the root back for the tests that follow.
    oldRoot_ = rt::Resources::Root();
    rt::Resources::SetRoot(root_);
    // Without this, assets cached under the old root could be used in place of the files just
    // written.
    rt::Resources::ClearCache();
    Scene::Reset();
    // The screens' click sounds are not what these tests look at, and the test assets hold none.
    KXSoundHelper::SetEnableSFX(false);
    // The clock stands still from before the lives are made, so a fresh charge reads exactly
    // 20:00.
    rt::Clocks::UseFake(date::sys_days{date::year{2026} / 12 / 28} + std::chrono::hours(20));

    // The level set, the wallet and the lives are in place before the scene loads, since the
    // widget shows their state.
    InstallLevelSet();
    MakeContext();
    HeartSystem::CreateOnce();
    rt::Scene* scene = rt::SceneLoader::Load("lobby");
    ASSERT_NE(scene, nullptr);
    rt::Engine::SetActiveScene(*scene);
    Scene::ChangeTo("Lobby");
    // Gives the change to the lobby time to finish before the overlay is shown.
    For(1.5);
    Scene::ShowOverlay("WorldOverlay");
    For(0.1);
    videos = std::make_unique<test::VideoAds>();
  }
  void TearDown() override {
    // The ads go before the scene and the engine. The root is switched back next, and the folder
    // is deleted only when nothing points at it any more.
    videos.reset();
    Scene::Reset();
    EconomyTest::TearDown();
    rt::Resources::SetRoot(oldRoot_);
    rt::Resources::ClearCache();
    fs::remove_all(root_);
  }

  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
  // Sixty frames make a second, and one more makes up for the fraction cut off: 1.5 seconds are 91
  // frames.
  static void For(double seconds) { Step(static_cast<int>(seconds * 60) + 1); }
  // The part before the first slash picks the root and the rest is looked up below it, so a path
  // needs at least two parts. Gives null when nothing matches; Text and Shown need a path that
  // exists.
  static rt::Object* Find(const std::string& path) {
    for (rt::Object* root : rt::Engine::Roots())
      if (rt::Object* o = root->Name() == path.substr(0, path.find('/'))
                              ? root->Find(path.substr(path.find('/') + 1))
                              : nullptr)
        return o;
    return nullptr;
  }
  static std::string Text(const std::string& path) { return Find(path)->Get<rt::Label>()->Text(); }
  static bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
  // Set directly and not through Gain, so the widget learns of it only at its own next update.
  static void SetHearts(int n) { Kestrune::Wallet::Get("heart")->count = n; }
  static void SetCoins(int n) { Kestrune::Wallet::Get("coin")->count = n; }
  static std::string TopPopup() {
    rt::Object* top = Scene::CurrentPopup();
    return top ? top->Name() : "";
  }
  // The ASSERT ends only this helper on failure; the calling test goes on.
  void OpenRefill() {
    Scene::ShowPopup("HeartRefillPopup");
    For(1);
    ASSERT_EQ(TopPopup(), "HeartRefillPopup");
  }
  // The popup is part of the loaded scene, so its handler can be reached whether or not it is
  // open.
  static HeartRefillPopupHandler& Refill() {
    return *Find("PopupWnd/HeartRefillPopup")->Get<HeartRefillPopupHandler>();
  }

  fs::path root_, oldRoot_;
  std::unique_ptr<test::VideoAds> videos;
};

constexpr const char* kWidget = "GameScene/Lobby/Lives";

TEST_F(LivesScreensTest, TheWidgetShowsTheLivesAndFollowsTheWalletAtOnce) {
  SetHearts(3);
  // Waits past two of the widget's seconds, since SetHearts does not notify it. Three lives are
  // below five, so a charge of twenty minutes starts.
  For(2.1);
  EXPECT_EQ(Text("GameScene/Lobby/Lives/Count"), "3");
  EXPECT_EQ(Text("GameScene/Lobby/Lives/Time"), "20:00");
  EXPECT_TRUE(Shown("GameScene/Lobby/Lives/Plus"));
  EXPECT_FALSE(Shown("GameScene/Lobby/Lives/Infinite"));

  // Gain announces the change, so a single frame is enough. Three and four make seven, which is
  // above the refill's five: the timer reads FULL and the plus button is hidden.
  Kestrune::Wallet::Gain("heart", 4, "earn");
  Step();
  EXPECT_EQ(Text("GameScene/Lobby/Lives/Count"), "7") << "at once, not at the next second";
  EXPECT_EQ(Text("GameScene/Lobby/Lives/Time"), "FULL");
  EXPECT_FALSE(Shown("GameScene/Lobby/Lives/Plus"));

  HeartSystem::AddInfinityHeart(90);
  For(1.1);
  EXPECT_FALSE(Shown("GameScene/Lobby/Lives/Count"));
  EXPECT_FALSE(Shown("GameScene/Lobby/Lives/Plus"));
  EXPECT_TRUE(Shown("GameScene/Lobby/Lives/Infinite"));
  EXPECT_EQ(Text("GameScene/Lobby/Lives/Time"), "01:30:00");

  // A widget that never shows the count leaves the icon as it was once unlimited lives are over.
  Find(kWidget)->Get<HeartInfo>()->isChkHideFont = true;
  // Goes past the 90 minutes of unlimited lives.
  rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + std::chrono::hours(2));
  For(1.1);
  EXPECT_FALSE(Shown("GameScene/Lobby/Lives/Count"));
  EXPECT_TRUE(Shown("GameScene/Lobby/Lives/Infinite"));
  EXPECT_FALSE(Shown("GameScene/Lobby/Lives/Plus")) << "seven lives";
}

TEST_F(LivesScreensTest, ThePlusButtonOpensTheRefillPopupAndTheBackKeyClosesIt) {
  // Sent by name to the widget's object, which passes it on to HeartInfo.
  Find(kWidget)->SendMessage("OnClickHeartPlus");
  For(1);
  EXPECT_EQ(TopPopup(), "HeartRefillPopup");
  Scene::Escape();
  For(1);
  EXPECT_EQ(TopPopup(), "");
}

TEST_F(LivesScreensTest, TheVideoIsOfferedOnlyWithNoLifeAndAVideoAtHand) {
  struct Case {
    int hearts;
    bool videoReady, videoGroup;
  };
  // The group with the video needs both no life and a ready video. One life, or no video, leaves
  // the button for coins alone.
  for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{0, false, false}}) {
    SCOPED_TRACE(std::to_string(c.hearts) + (c.videoReady ? " with a video" : " without a video"));
    SetHearts(c.hearts);
    videos->SetReady(c.videoReady);
    // A few frames let the ad state settle before the popup chooses its buttons.
    For(0.1);
    OpenRefill();
    EXPECT_TRUE(Shown("PopupWnd/HeartRefillPopup/Dim"));
    EXPECT_EQ(Shown("PopupWnd/HeartRefillPopup/Both"), c.videoGroup);
    EXPECT_EQ(Shown("PopupWnd/HeartRefillPopup/CoinOnly"), !c.videoGroup);
    // Closed after each case, so that the next one opens it afresh and it chooses its buttons
    // again.
    Refill().OnClickClose();
    For(1);
  }
}

TEST_F(LivesScreensTest, AWatchedVideoGivesALifeAndAnUnfinishedOneNothing) {
  SetHearts(0);
  videos->SetReady(true);
  For(0.1);
  OpenRefill();
  Refill().OnClickVideoAds();
  // The player broke the video off: no life is given, and the popup stays open for another try.
  videos->Finish(false);
  For(1);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("heart"), 0);
  EXPECT_EQ(TopPopup(), "HeartRefillPopup");
  // A video is made ready again for the second try, which is watched to its end, gives one life
  // and closes the popup.
  videos->SetReady(true);
  For(0.1);
  Refill().OnClickVideoAds();
  videos->Finish(true);
  For(1);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("heart"), 1);
  EXPECT_EQ(TopPopup(), "");
}

// The desktop draws its video cards in the game window: a locked input would keep the player from
// the card's own buttons.
TEST_F(LivesScreensTest, AVideoDrawnInTheGameWindowLeavesTheInputFree) {
  SetHearts(0);
  videos.reset();  // one ad manager at a time
  videos = std::make_unique<test::VideoAds>(/*inGame=*/true);
  videos->SetReady(true);
  For(0.1);
  OpenRefill();
  Refill().OnClickVideoAds();
  ASSERT_EQ(videos->Shown(), 1);
  // Looked at while the video is still on screen, as the lock would matter only then.
  EXPECT_FALSE(Scene::IsLocked());
  videos->Finish(true);
  For(1);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("heart"), 1);
}

TEST_F(LivesScreensTest, TheCoinFillTopsUpToFiveForThirtyCoins) {
  struct Case {
    int hearts, coins, heartsAfter, coinsAfter;
    std::vector<std::string> heard;
  };
  // The price is 30 coins whether one life is missing or five, and exactly 30 are enough. With
  // five lives already there, nothing is paid and the overlay is not told to update its coins, yet
  // the popup still closes.
  const std::vector<Case> cases = {
      {4, 100, 5, 70, {"SetCurrentCoin"}},
      {0, 30, 5, 0, {"SetCurrentCoin"}},
      {5, 100, 5, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hearts) + " lives, " + std::to_string(c.coins) + " coins");
    SetHearts(c.hearts);
    SetCoins(c.coins);
    // The list would otherwise still hold the message of the case before.
    Heard().clear();
    OpenRefill();
    Refill().OnClickItem();
    For(1);
    EXPECT_EQ(Kestrune::Wallet::GetItemCount("heart"), c.heartsAfter);
    EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), c.coinsAfter);
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(TopPopup(), "");
  }
}

TEST_F(LivesScreensTest, TooFewCoinsLeadToTheStoreWhoseClosingClosesBoth) {
  SetHearts(1);
  // One coin short of the price, so the click opens the store and takes nothing.
  SetCoins(29);
  OpenRefill();
  Refill().OnClickItem();
  For(1);
  EXPECT_EQ(TopPopup(), "StorePopup");
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin"), 29);
  // Closing the store also closes the refill popup beneath it; the two seconds leave time for
  // both.
  Scene::ClosePopup("StorePopup");
  For(2);
  EXPECT_EQ(TopPopup(), "");
}

TEST_F(LivesScreensTest, UnlimitedLivesAreBoughtWithTheScreenLockedAndGivenBack) {
  OpenRefill();
  Refill().OnClickInfinity2h();
  // No frame has run since the click, so the purchase was completed and the lock released within
  // the call.
  EXPECT_FALSE(Scene::IsLocked());
  // This test does not subscribe Economy::OnChangeItem, so the 120 minutes stay in the wallet as a
  // count instead of turning into unlimited time.
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("infinity_heart"), 120);
  EXPECT_EQ(TopPopup(), "HeartRefillPopup") << "the popup stays";

  // Without the offer in the catalogue the store has nothing to answer; the screen comes back all the same.
  context->shopItems.clear();
  // Has to exist before the click, so that it catches the error the missing offer raises.
  test::ExpectErrors log;
  Refill().OnClickInfinity2h();
  EXPECT_TRUE(log.Saw(test::AssertText("item is null")));
  EXPECT_FALSE(Scene::IsLocked());
}

TEST_F(LivesScreensTest, MoreOffersTurnTheOverlayToItsOfferSlide) {
  OpenRefill();
  Refill().OnClickMoreOffer();
  For(1);
  EXPECT_EQ(TopPopup(), "");
  // The popup closes and names the slide to the overlay, whose probe writes the text down. The
  // full comparison also shows that the store was not opened.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"SetSlide MoreOffer"}));
}

}  // namespace lives_screens

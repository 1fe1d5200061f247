// The real game, started as a tester starts it, played over HTTP alone from the title to a won first
// level: buttons found in the page source and tapped, each lesson followed as its spotlight and hand
// show it, the board's pieces otherwise swiped one matching pair a move with touch actions, and the
// running game read through the static calls and element reflection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <regex>

#include "game_driver.h"
#include "game_process.h"

namespace automation_test {
namespace {

using nlohmann::json;

constexpr double kStartSeconds = 60;     // a sanitized build loads its content slowly
constexpr double kScreenSeconds = 30;    // a screen or popup to come up, on a busy machine
constexpr double kPlaySeconds = 300;     // the whole first level, its scripted stages and bonus time
constexpr double kMoveTakenSeconds = 5;  // a swap's moves count once its matches have burst
constexpr double kSettleSeconds = 10;
constexpr double kMeasureSeconds = 0.5;
constexpr double kHandSeconds = 5;  // a few slides of a lesson's hand
constexpr int kBoardSide = 9;
constexpr int kTaughtMoves = 5;  // the phases of level 1's three lessons
constexpr double kRetapSeconds = 2;
constexpr const char* kSeed = "7";

std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

class PlayToWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<GameProcess>(PEBBLO_GAME_PROGRAM, std::vector<std::string>{"--seed", kSeed});
    driver_ = std::make_unique<GameDriver>(game_->Port());
  }
  void TearDown() override {
    if (HasFailure()) ADD_FAILURE() << "the game's output ends with:\n" << game_->LogTail();
  }
  ::testing::AssertionResult WaitForStatic(const std::string& cls, const std::string& method,
                                           const std::string& expected, double seconds = kScreenSeconds) {
    std::string seen;
    if (GameDriver::WaitFor([&] { return (seen = driver_->Static(cls, method)) == expected; }, seconds))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << cls << "." << method << " stayed \"" << seen << "\", not \"" << expected << "\"";
  }
  // Taps `xpath` until `done` holds: a screen that is still opening may let a tap pass unheard.
  void TapUntil(const std::string& xpath, const std::function<bool()>& done) {
    std::string why;
    bool ok = GameDriver::WaitFor(
        [&] {
          if (done()) return true;
          return driver_->Tap(xpath, kRetapSeconds, why) && GameDriver::WaitFor(done, kRetapSeconds);
        },
        kScreenSeconds);
    ASSERT_TRUE(ok) << why;
  }
  // The lobby may open with its notice at any moment after it shows (later on a busy machine): a
  // notice that is up is closed with its OK, and the wait goes on for the popup wanted.
  bool LobbyPopupIs(const std::string& expected) {
    const std::string popup = driver_->Static("Scene", "CurrentPopup");
    if (popup == "ImportantNoticePopup" && expected != popup) {
      std::string why;
      driver_->Tap("/PopupWnd/ImportantNoticePopup/Body/OK", kRetapSeconds, why);
      return false;
    }
    return popup == expected;
  }
  void TapUntilStatic(const std::string& xpath, const std::string& cls, const std::string& method,
                      const std::string& expected) {
    TapUntil(xpath, [&] { return driver_->Static(cls, method) == expected; });
    ASSERT_TRUE(WaitForStatic(cls, method, expected));
  }
  std::string TextAt(const std::string& xpath) {
    DriverAnswer found = driver_->Call("FindElement", {{"strategy", "xpath"}, {"selector", xpath}});
    if (found.status != "0") return "(no " + xpath + ")";
    return automation_test::Text(
        driver_->Call("GetElementText", {{"elementId", found.value["ELEMENT"]}}).value);
  }

  // The actions the play itself did not need, each with a check of what it answers and does.
  void ExerciseTheRestOnTheRealGame() {
    GameDriver& d = *driver_;
    json graph = json::parse(Text(d.Call("GetSceneGraph").value), nullptr, false);
    ASSERT_TRUE(graph.is_object());
    bool playHasClear = false;
    for (const json& e : graph["engineScenes"])
      if (e["name"] == "PlayScene")
        for (const json& p : e["popups"]) playHasClear = playHasClear || p == "ClearPopup";
    EXPECT_TRUE(playHasClear) << graph.dump();

    json commands = json::parse(Text(d.Call("GetServerCommandList").value), nullptr, false);
    const std::string list = commands.value("commands", "");
    EXPECT_TRUE(list.starts_with("AdShow, CallAdManagerMethod, CallStatic, ")) << list;
    EXPECT_TRUE(list.ends_with("TouchMoveElement, TouchUpElement, ")) << list;
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), 30) << list;

    // The wallet's gain takes its count from "p2" and its reason from "p3", which may be left out.
    const int coins = std::stoi(d.Static("Wallet", "GetItemCount", {"coin"}));
    EXPECT_EQ(d.Static("Wallet", "Gain", {"coin", "5"}), "");
    EXPECT_EQ(std::stoi(d.Static("Wallet", "GetItemCount", {"coin"})), coins + 5);

    json shop = json::parse(Text(d.Call("GetAllShopItems").value), nullptr, false);
    EXPECT_NE(shop.value("items", "").find("Remove Ads,"), std::string::npos) << shop.dump();
    json ads = json::parse(Text(d.Call("GetAdConfig").value), nullptr, false);
    ASSERT_TRUE(ads.is_object());
    EXPECT_EQ(ads["config"]["order"].size(), 3u) << ads.dump();
    EXPECT_TRUE(ads["zoneList"].is_array()) << ads.dump();
    json profile = json::parse(Text(d.Call("GetProfile").value), nullptr, false);
    EXPECT_GT(profile.value("memory", 0.0), 0.0) << profile.dump();
    json boot = json::parse(Text(d.Call("GetPlatformPerformance").value), nullptr, false);
    EXPECT_TRUE(std::regex_match(boot.value("boottime", ""), std::regex(R"(\d[\d,]*\.\d\d)"))) << boot.dump();
    EXPECT_EQ(d.Call("SetTestDevice", {{"partnerNetwork", "adhub"}, {"adhub", "device-1"}}).value, "");
    EXPECT_EQ(d.Call("GetInterstitialZones").value, "");

    // Screens by name: the won level's popup closed, back to the lobby, a popup opened and closed
    // there. A popup that is still coming in refuses to close, so a close is sent until it went;
    // its answer is the popup on top right after the call, the closing one still.
    auto closeUntilNone = [&](const std::string& popup) {
      return GameDriver::WaitFor(
          [&] {
            DriverAnswer closed = d.Call("ClosePopup");
            EXPECT_EQ(closed.status, "0");
            EXPECT_TRUE(closed.value == popup || closed.value == "") << closed.value;
            return WaitForStatic("Scene", "CurrentPopup", "", kRetapSeconds);
          },
          kScreenSeconds);
    };
    EXPECT_TRUE(closeUntilNone("ClearPopup"));
    EXPECT_EQ(d.Call("ChangeScene", {{"scene", "WorldMapScene"}, {"engineScene", "WorldMapScene"}}).value,
              "");
    ASSERT_TRUE(WaitForStatic("Scene", "CurrentScene", "WorldMapScene"));
    ASSERT_TRUE(GameDriver::WaitFor([&] { return LobbyPopupIs(""); }, kScreenSeconds));
    EXPECT_EQ(d.Call("OpenPopup", {{"popup", "QuitPopup"}}).value, "QuitPopup");
    EXPECT_EQ(d.Static("Scene", "CurrentPopup"), "QuitPopup");
    EXPECT_TRUE(closeUntilNone("QuitPopup"));
    DriverAnswer noPopup = d.Call("OpenPopup", {{"popup", "NoSuchPopup"}});
    EXPECT_EQ(noPopup.status, "13");
    EXPECT_EQ(noPopup.value, "Scene has no popup NoSuchPopup");

    // An engine scene by name replaces the loaded ones: the lobby goes, the loading screen comes.
    DriverAnswer noScene = d.Call("LoadLevel", {{"name", "NoSuchScene"}});
    EXPECT_EQ(noScene.status, "13");
    EXPECT_EQ(noScene.value, "No engine scene named NoSuchScene");
    auto pageHas = [&](const std::string& part) {
      return Text(d.Call("PageSource").value).find(part) != std::string::npos;
    };
    EXPECT_TRUE(
        GameDriver::WaitFor([&] { return pageHas(R"(xpath="/UIOverlay/WorldOverlay/)"); }, kScreenSeconds));
    EXPECT_FALSE(pageHas(R"(xpath="/Loading/)"));
    EXPECT_EQ(d.Call("LoadLevel", {{"name", "Loading"}}).value, "");
    EXPECT_TRUE(GameDriver::WaitFor([&] { return pageHas(R"(xpath="/Loading/)"); }, kScreenSeconds));
    EXPECT_FALSE(pageHas(R"(xpath="/UIOverlay/WorldOverlay/)"));
    EXPECT_EQ(d.Static("Scene", "CurrentScene"), "");
  }

  std::unique_ptr<GameProcess> game_;
  std::unique_ptr<GameDriver> driver_;
};

TEST_F(PlayToWinTest, FromTheTitleToAWonFirstLevelOverHttp) {
  GameDriver& d = *driver_;
  ASSERT_TRUE(GameDriver::WaitFor([&] { return d.Alive().has_value(); }, kStartSeconds));
  EXPECT_EQ(d.Alive(), "RVN Socket Server Ready");
  ASSERT_TRUE(WaitForStatic("Scene", "CurrentPopup", "ConsentWorld"));
  EXPECT_EQ(d.Static("Scene", "CurrentScene"), "Title");

  // The consent form: its check box, then its button.
  const std::string terms = "/KXConsent/ConsentWorld/Panel/Terms";
  DriverAnswer box = d.Call("FindElement", {{"strategy", "xpath"}, {"selector", terms + ":UiToggle"}});
  ASSERT_EQ(box.status, "0") << Text(box.value);
  auto isOn = [&] {
    return d
        .Call("ElementReflection",
              {{"elementId", box.value["ELEMENT"]}, {"type", "property"}, {"name", "isOn"}})
        .value;
  };
  EXPECT_EQ(isOn(), "false");
  TapUntil(terms, [&] { return isOn() == "true"; });
  TapUntilStatic("/KXConsent/ConsentWorld/Panel/Start", "Scene", "CurrentPopup", "");

  // The title, the notice the lobby opens with, and the lobby's play button.
  TapUntilStatic("/GameScene/Title/Form/Start", "Scene", "CurrentScene", "WorldMapScene");
  const int starsBefore = std::stoi(d.Static("Wallet", "GetItemCount", {"star"}));
  TapUntil("/UIOverlay/WorldOverlay/MainPage/Content/PlayButton",
           [&] { return LobbyPopupIs("LevelReadyPopup"); });
  ASSERT_TRUE(WaitForStatic("Scene", "CurrentPopup", "LevelReadyPopup"));
  TapUntilStatic("/PopupWnd/LevelReadyPopup/Body/PlaySpot/Play", "Scene", "CurrentScene", "PlayScene");
  ASSERT_TRUE(WaitForStatic("GameManager", "State", "PLAY"));
  EXPECT_EQ(TextAt("/UIOverlay/PlayOverlay/TopMissionUI/LevelNumber"), "LEVEL 1");
  EXPECT_EQ(d.Static("GameManager", "Moves"), "0");
  EXPECT_EQ(d.Static("GameManager", "Score"), "0");

  // The same game read through its element.
  DriverAnswer board = d.Call("FindElement", {{"strategy", "name"}, {"selector", "Board:GameManager"}});
  ASSERT_EQ(board.status, "0") << Text(board.value);
  const json boardId = board.value["ELEMENT"];
  EXPECT_EQ(
      d.Call("ElementReflection", {{"elementId", boardId}, {"type", "property"}, {"name", "State"}}).value,
      "PLAY");
  EXPECT_EQ(
      d.Call("ElementReflection", {{"elementId", boardId}, {"type", "method0"}, {"name", "ToString"}}).value,
      d.Static("GameManager", "ToString"));

  // As a player plays: an open lesson's shown button is tapped and its hand's swap done; otherwise
  // one swap that lines up a match on the board as it stands. A lesson between two phases, a
  // scripted stage setting up, a shuffle or bonus time are waited out.
  const std::string anchor = Text(boardId);
  int taken = 0, lessonMoves = 0, buttons = 0, notTaken = 0;
  bool measured = false, swipeFailed = false;
  std::string why;
  bool over = GameDriver::WaitFor(
      [&] {
        std::string state = d.Static("GameManager", "State");
        if (state == "OVER") return true;
        if (state != "PLAY") return false;
        const std::string moves = d.Static("GameManager", "Moves");
        auto tookAMove = [&] {
          return GameDriver::WaitFor([&] { return d.Static("GameManager", "Moves") != moves; },
                                     kMoveTakenSeconds);
        };
        std::optional<Lesson> lesson = d.ReadLesson();
        if (lesson && !lesson->buttons.empty()) {
          buttons += d.Tap(lesson->buttons.front(), kRetapSeconds, why) ? 1 : 0;
          return false;
        }
        if (lesson && !lesson->holes.empty()) {
          // A phase shows once the board is still: where it stands then is kept for the moves
          // that follow.
          measured = d.MeasureBoard(kBoardSide, kBoardSide, kMeasureSeconds) || measured;
          std::optional<PixelSwipe> taught = d.TaughtSwipe(lesson->holes, kHandSeconds);
          if (!taught) return false;  // the phase ended meanwhile, or the hand is not out yet
          if (!d.Swipe(anchor, *taught)) return swipeFailed = true;
          if (tookAMove()) ++taken, ++lessonMoves;
          return false;
        }
        if (lesson) return false;
        if (!measured && !(measured = d.MeasureBoard(kBoardSide, kBoardSide, kScreenSeconds))) return false;
        std::optional<std::vector<std::string>> rows = d.StableBoard(kSettleSeconds);
        if (!rows) return false;
        std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> swaps = MatchingSwaps(*rows);
        if (swaps.empty()) return false;  // the board shuffles itself
        if (!d.Swipe(anchor, d.CellSwipe(swaps.front().first, swaps.front().second)))
          return swipeFailed = true;
        if (tookAMove())
          ++taken;
        else
          ++notTaken;
        return false;
      },
      kPlaySeconds);
  ASSERT_FALSE(swipeFailed) << "a touch action failed";
  ASSERT_TRUE(over) << taken << " moves taken, " << lessonMoves << " of them taught, " << buttons
                    << " lesson buttons tapped, " << notTaken << " swaps not taken; " << why;
  EXPECT_GE(lessonMoves, kTaughtMoves) << "every phase of the level's lessons was followed";
  EXPECT_GT(taken, lessonMoves);
  // A swipe onto a board that is still settling slides back unheard; most must be taken.
  EXPECT_LT(notTaken, taken);
  ASSERT_TRUE(WaitForStatic("Scene", "CurrentPopup", "ClearPopup"));
  EXPECT_GT(std::stoll(d.Static("GameManager", "Score")), 0);
  EXPECT_GT(std::stoi(d.Static("Wallet", "GetItemCount", {"star"})), starsBefore) << "the win paid its stars";

  ExerciseTheRestOnTheRealGame();
  EXPECT_EQ(game_->Stop(kScreenSeconds), 0) << "an interrupt ends the game cleanly";
}

}  // namespace
}  // namespace automation_test

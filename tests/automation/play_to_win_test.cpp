// The real game, started as a tester starts it, played over HTTP alone from the title to a won first
// level: buttons found in the page source and tapped, the board's pieces swiped with touch actions,
// and the running game read through the static calls and element reflection.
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

constexpr double kStartSeconds = 60;   // a sanitized build loads its content slowly
constexpr double kScreenSeconds = 30;  // a screen or popup to come up, on a busy machine
constexpr double kPlaySeconds = 360;   // the whole first level, its scripted stages and bonus time
constexpr double kMoveTakenSeconds = 1.5;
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
    ASSERT_TRUE(WaitForStatic("Scene", "CurrentPopup", ""));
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

// Off until the driver follows a lesson's hand: level 1 now carries three lessons whose only legal swap
// the driver finds by trying every match, which takes about half a minute a move under the sanitizers,
// so the level is not won in its time. Run it with --gtest_also_run_disabled_tests.
TEST_F(PlayToWinTest, DISABLED_FromTheTitleToAWonFirstLevelOverHttp) {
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
  if (GameDriver::WaitFor([&] { return d.Static("Scene", "CurrentPopup") == "ImportantNoticePopup"; }, 3)) {
    TapUntilStatic("/PopupWnd/ImportantNoticePopup/Body/OK", "Scene", "CurrentPopup", "");
  }
  TapUntilStatic("/UIOverlay/WorldOverlay/MainPage/Content/PlayButton", "Scene", "CurrentPopup",
                 "LevelReadyPopup");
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

  ASSERT_TRUE(d.StableBoard(kScreenSeconds));
  ASSERT_TRUE(d.MeasureBoard(kScreenSeconds)) << "the piece views give the board's cells";
  const std::string anchor = Text(boardId);
  int taken = 0;
  bool stuck = false, swipeFailed = false;
  bool over = GameDriver::WaitFor(
      [&] {
        std::string state = d.Static("GameManager", "State");
        if (state == "OVER") return true;
        if (state != "PLAY") return false;  // a scripted stage sets up, a shuffle, bonus time
        std::optional<std::vector<std::string>> rows = d.StableBoard(kScreenSeconds);
        if (!rows) return false;
        const std::string moves = d.Static("GameManager", "Moves");
        // A lesson on the board lets only its own swap through; the others slide back for free.
        for (const auto& [from, to] : MatchingSwaps(*rows)) {
          if (!d.Swipe(anchor, from, to)) {
            swipeFailed = true;
            return true;
          }
          if (GameDriver::WaitFor([&] { return d.Static("GameManager", "Moves") != moves; },
                                  kMoveTakenSeconds)) {
            ++taken;
            return false;
          }
          if (d.Static("GameManager", "State") != "PLAY") return false;
        }
        // Nothing was taken: perhaps the board had moved since it was measured.
        stuck = true;
        d.MeasureBoard(kScreenSeconds);
        return false;
      },
      kPlaySeconds);
  ASSERT_FALSE(swipeFailed) << "a touch action failed";
  ASSERT_TRUE(over) << taken << " moves taken" << (stuck ? "; once no swap was taken" : "");
  EXPECT_GT(taken, 3);
  ASSERT_TRUE(WaitForStatic("Scene", "CurrentPopup", "ClearPopup"));
  EXPECT_GT(std::stoll(d.Static("GameManager", "Score")), 0);
  EXPECT_GT(std::stoi(d.Static("Wallet", "GetItemCount", {"star"})), starsBefore) << "the win paid its stars";

  ExerciseTheRestOnTheRealGame();
  EXPECT_EQ(game_->Stop(kScreenSeconds), 0) << "an interrupt ends the game cleanly";
}

}  // namespace
}  // namespace automation_test

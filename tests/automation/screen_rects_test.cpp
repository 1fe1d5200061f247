// The real game's rectangles as a driver reads them for what draws on a camera of its own, outside
// the screens of the framework: a local advert's card, and the story's opening that a new player
// meets in the lobby. Each reads in pixels inside the window and answers a tap at its middle.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game_driver.h"
#include "game_process.h"

namespace automation_test {
namespace {

using nlohmann::json;

constexpr double kStartSeconds = 60;   // a sanitized build loads its content slowly
constexpr double kScreenSeconds = 30;  // a screen or popup to come up, on a busy machine
constexpr double kRetapSeconds = 2;
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr const char* kPlay = "/UIOverlay/WorldOverlay/MainPage/Content/PlayButton";
constexpr const char* kIntroTap = "/StoryIntro/Intro/Tap";

std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

/// Wholly inside the window; an object that draws nothing itself is a point there.
bool OnScreen(const PixelRect& r) {
  return r.width >= 0 && r.height >= 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= kScreenWidth &&
         r.y + r.height <= kScreenHeight;
}

class ScreenRectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<GameProcess>(PEBBLO_GAME_PROGRAM, std::vector<std::string>{"--seed", "7"});
    driver_ = std::make_unique<GameDriver>(game_->Port());
    ASSERT_TRUE(GameDriver::WaitFor([&] { return driver_->Alive().has_value(); }, kStartSeconds));
  }
  void TearDown() override {
    if (HasFailure()) ADD_FAILURE() << "the game's output ends with:\n" << game_->LogTail();
  }
  bool StaticIs(const std::string& cls, const std::string& method, const std::string& expected,
                double seconds = kScreenSeconds) {
    return GameDriver::WaitFor([&] { return driver_->Static(cls, method) == expected; }, seconds);
  }
  void TapUntil(const std::string& xpath, const std::function<bool()>& done) {
    std::string why;
    ASSERT_TRUE(GameDriver::WaitFor(
        [&] {
          return done() ||
                 (driver_->Tap(xpath, kRetapSeconds, why) && GameDriver::WaitFor(done, kRetapSeconds));
        },
        kScreenSeconds))
        << why;
  }
  /// One press and release at `r`'s middle through the element at `xpath`, as a finger taps.
  void Touch(const std::string& xpath, const PixelRect& r) {
    DriverAnswer found = driver_->Call("FindElement", {{"strategy", "xpath"}, {"selector", xpath}});
    ASSERT_EQ(found.status, "0") << Text(found.value);
    const json at = {{"elementId", found.value["ELEMENT"]},
                     {"x", static_cast<int>(r.MidX())},
                     {"y", static_cast<int>(r.MidY())}};
    EXPECT_EQ(driver_->Call("TouchDownElement", at).status, "0");
    EXPECT_EQ(driver_->Call("TouchUpElement", at).status, "0");
  }
  std::unique_ptr<GameProcess> game_;
  std::unique_ptr<GameDriver> driver_;
};

TEST_F(ScreenRectsTest, AnAdvertsCloseReadsInPixelsAndATapAtItsMiddleClosesTheCard) {
  DriverAnswer shown =
      driver_->Call("AdShow", {{"adtype", "interstitial"}, {"network", "adhub"}, {"key1", "unit-1"}});
  ASSERT_EQ(shown.status, "0") << Text(shown.value);
  const std::string close = "/AdCard/Body/Close";
  std::optional<PixelRect> rect;
  ASSERT_TRUE(
      GameDriver::WaitFor([&] { return (rect = driver_->PageBounds(close)).has_value(); }, kScreenSeconds))
      << "the card's close button is listed as displayed";
  EXPECT_TRUE(OnScreen(*rect)) << rect->x << "," << rect->y << " " << rect->width << "x" << rect->height;
  EXPECT_GT(rect->width, 40) << "a finger-sized button, not one world unit";
  DriverAnswer found = driver_->Call("FindElement", {{"strategy", "xpath"}, {"selector", close}});
  ASSERT_EQ(found.status, "0");
  DriverAnswer at = driver_->Call("GetElementLocation", {{"elementId", found.value["ELEMENT"]}});
  EXPECT_EQ(Text(at.value["x"]), std::to_string(rect->x));
  EXPECT_EQ(Text(at.value["y"]), std::to_string(rect->y));

  Touch(close, *rect);
  EXPECT_TRUE(GameDriver::WaitFor(
      [&] {
        return driver_->Call("FindElement", {{"strategy", "xpath"}, {"selector", close}}).status == "13";
      },
      kScreenSeconds))
      << "the card has closed";
}

// A new player's lobby tells the story first: its tap area lies over the whole lobby and takes the
// presses until its two lines are over, the one on the play button too, and the driver sees it
// there; the play button then takes its first press.
TEST_F(ScreenRectsTest, TheStoryOverTheLobbyReadsInPixelsAndPlayTakesTheFirstPressAfterIt) {
  ASSERT_TRUE(StaticIs("Scene", "CurrentPopup", "ConsentWorld", kStartSeconds));
  DriverAnswer box = driver_->Call(
      "FindElement", {{"strategy", "xpath"}, {"selector", "/KXConsent/ConsentWorld/Panel/Terms:UiToggle"}});
  ASSERT_EQ(box.status, "0");
  TapUntil("/KXConsent/ConsentWorld/Panel/Terms", [&] {
    return driver_
               ->Call("ElementReflection",
                      {{"elementId", box.value["ELEMENT"]}, {"type", "property"}, {"name", "isOn"}})
               .value == "true";
  });
  TapUntil("/KXConsent/ConsentWorld/Panel/Start",
           [&] { return driver_->Static("Scene", "CurrentPopup").empty(); });
  TapUntil("/GameScene/Title/Form/Start",
           [&] { return driver_->Static("Scene", "CurrentScene") == "WorldMapScene"; });
  if (StaticIs("Scene", "CurrentPopup", "ImportantNoticePopup", 5))
    TapUntil("/PopupWnd/ImportantNoticePopup/Body/OK",
             [&] { return driver_->Static("Scene", "CurrentPopup").empty(); });

  std::optional<PixelRect> intro, play;
  ASSERT_TRUE(GameDriver::WaitFor([&] { return (intro = driver_->PageBounds(kIntroTap)).has_value(); },
                                  kScreenSeconds))
      << "the story comes up once the notice has closed";
  ASSERT_TRUE((play = driver_->PageBounds(kPlay)).has_value());
  EXPECT_TRUE(OnScreen(*intro)) << "pixels, not world units: " << intro->x << "," << intro->y;

  // Each tap on the story is its next line, also one where the play button is beneath it; after
  // the second it has gone.
  Touch(kIntroTap, *play);
  EXPECT_FALSE(StaticIs("Scene", "CurrentPopup", "LevelReadyPopup", 0.5)) << "the story took the press";
  if (driver_->PageBounds(kIntroTap)) Touch(kIntroTap, *intro);
  ASSERT_TRUE(GameDriver::WaitFor([&] { return !driver_->PageBounds(kIntroTap); }, kScreenSeconds));
  Touch(kPlay, *play);
  EXPECT_TRUE(StaticIs("Scene", "CurrentPopup", "LevelReadyPopup", 5))
      << "the first press on play opens the level";
}

}  // namespace
}  // namespace automation_test

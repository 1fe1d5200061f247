// Every popup of the lobby, opened as the game opens it, then left by the back key or by one of its
// buttons pressed through the pointer: what is on the stack afterwards, the result its opener gets
// (once), what it pays (once), and a lobby that takes the touch and the back key again.
#include <gtest/gtest.h>

#include <any>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/scene/scene.h"
#include "economy/popup_results.h"
#include "economy/reward_item.h"
#include "economy/wallet.h"
#include "match/engine/game_enums.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/support/reward_lobby.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"

namespace reward_test {
namespace {

/// What the test does to leave the popup: the back key, or a tap on the part at this path.
constexpr const char* kBackKey = "";
/// The text that asks the prompt chain for the ready popup of the next level once it is done.
const std::string kReadyNext = "True,False,False";
const std::vector<std::string> kNothing = {};
const std::vector<std::string> kReadyPopup = {"LevelReadyPopup"};

using ResultCheck = std::function<bool(const std::any&)>;

bool Cancelled(const std::any& r) {
  const auto* buy = std::any_cast<BUY_RESULT>(&r);
  return buy && *buy == BUY_RESULT::CANCLE;
}
bool False(const std::any& r) {
  const auto* b = std::any_cast<bool>(&r);
  return b && !*b;
}

struct Row {
  std::string popup;
  std::any param;
  std::string press;  // kBackKey or a part under the popup's "Body"
  std::vector<std::string> after;
  ResultCheck result = nullptr;     // unchecked when null
  std::optional<int> coins = {};    // coins gained from opening to the end; unchecked when absent
  std::optional<int> hammers = {};  // the same for hammers
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.popup << (row.press.empty() ? " back key" : " " + row.press);
}

std::any Theme(int starBoxIndex) {
  return std::map<std::string, std::any>{
      {"themeIndex", 0}, {"starBoxIndex", starBoxIndex}, {"starBoxPos", glm::vec3(0)}};
}
std::any TwoHammers() { return RewardItem{REWARD_ITEM_TYPE::HAMMER, 2, "Free Booster", "", "RewardAds"}; }
std::any EpisodeEnd() { return std::map<std::string, std::any>{{"isLastLevel", false}}; }

// clang-format off
const std::vector<Row> kRows = {
    // The back key.
    {"QuitPopup",            {},                           kBackKey, kNothing},
    {"HeartRefillPopup",     {},                           kBackKey, kNothing},
    {"StoreUpdatePopup",     {},                           kBackKey, kNothing},
    {"BuyPopup",             BOOST_ITEM_TYPE::HAMMER,      kBackKey, kNothing, Cancelled, 0},
    {"StorePopup",           {},                           kBackKey, kNothing, nullptr, 0},
    {"StarterPackPopup",     {},                           kBackKey, kNothing, nullptr, 0},
    {"SpecialBundlePopup",   {},                           kBackKey, kNothing, nullptr, 0},
    {"SpecialOfferPopup",    {},                           kBackKey, kNothing, nullptr, 0},
    {"CoinsSalePackPopup",   {},                           kBackKey, kNothing, nullptr, 0},
    {"DailyQuestPopup",      true,                         kBackKey, kNothing},
    {"QuestBossRewardPopup", {},                           kBackKey, kNothing},
    {"OddsPopup",            {},                           kBackKey, kNothing},
    {"LevelBoxPopup",        30,                           kBackKey, kNothing, nullptr, 0},
    {"StarBoxPopup",         7,                            kBackKey, kNothing, nullptr, 0},
    {"RewardPopup",          TwoHammers(),                 kBackKey, kNothing, nullptr, 0, 2},
    {"All3StarPopup",        Theme(0),                     kBackKey, kNothing, False, 0},
    {"RewardAll3StarPopup",  Theme(1),                     kBackKey, kNothing, nullptr, 0},
    // Its only way out is its button.
    {"EpisodeClearPopup",    EpisodeEnd(),                 kBackKey, {"EpisodeClearPopup"}},
    {"SettingPopup",         {},                           kBackKey, kNothing},
    {"HavingFunPopup",       {},                           kBackKey, kNothing},
    {"HavingFunPopup",       kReadyNext,                   kBackKey, kReadyPopup},
    {"RatePopup",            kReadyNext,                   kBackKey, kReadyPopup},
    {"SendFeedbackPopup",    kReadyNext,                   kBackKey, kReadyPopup},
    {"ThankyouPopup",        kReadyNext,                   kBackKey, kReadyPopup},
    {"ImportantNoticePopup", {},                           kBackKey, kNothing},
    {"GameServicePopup",     {},                           kBackKey, kNothing},
    {"ADFreePopup",          {},                           kBackKey, kNothing, nullptr, 0},
    // The buttons that leave.
    {"QuitPopup",            {},                           "Stay",           kNothing},
    {"HeartRefillPopup",     {},                           "Close",          kNothing, nullptr, 0},
    {"StoreUpdatePopup",     {},                           "Later",          kNothing},
    {"BuyPopup",             BOOST_ITEM_TYPE::HAMMER,      "Close",          kNothing, Cancelled, 0},
    {"StorePopup",           {},                           "Close",          kNothing, nullptr, 0},
    {"StarterPackPopup",     {},                           "Close",          kNothing, nullptr, 0},
    {"SpecialBundlePopup",   {},                           "Close",          kNothing, nullptr, 0},
    {"SpecialOfferPopup",    {},                           "Close",          kNothing, nullptr, 0},
    {"CoinsSalePackPopup",   {},                           "Close",          kNothing, nullptr, 0},
    {"DailyQuestPopup",      true,                         "OK",             kNothing},
    {"DailyQuestPopup",      true,                         "Close",          kNothing},
    {"QuestBossRewardPopup", {},                           "Collect",        kNothing},
    {"OddsPopup",            {},                           "OK",             kNothing},
    // Its button also asks whether the player is having fun; the back key does not.
    {"LevelBoxPopup",        30,                           "OK",             {"HavingFunPopup"}, nullptr, 0},
    {"StarBoxPopup",         7,                            "Need/OK",        kNothing, nullptr, 0},
    {"RewardPopup",          TwoHammers(),                 "OK",             kNothing, nullptr, 0, 2},
    {"All3StarPopup",        Theme(0),                     "Close",          kNothing, False, 0},
    {"RewardAll3StarPopup",  Theme(1),                     "Close",          kNothing, nullptr, 0},
    {"RewardAll3StarPopup",  Theme(1),                     "Claim",          kNothing, nullptr, 55},
    {"EpisodeClearPopup",    EpisodeEnd(),                 "Claim",          kNothing, nullptr, 0},
    {"SettingPopup",         {},                           "Close",          kNothing},
    {"HavingFunPopup",       kReadyNext,                   "Close",          kReadyPopup},
    {"RatePopup",            kReadyNext,                   "Close",          kReadyPopup},
    // No goes on only when the next level is to start.
    {"RatePopup",            kReadyNext,                   "No",             kNothing},
    {"SendFeedbackPopup",    kReadyNext,                   "Close",          kReadyPopup},
    {"SendFeedbackPopup",    kReadyNext,                   "No",             kReadyPopup},
    {"ThankyouPopup",        kReadyNext,                   "OK",             kReadyPopup},
    {"ImportantNoticePopup", {},                           "OK",             kNothing},
    {"GameServicePopup",     {},                           "Close",          kNothing},
    {"ADFreePopup",          {},                           "Close",          kNothing, nullptr, 0},
};
// clang-format on

class PopupKeys : public RewardLobbyTest, public testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    RewardLobbyTest::SetUp();
    Enter();
    Scene::SetEnableAndroidEscapeEvent(true);
  }
  void TearDown() override {
    Scene::SetEnableAndroidEscapeEvent(false);
    RewardLobbyTest::TearDown();
  }
  /// The back key as the player presses it: down and up in one frame.
  static void PressBack() {
    rt::Input::PushKey({rt::Key::Escape, true});
    rt::Input::PushKey({rt::Key::Escape, false});
    Step();
  }
  static bool CurtainUp(rt::Object& member) {
    rt::Object* curtain = Scene::GetCurtain(&member);
    return curtain && curtain->ActiveSelf();
  }

  int closes = 0;
  std::any result;
};

TEST_P(PopupKeys, LeavesAsItsScreenSaysAndGivesTheLobbyBack) {
  const Row& row = GetParam();
  const int coins = Kestrune::Wallet::GetItemCount("coin");
  const int hammers = Kestrune::Wallet::GetItemCount("hammer");
  ASSERT_TRUE(Scene::ShowPopup(row.popup, row.param, [this](const std::any& r) {
    ++closes;
    result = r;
  }));
  For(1.2);  // past its show, and past the back key's one second
  ASSERT_EQ(TopPopup(), row.popup);

  if (row.press == kBackKey) {
    PressBack();
  } else {
    Tap(row.popup, row.press);
  }
  For(1.5);

  EXPECT_EQ(Stack(), row.after);
  const bool left = !Scene::IsPopupOpen(row.popup);
  EXPECT_EQ(closes, left ? 1 : 0) << "the opener hears of the close once";
  if (row.result && left) EXPECT_TRUE(row.result(result)) << "close result";
  if (row.coins) EXPECT_EQ(Kestrune::Wallet::GetItemCount("coin") - coins, *row.coins);
  if (row.hammers) EXPECT_EQ(Kestrune::Wallet::GetItemCount("hammer") - hammers, *row.hammers);
  EXPECT_FALSE(Scene::IsLocked());
  EXPECT_FALSE(Scene::IsPopupClosing());
  EXPECT_FALSE(Scene::IsPopupShowing());

  if (row.after.empty()) {
    EXPECT_FALSE(CurtainUp(*Scene::CurrentScene())) << "the lobby takes touches";
    EXPECT_FALSE(CurtainUp(Overlay().Obj())) << "its overlay takes touches";
    PressBack();
    For(1);
    EXPECT_EQ(TopPopup(), "QuitPopup") << "the lobby answers the back key again";
  }
  while (!Stack().empty()) {
    Scene::ClosePopup(TopPopup());
    For(1);
  }
  EXPECT_EQ(closes, 1);
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
  std::string press = info.param.press.empty() ? "Back" : info.param.press;
  std::string name = std::to_string(info.index) + "_" + info.param.popup + "_" + press;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Lobby, PopupKeys, testing::ValuesIn(kRows), RowName);

}  // namespace
}  // namespace reward_test

// The 36 daily quest kinds, one row each: identity, tier, counter, goal, texts, icon and rewards, and
// how each reads its counter just below, at and far beyond its goal.
#include <gtest/gtest.h>

#include <string>

#include "data/records.h"
#include "meta/quest/daily_quest_kinds.h"
#include "meta/quest/quest_manager.h"
#include "meta/quest/support/quest_fixture.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

namespace quest_test {
namespace {

using R = Data::GameDataRecord;

struct Kind {
  const char* id;
  int index, tier;
  std::int32_t R::* counter;
  int goal;
  const char* title;  // empty: "Clear Level <start + goal> !"
  const char* description;
  const char* needs;
};

constexpr const char* kCollect = "Collect pieces!";
const Kind kKinds[] = {
    {"Clear4Up", 0, 0, &R::Quest_DailyClearLevel, 4, "", "", "img_StarClam_star"},
    {"Clear6Up", 0, 1, &R::Quest_DailyClearLevel, 8, "", "", "img_StarClam_star"},
    {"Clear8Up", 0, 2, &R::Quest_DailyClearLevel, 10, "", "", "img_StarClam_star"},
    {"Red40pieces", 1, 0, &R::Quest_RedPieceCount, 40, kCollect, "Collect 40 red pieces!", "block_red"},
    {"Red80pieces", 1, 1, &R::Quest_RedPieceCount, 120, kCollect, "Collect 120 red pieces!", "block_red"},
    {"Red120pieces", 1, 2, &R::Quest_RedPieceCount, 300, kCollect, "Collect 300 red pieces!", "block_red"},
    {"Blue40pieces", 2, 0, &R::Quest_BluePieceCount, 40, kCollect, "Collect 40 blue pieces!", "block_blue"},
    {"Blue80pieces", 2, 1, &R::Quest_BluePieceCount, 120, kCollect, "Collect 120 blue pieces!", "block_blue"},
    {"Blue120pieces", 2, 2, &R::Quest_BluePieceCount, 300, kCollect, "Collect 300 blue pieces!",
     "block_blue"},
    {"Yellow40pieces", 3, 0, &R::Quest_YellowPieceCount, 40, kCollect, "Collect 40 yellow pieces!",
     "block_yellow"},
    {"Yellow80pieces", 3, 1, &R::Quest_YellowPieceCount, 120, kCollect, "Collect 120 yellow pieces!",
     "block_yellow"},
    {"Yellow120pieces", 3, 2, &R::Quest_YellowPieceCount, 300, kCollect, "Collect 300 yellow pieces!",
     "block_yellow"},
    {"Linebreaker10", 4, 0, &R::Quest_UseLineBreakerCount, 10, "Use Linebreaker!", "Use 10 Linebreaker!",
     "h_blue"},
    {"Linebreaker15", 4, 1, &R::Quest_UseLineBreakerCount, 20, "Use Linebreaker!", "Use 20 Linebreaker!",
     "h_red"},
    {"Linebreaker20", 4, 2, &R::Quest_UseLineBreakerCount, 50, "Use Linebreaker!", "Use 50 Linebreaker!",
     "h_orange"},
    {"Bombbreaker10", 5, 0, &R::Quest_UseBombBreakerCount, 10, "Use Bombbreaker!", "Use 10 Bombbreaker!",
     "bomb_blue"},
    {"Bombbreaker15", 5, 1, &R::Quest_UseBombBreakerCount, 20, "Use Bombbreaker!", "Use 20 Bombbreaker!",
     "bomb_red"},
    {"Bombbreaker20", 5, 2, &R::Quest_UseBombBreakerCount, 50, "Use Bombbreaker!", "Use 50 Bombbreaker!",
     "bomb_orange"},
    {"Rainbowbreaker5", 6, 0, &R::Quest_UseRainbowBreakerCount, 5, "Use Rainbowbreaker!",
     "Use 5 Rainbowbreaker!", "block_rainbow"},
    {"Rainbowbreaker10", 6, 1, &R::Quest_UseRainbowBreakerCount, 15, "Use Rainbowbreaker!",
     "Use 15 Rainbowbreaker!", "block_rainbow"},
    {"Rainbowbreaker15", 6, 2, &R::Quest_UseRainbowBreakerCount, 40, "Use Rainbowbreaker!",
     "Use 40 Rainbowbreaker!", "block_rainbow"},
    {"XBreaker10", 7, 0, &R::Quest_UseXBreakerCount, 10, "Use X breaker!", "Use 10 X breaker!", "x_blue"},
    {"XBreaker15", 7, 1, &R::Quest_UseXBreakerCount, 20, "Use X breaker!", "Use 20 X breaker!", "x_red"},
    {"XBreaker20", 7, 2, &R::Quest_UseXBreakerCount, 50, "Use X breaker!", "Use 50 X breaker!", "x_orange"},
    {"Darter10", 8, 0, &R::Quest_UseDarterCount, 10, "Use darters!", "Use 10 darters!", "twotwo_blue"},
    {"Darter15", 8, 1, &R::Quest_UseDarterCount, 20, "Use darters!", "Use 20 darters!", "twotwo_red"},
    {"Darter20", 8, 2, &R::Quest_UseDarterCount, 50, "Use darters!", "Use 50 darters!", "twotwo_orange"},
    {"Boostergauge10", 9, 0, &R::Quest_UseBoostergaugeCount, 10, "Use Boostergauge!", "Use 10 Boostergauge!",
     "bubble_blue"},
    {"Boostergauge15", 9, 1, &R::Quest_UseBoostergaugeCount, 20, "Use Boostergauge!", "Use 20 Boostergauge!",
     "bubble_yellow"},
    {"Boostergauge20", 9, 2, &R::Quest_UseBoostergaugeCount, 50, "Use Boostergauge!", "Use 50 Boostergauge!",
     "bubble_red"},
    {"Consecutivelevel2", 10, 0, &R::Quest_ConsecutiveClearCount, 2, "Win consecutive levels!",
     "Win two consecutive levels!", "img_StarClam_star"},
    // The goal is four and five wins; the texts say so.
    {"Consecutivelevel3", 10, 1, &R::Quest_ConsecutiveClearCount, 4, "Win consecutive levels!",
     "Win four consecutive levels!", "img_StarClam_star"},
    {"Consecutivelevel4", 10, 2, &R::Quest_ConsecutiveClearCount, 5, "Win consecutive levels!",
     "Win five consecutive levels!", "img_StarClam_star"},
    {"Boosterlevel2", 11, 0, &R::Quest_UseBoostergaugeCount_Singular, 2, "The day of Booster!",
     "Use 2 Booster gauge in a singular level!", "bubble_blue"},
    {"Boosterlevel3", 11, 1, &R::Quest_UseBoostergaugeCount_Singular, 3, "The day of Booster!",
     "Use 3 Booster gauge in a singular level!", "bubble_yellow"},
    {"Boosterlevel4", 11, 2, &R::Quest_UseBoostergaugeCount_Singular, 2, "The day of Booster!",
     "Use 4 Booster gauge in a singular level!", "bubble_red"},
};

class QuestKinds : public QuestTest {};

TEST_F(QuestKinds, EveryKindAnswersFromItsRowAndItsCounter) {
  ASSERT_EQ(std::size(kKinds), 36u);
  Record().Quest_DailyStartLevel = 30;
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.id);
    auto* quest = dynamic_cast<DailyQuestKind*>(Kestrune::Quest::QuestManager::GetQuestWithID(k.id));
    ASSERT_NE(quest, nullptr) << "the quest manager's template carries every kind";
    EXPECT_EQ(quest->Type().Name(), k.id);
    EXPECT_EQ(quest->Key(), std::string("KX_QUEST_") + k.id);
    EXPECT_EQ(quest->Index(), k.index);
    EXPECT_EQ(quest->GroupIndex(), k.tier);
    const std::string title = *k.title ? k.title : "Clear Level " + std::to_string(30 + k.goal) + " !";
    EXPECT_EQ(quest->Title(), title);
    EXPECT_EQ(quest->Description(), *k.title ? k.description : title);
    EXPECT_EQ(quest->NeedsName(), k.needs);
    EXPECT_EQ(quest->RewardItemName(), k.tier < 2 ? "coin%rainbow%extra_move%bomb_lollipop"
                                                  : "coin%hammer%honey_brush%change_lollipop");
    EXPECT_FALSE(quest->IsAchieved());

    const bool oneLevel = k.index == 11;
    const auto progress = [&](int shown) {
      return oneLevel ? std::to_string(shown >= k.goal ? 1 : 0) + "/1"
                      : std::to_string(std::min(shown, k.goal)) + "/" + std::to_string(k.goal);
    };
    for (int counter : {0, k.goal - 1, k.goal, 10 * k.goal}) {
      Record().*(k.counter) = counter;
      EXPECT_EQ(quest->IsClear(), counter >= k.goal) << counter;
      EXPECT_EQ(quest->GetProgress(), progress(counter)) << counter;
    }
    Record().*(k.counter) = 0;
  }
}

}  // namespace
}  // namespace quest_test

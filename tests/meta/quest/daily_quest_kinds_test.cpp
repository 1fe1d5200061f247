// The 36 daily quest kinds, twelve goals of three tiers: identity, tier, counter, goal, texts, icon and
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

// Twelve goals, one per `Index`, each with its three tiers from easy to hard.
struct Tier {
  // The id serves three checks: the lookup in the quest manager, the type's name, and the storage
  // key, so Red40pieces must be stored under KX_QUEST_Red40pieces.
  const char* id;
  // The number in an id is not its goal: Red80pieces asks for 120 pieces, so take goals from this
  // column.
  int goal;
  const char* description;
  // The expected NeedsName(), a picture name. The level and consecutive-win goals share the star;
  // most others change colour by tier.
  const char* needs;
};
struct Goal {
  // A pointer to a member of the game record, which lets one loop write the counter of whichever
  // goal it is testing. The three tiers of a goal read the same counter.
  std::int32_t R::* counter;
  const char* title;  // empty: "Clear Level <start + goal> !"
  Tier tiers[3];
};

constexpr const char* kCollect = "Collect pieces!";
constexpr const char* kStar = "img_StarClam_star";
// Order matters here: a goal's position is the Index() its kinds must return, and a tier's
// position inside it is the GroupIndex(). Moving the last row would also break the special case
// for index 11 in the test.
const Goal kGoals[] = {
    {&R::Quest_DailyClearLevel,
     "",
     {{"Clear4Up", 4, "", kStar}, {"Clear6Up", 8, "", kStar}, {"Clear8Up", 10, "", kStar}}},
    {&R::Quest_RedPieceCount,
     kCollect,
     {{"Red40pieces", 40, "Collect 40 red pieces!", "block_red"},
      {"Red80pieces", 120, "Collect 120 red pieces!", "block_red"},
      {"Red120pieces", 300, "Collect 300 red pieces!", "block_red"}}},
    {&R::Quest_BluePieceCount,
     kCollect,
     {{"Blue40pieces", 40, "Collect 40 blue pieces!", "block_blue"},
      {"Blue80pieces", 120, "Collect 120 blue pieces!", "block_blue"},
      {"Blue120pieces", 300, "Collect 300 blue pieces!", "block_blue"}}},
    {&R::Quest_YellowPieceCount,
     kCollect,
     {{"Yellow40pieces", 40, "Collect 40 yellow pieces!", "block_yellow"},
      {"Yellow80pieces", 120, "Collect 120 yellow pieces!", "block_yellow"},
      {"Yellow120pieces", 300, "Collect 300 yellow pieces!", "block_yellow"}}},
    {&R::Quest_UseLineBreakerCount,
     "Use Linebreaker!",
     {{"Linebreaker10", 10, "Use 10 Linebreaker!", "h_blue"},
      {"Linebreaker15", 20, "Use 20 Linebreaker!", "h_red"},
      {"Linebreaker20", 50, "Use 50 Linebreaker!", "h_orange"}}},
    {&R::Quest_UseBombBreakerCount,
     "Use Bombbreaker!",
     {{"Bombbreaker10", 10, "Use 10 Bombbreaker!", "bomb_blue"},
      {"Bombbreaker15", 20, "Use 20 Bombbreaker!", "bomb_red"},
      {"Bombbreaker20", 50, "Use 50 Bombbreaker!", "bomb_orange"}}},
    {&R::Quest_UseRainbowBreakerCount,
     "Use Rainbowbreaker!",
     {{"Rainbowbreaker5", 5, "Use 5 Rainbowbreaker!", "block_rainbow"},
      {"Rainbowbreaker10", 15, "Use 15 Rainbowbreaker!", "block_rainbow"},
      {"Rainbowbreaker15", 40, "Use 40 Rainbowbreaker!", "block_rainbow"}}},
    {&R::Quest_UseXBreakerCount,
     "Use X breaker!",
     {{"XBreaker10", 10, "Use 10 X breaker!", "x_blue"},
      {"XBreaker15", 20, "Use 20 X breaker!", "x_red"},
      {"XBreaker20", 50, "Use 50 X breaker!", "x_orange"}}},
    {&R::Quest_UseDarterCount,
     "Use darters!",
     {{"Darter10", 10, "Use 10 darters!", "twotwo_blue"},
      {"Darter15", 20, "Use 20 darters!", "twotwo_red"},
      {"Darter20", 50, "Use 50 darters!", "twotwo_orange"}}},
    {&R::Quest_UseBoostergaugeCount,
     "Use Boostergauge!",
     {{"Boostergauge10", 10, "Use 10 Boostergauge!", "bubble_blue"},
      {"Boostergauge15", 20, "Use 20 Boostergauge!", "bubble_yellow"},
      {"Boostergauge20", 50, "Use 50 Boostergauge!", "bubble_red"}}},
    // The goal is four and five wins; the texts say so.
    {&R::Quest_ConsecutiveClearCount,
     "Win consecutive levels!",
     {{"Consecutivelevel2", 2, "Win two consecutive levels!", kStar},
      {"Consecutivelevel3", 4, "Win four consecutive levels!", kStar},
      {"Consecutivelevel4", 5, "Win five consecutive levels!", kStar}}},
    {&R::Quest_UseBoostergaugeCount_Singular,
     "The day of Booster!",
     {{"Boosterlevel2", 2, "Use 2 Booster gauge in a singular level!", "bubble_blue"},
      {"Boosterlevel3", 3, "Use 3 Booster gauge in a singular level!", "bubble_yellow"},
      {"Boosterlevel4", 2, "Use 4 Booster gauge in a singular level!", "bubble_red"}}},
};

class QuestKinds : public QuestTest {};

// Walks the table and asks the manager's own quest objects, so the table and the registered kinds
// must agree in both position and content.
TEST_F(QuestKinds, EveryKindAnswersFromItsRowAndItsCounter) {
  // The loop below runs to a literal 12, so a row added to or dropped from the table has to stop
  // the test here.
  ASSERT_EQ(std::size(kGoals), 12u);
  // The level goal builds its title from this start: with goals 4, 8 and 10 the titles name levels
  // 34, 38 and 40.
  Record().Quest_DailyStartLevel = 30;
  for (int index = 0; index < 12; ++index) {
    const Goal& g = kGoals[index];
    for (int tier = 0; tier < 3; ++tier) {
      const Tier& k = g.tiers[tier];
      SCOPED_TRACE(k.id);
      // The cast gives null both when no quest has the id and when the one found is not a
      // DailyQuestKind. The assertion then ends the test before the pointer is used.
      auto* quest = dynamic_cast<DailyQuestKind*>(Kestrune::Quest::QuestManager::GetQuestWithID(k.id));
      ASSERT_NE(quest, nullptr) << "the quest manager's template carries every kind";
      EXPECT_EQ(quest->Type().Name(), k.id);
      EXPECT_EQ(quest->Key(), std::string("KX_QUEST_") + k.id);
      EXPECT_EQ(quest->Index(), index);
      EXPECT_EQ(quest->GroupIndex(), tier);
      // An empty title in the table marks the level goal, whose title depends on the start level
      // and is built here instead. The same text then serves as its description.
      const std::string title = *g.title ? g.title : "Clear Level " + std::to_string(30 + k.goal) + " !";
      EXPECT_EQ(quest->Title(), title);
      EXPECT_EQ(quest->Description(), *g.title ? k.description : title);
      EXPECT_EQ(quest->NeedsName(), k.needs);
      // Easy and medium draw from the same four rewards, and hard has its own list. Coins come
      // first in both, so reward index 0 means coins in every tier.
      EXPECT_EQ(quest->RewardItemName(), tier < 2 ? "coin%rainbow%extra_move%bomb_lollipop"
                                                  : "coin%hammer%honey_brush%change_lollipop");
      // Relies on the counter still being zero for this tier, which the reset at the end of the
      // loop body provides.
      EXPECT_FALSE(quest->IsAchieved());

      // The goal for a single level does not show its count. It reads 0/1 until the goal is met
      // and 1/1 from then on.
      const bool oneLevel = index == 11;
      // The shown count stops at the goal: Red40pieces with 400 collected reads 40/40. For
      // Boosterlevel3, with a goal of 3, a counter of 2 reads 0/1 and a counter of 3 reads 1/1.
      const auto progress = [&](int shown) {
        return oneLevel ? std::to_string(shown >= k.goal ? 1 : 0) + "/1"
                        : std::to_string(std::min(shown, k.goal)) + "/" + std::to_string(k.goal);
      };
      // For a goal of 40 these are 0, 39, 40 and 400. The middle pair pins the boundary, where
      // reaching the goal exactly counts as clear, and the last shows that overshooting changes
      // nothing.
      for (int counter : {0, k.goal - 1, k.goal, 10 * k.goal}) {
        Record().*(g.counter) = counter;
        EXPECT_EQ(quest->IsClear(), counter >= k.goal) << counter;
        EXPECT_EQ(quest->GetProgress(), progress(counter)) << counter;
      }
      // The next tier reads this same counter. Left at 400 after Red40pieces, it would put
      // Red80pieces past its goal of 120 before its first check.
      Record().*(g.counter) = 0;
    }
  }
}

}  // namespace
}  // namespace quest_test

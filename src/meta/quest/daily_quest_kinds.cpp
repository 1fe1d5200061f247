/*
 * Expands a constant table of twelve goals into 36 flat rows and gives each row a component class.
 * Every class passes its own name to the shared constructor, which finds the row with that id and
 * keeps a pointer to it. The answers then come from that row, joined where needed with a
 * game-record value read at the call, so no progress is stored in the kind itself. A goal's
 * position in the table is its index, and the title and progress code compares that index with
 * fixed numbers.
 */
#include "meta/quest/daily_quest_kinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "app/debugger.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

namespace {

using R = Data::GameDataRecord;
// Positions in `kGoals` with their own handling: 0 builds its text from the start level, 11
// reports progress as a single step. Moving either goal in the table means changing its constant
// too.
constexpr int kClearKind = 0;
constexpr int kOneLevelKind = 11;
constexpr int kHardTier = 2;

constexpr const char* kCollect = "Collect pieces!";
constexpr const char* kLine = "Use Linebreaker!";
constexpr const char* kBomb = "Use Bombbreaker!";
constexpr const char* kRainbow = "Use Rainbowbreaker!";
constexpr const char* kX = "Use X breaker!";
constexpr const char* kDarter = "Use darters!";
constexpr const char* kGauge = "Use Boostergauge!";
constexpr const char* kWins = "Win consecutive levels!";
constexpr const char* kBooster = "The day of Booster!";
constexpr const char* kStar = "img_StarClam_star";

/// A goal (`Index`) and its three tiers, from easy to hard: each tier's id, target, description and icon.
struct Tier {
  const char* id;
  int goal;
  const char* description;
  const char* needsName;
};
// The counter and title are shared by the three tiers. A tier's place in the array becomes its
// tier number, which also decides the reward list.
struct Goal {
  // A pointer to member, so the table can be constant while the value is read from whichever
  // record exists at the call.
  std::int32_t R::* counter;
  const char* title;
  std::array<Tier, 3> tiers;
};

// `Consecutivelevel3` and `Consecutivelevel4` need four and five wins, and say so.
constexpr std::array<Goal, 12> kGoals{{
    {&R::Quest_DailyClearLevel,
     "",
     {{{"Clear4Up", 4, "", kStar}, {"Clear6Up", 8, "", kStar}, {"Clear8Up", 10, "", kStar}}}},
    {&R::Quest_RedPieceCount,
     kCollect,
     {{{"Red40pieces", 40, "Collect 40 red pieces!", "block_red"},
       {"Red80pieces", 120, "Collect 120 red pieces!", "block_red"},
       {"Red120pieces", 300, "Collect 300 red pieces!", "block_red"}}}},
    {&R::Quest_BluePieceCount,
     kCollect,
     {{{"Blue40pieces", 40, "Collect 40 blue pieces!", "block_blue"},
       {"Blue80pieces", 120, "Collect 120 blue pieces!", "block_blue"},
       {"Blue120pieces", 300, "Collect 300 blue pieces!", "block_blue"}}}},
    {&R::Quest_YellowPieceCount,
     kCollect,
     {{{"Yellow40pieces", 40, "Collect 40 yellow pieces!", "block_yellow"},
       {"Yellow80pieces", 120, "Collect 120 yellow pieces!", "block_yellow"},
       {"Yellow120pieces", 300, "Collect 300 yellow pieces!", "block_yellow"}}}},
    {&R::Quest_UseLineBreakerCount,
     kLine,
     {{{"Linebreaker10", 10, "Use 10 Linebreaker!", "h_blue"},
       {"Linebreaker15", 20, "Use 20 Linebreaker!", "h_red"},
       {"Linebreaker20", 50, "Use 50 Linebreaker!", "h_orange"}}}},
    {&R::Quest_UseBombBreakerCount,
     kBomb,
     {{{"Bombbreaker10", 10, "Use 10 Bombbreaker!", "bomb_blue"},
       {"Bombbreaker15", 20, "Use 20 Bombbreaker!", "bomb_red"},
       {"Bombbreaker20", 50, "Use 50 Bombbreaker!", "bomb_orange"}}}},
    {&R::Quest_UseRainbowBreakerCount,
     kRainbow,
     {{{"Rainbowbreaker5", 5, "Use 5 Rainbowbreaker!", "block_rainbow"},
       {"Rainbowbreaker10", 15, "Use 15 Rainbowbreaker!", "block_rainbow"},
       {"Rainbowbreaker15", 40, "Use 40 Rainbowbreaker!", "block_rainbow"}}}},
    {&R::Quest_UseXBreakerCount,
     kX,
     {{{"XBreaker10", 10, "Use 10 X breaker!", "x_blue"},
       {"XBreaker15", 20, "Use 20 X breaker!", "x_red"},
       {"XBreaker20", 50, "Use 50 X breaker!", "x_orange"}}}},
    {&R::Quest_UseDarterCount,
     kDarter,
     {{{"Darter10", 10, "Use 10 darters!", "twotwo_blue"},
       {"Darter15", 20, "Use 20 darters!", "twotwo_red"},
       {"Darter20", 50, "Use 50 darters!", "twotwo_orange"}}}},
    {&R::Quest_UseBoostergaugeCount,
     kGauge,
     {{{"Boostergauge10", 10, "Use 10 Boostergauge!", "bubble_blue"},
       {"Boostergauge15", 20, "Use 20 Boostergauge!", "bubble_yellow"},
       {"Boostergauge20", 50, "Use 50 Boostergauge!", "bubble_red"}}}},
    {&R::Quest_ConsecutiveClearCount,
     kWins,
     {{{"Consecutivelevel2", 2, "Win two consecutive levels!", kStar},
       {"Consecutivelevel3", 4, "Win four consecutive levels!", kStar},
       {"Consecutivelevel4", 5, "Win five consecutive levels!", kStar}}}},
    {&R::Quest_UseBoostergaugeCount_Singular,
     kBooster,
     {{{"Boosterlevel2", 2, "Use 2 Booster gauge in a singular level!", "bubble_blue"},
       {"Boosterlevel3", 3, "Use 3 Booster gauge in a singular level!", "bubble_yellow"},
       {"Boosterlevel4", 2, "Use 4 Booster gauge in a singular level!", "bubble_red"}}}},
}};

/// The rows of every kind, by goal and then tier.
constexpr std::array<DailyQuestKindInfo, 36> Rows() {
  std::array<DailyQuestKindInfo, 36> rows{};
  for (size_t g = 0; g < kGoals.size(); ++g)
    for (size_t t = 0; t < 3; ++t) {
      const Tier& tier = kGoals[g].tiers[t];
      // Three rows per goal: Bombbreaker15 is tier 1 of goal 5, so it lands in row 5 * 3 + 1 = 16.
      // The goal's position is stored as the row's index, the number that the manager keeps in the
      // game record for today's quests.
      rows[g * 3 + t] = {tier.id,   static_cast<int>(g), static_cast<int>(t), kGoals[g].counter,
                         tier.goal, kGoals[g].title,     tier.description,    tier.needsName};
    }
  return rows;
}
// Built at compile time and kept for the whole run, so the row pointers held by the kinds stay
// valid.
constexpr std::array<DailyQuestKindInfo, 36> kKinds = Rows();

// Holds each distinct icon name of `kGoals` once. The two lists are written separately, so a new
// icon in the table needs an entry here as well.
RT_CONTENT_NAMES(Sprite, "DailyQuest.NeedsName", {"img_StarClam_star",
                                                  "block_red",
                                                  "block_blue",
                                                  "block_yellow",
                                                  "h_blue",
                                                  "h_red",
                                                  "h_orange",
                                                  "bomb_blue",
                                                  "bomb_red",
                                                  "bomb_orange",
                                                  "block_rainbow",
                                                  "x_blue",
                                                  "x_red",
                                                  "x_orange",
                                                  "twotwo_blue",
                                                  "twotwo_red",
                                                  "twotwo_orange",
                                                  "bubble_blue",
                                                  "bubble_yellow",
                                                  "bubble_red"});

}  // namespace

RT_DESCRIBE(DailyQuestKind, DailyQuest) {}

// Starts on the first row so that `info_` is never null: if the assertion below returns, an
// unknown id still leaves an object whose methods can read a row.
DailyQuestKind::DailyQuestKind(const char* id) : info_(&kKinds.front()) {
  // Compares the text of the ids, not their addresses, since the class name and the table's id are
  // separate literals.
  auto it = std::find_if(kKinds.begin(), kKinds.end(),
                         [id](const DailyQuestKindInfo& k) { return !std::strcmp(k.id, id); });
  Kestrune::Diagnostics::Debugger::Assert(it != kKinds.end(),
                                          std::string("DailyQuestKind : unknown kind ") + id);
  if (it != kKinds.end()) info_ = &*it;
}

// Reads the record anew on each call, so a reset or a new count shows at once. A missing record
// gives 0, which is below the goal of every row, so no kind is clear then.
int DailyQuestKind::Counter() const {
  const Data::GameDataRecord* record = Economy::GameRecord();
  return record ? record->*(info_->counter) : 0;
}

std::string DailyQuestKind::Title() const {
  if (info_->index != kClearKind) return info_->title;
  const Data::GameDataRecord* record = Economy::GameRecord();
  const int start = record ? record->Quest_DailyStartLevel : 0;
  // The goal is added to the level stored at the last refresh, not to the current level, so the
  // title stays fixed during the day. With start level 37 and Clear4Up (goal 4) it reads "Clear
  // Level 41 !".
  return fmt::format("Clear Level {} !", start + info_->goal);
}

// Clear kinds have an empty description in the table because their text depends on the start
// level, so they reuse the title.
std::string DailyQuestKind::Description() const {
  return info_->index == kClearKind ? Title() : std::string(info_->description);
}

// Both lists begin with coin, which keeps reward index 0 meaning coins in every tier, and hold
// three items after it for indexes 1 to 3.
std::string DailyQuestKind::RewardItemName() const {
  return info_->tier < kHardTier ? kEasyRewards : kHardRewards;
}

bool DailyQuestKind::IsClear() const { return Counter() >= info_->goal; }

// The cap keeps overshoot out of the text: 57 red pieces against a goal of 40 give "40/40". For
// index 11 a partial count is not shown, so one use against a goal of 2 gives "0/1".
std::string DailyQuestKind::GetProgress() const {
  if (info_->index == kOneLevelKind) return fmt::format("{}/1", IsClear() ? 1 : 0);
  return fmt::format("{}/{}", std::min(Counter(), info_->goal), info_->goal);
}

// One component class per kind, named like its `ID`.
#define PEBBLO_DAILY_QUEST_KIND(Name)        \
  class Name final : public DailyQuestKind { \
    RT_COMPONENT(Name)                       \
   public:                                   \
    Name() : DailyQuestKind(#Name) {}        \
  };                                         \
  RT_DESCRIBE(Name, DailyQuestKind) {}

namespace daily_quest_kinds {
// The macro turns the class name into the id string, so each name has to match a table id letter
// for letter. A mismatch compiles and only shows as the failed assertion when the component is
// constructed. The order of these lines doesn't matter to the lookup, which goes by id.
PEBBLO_DAILY_QUEST_KIND(Clear4Up)
PEBBLO_DAILY_QUEST_KIND(Clear6Up)
PEBBLO_DAILY_QUEST_KIND(Clear8Up)
PEBBLO_DAILY_QUEST_KIND(Red40pieces)
PEBBLO_DAILY_QUEST_KIND(Red80pieces)
PEBBLO_DAILY_QUEST_KIND(Red120pieces)
PEBBLO_DAILY_QUEST_KIND(Blue40pieces)
PEBBLO_DAILY_QUEST_KIND(Blue80pieces)
PEBBLO_DAILY_QUEST_KIND(Blue120pieces)
PEBBLO_DAILY_QUEST_KIND(Yellow40pieces)
PEBBLO_DAILY_QUEST_KIND(Yellow80pieces)
PEBBLO_DAILY_QUEST_KIND(Yellow120pieces)
PEBBLO_DAILY_QUEST_KIND(Linebreaker10)
PEBBLO_DAILY_QUEST_KIND(Linebreaker15)
PEBBLO_DAILY_QUEST_KIND(Linebreaker20)
PEBBLO_DAILY_QUEST_KIND(Bombbreaker10)
PEBBLO_DAILY_QUEST_KIND(Bombbreaker15)
PEBBLO_DAILY_QUEST_KIND(Bombbreaker20)
PEBBLO_DAILY_QUEST_KIND(Rainbowbreaker5)
PEBBLO_DAILY_QUEST_KIND(Rainbowbreaker10)
PEBBLO_DAILY_QUEST_KIND(Rainbowbreaker15)
PEBBLO_DAILY_QUEST_KIND(XBreaker10)
PEBBLO_DAILY_QUEST_KIND(XBreaker15)
PEBBLO_DAILY_QUEST_KIND(XBreaker20)
PEBBLO_DAILY_QUEST_KIND(Darter10)
PEBBLO_DAILY_QUEST_KIND(Darter15)
PEBBLO_DAILY_QUEST_KIND(Darter20)
PEBBLO_DAILY_QUEST_KIND(Boostergauge10)
PEBBLO_DAILY_QUEST_KIND(Boostergauge15)
PEBBLO_DAILY_QUEST_KIND(Boostergauge20)
PEBBLO_DAILY_QUEST_KIND(Consecutivelevel2)
PEBBLO_DAILY_QUEST_KIND(Consecutivelevel3)
PEBBLO_DAILY_QUEST_KIND(Consecutivelevel4)
PEBBLO_DAILY_QUEST_KIND(Boosterlevel2)
PEBBLO_DAILY_QUEST_KIND(Boosterlevel3)
PEBBLO_DAILY_QUEST_KIND(Boosterlevel4)
}  // namespace daily_quest_kinds

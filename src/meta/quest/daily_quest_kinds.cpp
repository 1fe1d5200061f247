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

// `Consecutivelevel3` and `Consecutivelevel4` need four and five wins, and say so.
constexpr std::array<DailyQuestKindInfo, 36> kKinds{{
    {"Clear4Up", 0, 0, &R::Quest_DailyClearLevel, 4, "", "", kStar},
    {"Clear6Up", 0, 1, &R::Quest_DailyClearLevel, 8, "", "", kStar},
    {"Clear8Up", 0, 2, &R::Quest_DailyClearLevel, 10, "", "", kStar},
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
    {"Linebreaker10", 4, 0, &R::Quest_UseLineBreakerCount, 10, kLine, "Use 10 Linebreaker!", "h_blue"},
    {"Linebreaker15", 4, 1, &R::Quest_UseLineBreakerCount, 20, kLine, "Use 20 Linebreaker!", "h_red"},
    {"Linebreaker20", 4, 2, &R::Quest_UseLineBreakerCount, 50, kLine, "Use 50 Linebreaker!", "h_orange"},
    {"Bombbreaker10", 5, 0, &R::Quest_UseBombBreakerCount, 10, kBomb, "Use 10 Bombbreaker!", "bomb_blue"},
    {"Bombbreaker15", 5, 1, &R::Quest_UseBombBreakerCount, 20, kBomb, "Use 20 Bombbreaker!", "bomb_red"},
    {"Bombbreaker20", 5, 2, &R::Quest_UseBombBreakerCount, 50, kBomb, "Use 50 Bombbreaker!", "bomb_orange"},
    {"Rainbowbreaker5", 6, 0, &R::Quest_UseRainbowBreakerCount, 5, kRainbow, "Use 5 Rainbowbreaker!",
     "block_rainbow"},
    {"Rainbowbreaker10", 6, 1, &R::Quest_UseRainbowBreakerCount, 15, kRainbow, "Use 15 Rainbowbreaker!",
     "block_rainbow"},
    {"Rainbowbreaker15", 6, 2, &R::Quest_UseRainbowBreakerCount, 40, kRainbow, "Use 40 Rainbowbreaker!",
     "block_rainbow"},
    {"XBreaker10", 7, 0, &R::Quest_UseXBreakerCount, 10, kX, "Use 10 X breaker!", "x_blue"},
    {"XBreaker15", 7, 1, &R::Quest_UseXBreakerCount, 20, kX, "Use 20 X breaker!", "x_red"},
    {"XBreaker20", 7, 2, &R::Quest_UseXBreakerCount, 50, kX, "Use 50 X breaker!", "x_orange"},
    {"Darter10", 8, 0, &R::Quest_UseDarterCount, 10, kDarter, "Use 10 darters!", "twotwo_blue"},
    {"Darter15", 8, 1, &R::Quest_UseDarterCount, 20, kDarter, "Use 20 darters!", "twotwo_red"},
    {"Darter20", 8, 2, &R::Quest_UseDarterCount, 50, kDarter, "Use 50 darters!", "twotwo_orange"},
    {"Boostergauge10", 9, 0, &R::Quest_UseBoostergaugeCount, 10, kGauge, "Use 10 Boostergauge!",
     "bubble_blue"},
    {"Boostergauge15", 9, 1, &R::Quest_UseBoostergaugeCount, 20, kGauge, "Use 20 Boostergauge!",
     "bubble_yellow"},
    {"Boostergauge20", 9, 2, &R::Quest_UseBoostergaugeCount, 50, kGauge, "Use 50 Boostergauge!",
     "bubble_red"},
    {"Consecutivelevel2", 10, 0, &R::Quest_ConsecutiveClearCount, 2, kWins, "Win two consecutive levels!",
     kStar},
    {"Consecutivelevel3", 10, 1, &R::Quest_ConsecutiveClearCount, 4, kWins, "Win four consecutive levels!",
     kStar},
    {"Consecutivelevel4", 10, 2, &R::Quest_ConsecutiveClearCount, 5, kWins, "Win five consecutive levels!",
     kStar},
    {"Boosterlevel2", 11, 0, &R::Quest_UseBoostergaugeCount_Singular, 2, kBooster,
     "Use 2 Booster gauge in a singular level!", "bubble_blue"},
    {"Boosterlevel3", 11, 1, &R::Quest_UseBoostergaugeCount_Singular, 3, kBooster,
     "Use 3 Booster gauge in a singular level!", "bubble_yellow"},
    {"Boosterlevel4", 11, 2, &R::Quest_UseBoostergaugeCount_Singular, 2, kBooster,
     "Use 4 Booster gauge in a singular level!", "bubble_red"},
}};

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

std::span<const DailyQuestKindInfo> DailyQuestKinds() { return kKinds; }

RT_DESCRIBE(DailyQuestKind, DailyQuest) {}

DailyQuestKind::DailyQuestKind(const char* id) : info_(&kKinds.front()) {
  auto it = std::find_if(kKinds.begin(), kKinds.end(),
                         [id](const DailyQuestKindInfo& k) { return !std::strcmp(k.id, id); });
  Kestrune::Diagnostics::Debugger::Assert(it != kKinds.end(),
                                          std::string("DailyQuestKind : unknown kind ") + id);
  if (it != kKinds.end()) info_ = &*it;
}

int DailyQuestKind::Counter() const {
  const Data::GameDataRecord* record = Economy::GameRecord();
  return record ? record->*(info_->counter) : 0;
}

std::string DailyQuestKind::Title() const {
  if (info_->index != kClearKind) return info_->title;
  const Data::GameDataRecord* record = Economy::GameRecord();
  const int start = record ? record->Quest_DailyStartLevel : 0;
  return fmt::format("Clear Level {} !", start + info_->goal);
}

std::string DailyQuestKind::Description() const {
  return info_->index == kClearKind ? Title() : std::string(info_->description);
}

std::string DailyQuestKind::RewardItemName() const {
  return info_->tier < kHardTier ? kEasyRewards : kHardRewards;
}

bool DailyQuestKind::IsClear() const { return Counter() >= info_->goal; }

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

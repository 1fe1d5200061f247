/*
 * Chooses the day's three quests, one per tier, and restarts them once the stored refresh time has
 * passed. `RefreshDailyQuest` drives this: `CanRefresh` decides, `InitQuestData` resets the
 * counters, draws new kinds and empties the list, and `UpdateDailyQuest` fills the list again from
 * the quest manager's components. The kinds and the refresh time live in the game record, so they
 * outlast a run, while the chosen references live in the singleton. Separately, a task started in
 * `Start` updates the countdown every second, and quitting may register a reminder alarm.
 */
#include "meta/quest/daily_quest_manager.h"

#include <algorithm>
#include <string>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/tln_alarm.h"
#include "meta/quest/daily_quest.h"
#include "meta/quest/quest_boss.h"
#include "meta/quest/quest_manager.h"
#include "runtime/core/describe.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

using Debugger = Kestrune::Diagnostics::Debugger;
using Kestrune::Quest::STATE;
namespace chr = std::chrono;

RT_DESCRIBE(DailyQuestManager, rt::Component) {}

namespace {

// Number of elements in a stored refresh time: year, month, day and hour, in that order.
constexpr int kQuestDays = 4;
constexpr int kRewardedForReminder = 2;

struct LocalParts {
  int year, month, day, hour;
};

chr::system_clock::time_point Now() { return rt::Clocks::LocalNow().Wall(); }

// Takes a time already shifted to local. Flooring to the day leaves a remainder from 0 up to 24
// hours, so the hour is always 0 to 23.
LocalParts PartsOf(chr::system_clock::time_point wall) {
  const auto day = chr::floor<chr::days>(wall);
  const chr::year_month_day date{day};
  const auto hour = chr::duration_cast<chr::hours>(wall - day).count();
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(hour)};
}

std::string Parts(int y, int m, int d, int h) {
  return std::to_string(y) + " / " + std::to_string(m) + " /" + std::to_string(d) + " / " + std::to_string(h);
}

/// Today's kinds as stored: three kind numbers from 0 to 11, or nothing.
bool ReadableKinds(const std::optional<std::vector<std::int32_t>>& kinds) {
  // The size is checked first because `UpdateDailyQuest` indexes one kind per tier.
  if (!kinds || kinds->size() != static_cast<size_t>(DailyQuestManager::NDQ)) return false;
  return std::all_of(kinds->begin(), kinds->end(),
                     [](std::int32_t k) { return k >= 0 && k < DailyQuestManager::typeCount; });
}

/// The next refresh as stored: a real date and an hour of the day, or nothing.
bool ReadableRefreshTime(const std::optional<std::vector<std::int32_t>>& at) {
  if (!at || at->size() != static_cast<size_t>(kQuestDays)) return false;
  const chr::year_month_day date{chr::year((*at)[0]), chr::month(static_cast<unsigned>((*at)[1])),
                                 chr::day(static_cast<unsigned>((*at)[2]))};
  // `ok` rejects dates such as 30 February. The signed tests on month and day are needed besides
  // it, as a negative number converted to unsigned could pass for a valid one.
  return (*at)[1] >= 1 && (*at)[2] >= 1 && date.ok() && (*at)[3] >= 0 && (*at)[3] < 24;
}

std::vector<std::int32_t> ToRecord(const std::vector<int>& values) { return {values.begin(), values.end()}; }

}  // namespace

// Returns a fresh list without references that no longer resolve, so it can be shorter than three.
// Without an instance it is empty, and the counts below become 0.
std::vector<DailyQuest*> DailyQuestManager::DailyQuests() {
  std::vector<DailyQuest*> out;
  if (DailyQuestManager* self = Instance())
    for (const rt::Ref<DailyQuest>& q : self->dailyQuests_)
      if (DailyQuest* quest = q.Get()) out.push_back(quest);
  return out;
}

int DailyQuestManager::AchievedCount() {
  const std::vector<DailyQuest*> today = DailyQuests();
  return static_cast<int>(
      std::count_if(today.begin(), today.end(), [](DailyQuest* q) { return q->State() == STATE::ACHIEVED; }));
}

int DailyQuestManager::RewardedCount() {
  const std::vector<DailyQuest*> today = DailyQuests();
  return static_cast<int>(
      std::count_if(today.begin(), today.end(), [](DailyQuest* q) { return q->State() == STATE::REWARDED; }));
}

chr::seconds DailyQuestManager::RemainTime() {
  DailyQuestManager* self = Instance();
  return self ? self->remainTime_ : chr::seconds{0};
}

// The reset has to come first: it empties the list, and `UpdateDailyQuest` does nothing while the
// list still holds a live quest.
void DailyQuestManager::RefreshDailyQuest() {
  if (CanRefresh()) {
    Debugger::Log("refresh!!! Quest~");
    InitQuestData();
  }
  UpdateDailyQuest();
}

// Asking has a side effect: every achieved quest not yet announced is marked as seen. The loop
// runs to the end, so one popup covers them all and a second call returns false until another
// quest is achieved.
bool DailyQuestManager::CanShowDailyPopup() {
  bool show = false;
  for (DailyQuest* q : DailyQuests()) {
    if (q->State() != STATE::ACHIEVED || q->SeenPopup() != DailyQuest::SEENPOPUP::NONE) continue;
    q->SetSeenPopup(DailyQuest::SEENPOPUP::SEEN);
    show = true;
  }
  return show;
}

bool DailyQuestManager::CanRefresh() {
  Debugger::Log("current Level : " + std::to_string(DirectorStatics::currentPlayedLevelIndex));
  // Up to this level each call restarts the quests, whatever the stored time says.
  if (DirectorStatics::currentPlayedLevelIndex <= kEveryEntryLevel) return true;
  Data::GameDataRecord* record = Economy::GameRecord();
  if (!record) return true;
  // An absent or malformed time is replaced and counts as due, so the element reads below always
  // have four valid values.
  if (!ReadableRefreshTime(record->Quest_nextRefreshTime)) {
    const std::array<int, 4> next = GetNextRefreshTime();
    record->Quest_nextRefreshTime = ToRecord({next.begin(), next.end()});
    Economy::SaveGameRecord();
    return true;
  }
  const LocalParts now = PartsOf(Now());
  const std::vector<std::int32_t>& at = *record->Quest_nextRefreshTime;
  Debugger::Log("crt: " + Parts(now.year, now.month, now.day, now.hour));
  Debugger::Log("nrt: " + Parts(at[0], at[1], at[2], at[3]));
  // The first differing part decides: 2 May against a stored 30 April is due because the month is
  // larger, and the days are not compared.
  for (auto [mine, stored] : {std::pair{now.year, at[0]}, {now.month, at[1]}, {now.day, at[2]}}) {
    if (mine < stored) return false;
    if (mine > stored) return true;
  }
  return now.hour >= at[3];
}

// From the refresh hour on, the next refresh is tomorrow, otherwise today. `CanRefresh` also
// counts the refresh hour itself as due, so a refresh within that hour moves the stored time on
// and is not repeated. Adding a day in calendar time carries over month ends: 31 January becomes 1
// February.
std::array<int, 4> DailyQuestManager::GetNextRefreshTime() {
  const chr::system_clock::time_point now = Now();
  auto day = chr::floor<chr::days>(now);
  if (PartsOf(now).hour >= kRefreshHour) day += chr::days{1};
  const LocalParts at = PartsOf(day);
  return {at.year, at.month, at.day, kRefreshHour};
}

// Shuffles the whole range, both ends included, and keeps the first `n`, so the numbers are
// distinct. A negative `n` gives none, and one beyond the range gives the whole range.
std::vector<int> DailyQuestManager::GetDiffRandomNum(int from, int to, int n) {
  if (to < from) std::swap(from, to);
  std::vector<int> all;
  for (int i = from; i <= to; ++i) all.push_back(i);
  ShuffleArray(all);
  all.resize(std::min<size_t>(all.size(), static_cast<size_t>(std::max(n, 0))));
  return all;
}

void DailyQuestManager::InitQuestData() {
  if (DailyQuestManager* self = Instance()) self->dailyQuests_.clear();
  if (Data::GameDataRecord* record = Economy::GameRecord()) {
    // Base of the clear kinds' titles, stored together with the zeroed clear counter so that both
    // start from the same moment.
    record->Quest_DailyStartLevel = DirectorStatics::currentPlayedLevelIndex;
    record->Quest_DailyClearLevel = 0;
    for (std::int32_t Data::GameDataRecord::* counter :
         {&Data::GameDataRecord::Quest_RedPieceCount, &Data::GameDataRecord::Quest_BluePieceCount,
          &Data::GameDataRecord::Quest_YellowPieceCount, &Data::GameDataRecord::Quest_UseLineBreakerCount,
          &Data::GameDataRecord::Quest_UseBombBreakerCount,
          &Data::GameDataRecord::Quest_UseRainbowBreakerCount, &Data::GameDataRecord::Quest_UseXBreakerCount,
          &Data::GameDataRecord::Quest_UseDarterCount, &Data::GameDataRecord::Quest_UseBoostergaugeCount,
          &Data::GameDataRecord::Quest_ConsecutiveClearCount,
          &Data::GameDataRecord::Quest_UseBoostergaugeCount_Singular})
      record->*counter = 0;
    record->Quest_todayQuestIdxes = ToRecord(GetDiffRandomNum(0, typeCount - 1, NDQ));
    const std::array<int, 4> next = GetNextRefreshTime();
    record->Quest_nextRefreshTime = ToRecord({next.begin(), next.end()});
    Economy::SaveGameRecord();
  }
  // All the kinds restart, not only today's.
  for (Kestrune::Quest::Quest* quest : Kestrune::Quest::QuestManager::Quests())
    if (auto* daily = dynamic_cast<DailyQuest*>(quest)) daily->SetState(STATE::TRACKING);
  rt::Prefs::Get().SetInt(QuestBoss::Key, 0);
  rt::Prefs::Commit();
}

void DailyQuestManager::UpdateDailyQuest() {
  DailyQuestManager* self = Instance();
  // A live list is kept, because rebuilding it would redraw the rewards of quests already on show.
  if (!self || !DailyQuests().empty()) return;
  std::array<std::vector<DailyQuest*>, NDQ> tiers;
  for (Kestrune::Quest::Quest* quest : Kestrune::Quest::QuestManager::Quests()) {
    auto* daily = dynamic_cast<DailyQuest*>(quest);
    Debugger::Assert(daily != nullptr,
                     "DailyQuestManager.UpdateDailyQuest : " + quest->ID() + " is no daily quest");
    if (!daily) continue;
    // Tiers 0 and 1 as they are; any other group is the hard tier.
    const int group = daily->GroupIndex();
    tiers[group == 0 || group == 1 ? static_cast<size_t>(group) : NDQ - 1].push_back(daily);
  }
  Data::GameDataRecord* record = Economy::GameRecord();
  std::vector<std::int32_t> kinds;
  if (record) {
    // Unreadable kinds are redrawn and saved, so the next run finds the same three. Without a
    // record the draw lasts only as long as the list.
    if (!ReadableKinds(record->Quest_todayQuestIdxes)) {
      record->Quest_todayQuestIdxes = ToRecord(GetDiffRandomNum(0, typeCount - 1, NDQ));
      Economy::SaveGameRecord();
    }
    kinds = *record->Quest_todayQuestIdxes;
  } else {
    kinds = ToRecord(GetDiffRandomNum(0, typeCount - 1, NDQ));
  }
  self->dailyQuests_.clear();
  for (size_t t = 0; t < tiers.size(); ++t) {
    // Each tier takes its own entry: kinds {4, 0, 11} give Linebreaker10, Clear6Up and
    // Boosterlevel4.
    const int kind = kinds[t];
    auto found =
        std::find_if(tiers[t].begin(), tiers[t].end(), [kind](DailyQuest* q) { return q->Index() == kind; });
    Debugger::Assert(found != tiers[t].end(), "DailyQuestManager.UpdateDailyQuest : tier " +
                                                  std::to_string(t) + " has no kind " + std::to_string(kind));
    if (found == tiers[t].end()) continue;
    self->dailyQuests_.emplace_back(&RefreshQuestSetting(**found));
  }
}

DailyQuest& DailyQuestManager::RefreshQuestSetting(DailyQuest& quest) {
  quest.UpdateRandomCurRewardIndex();
  return quest;
}

chr::seconds DailyQuestManager::RemainFrom(chr::system_clock::time_point now) {
  const auto next = chr::floor<chr::days>(now) + chr::days{1} + chr::hours{kRefreshHour};
  const auto left = chr::duration_cast<chr::seconds>(next - now);
  // Before the refresh hour, tomorrow's refresh is over a day away and the remainder leaves
  // today's: one hour before it, 25 hours become 1. At the exact refresh time the result is 0.
  return left % chr::days{1};
}

void DailyQuestManager::Start() {
  TLNAlarm::UnregisterDailyQuestAlarm();
  StartTask(CoCheckRefreshTime());
}

rt::Task DailyQuestManager::CoCheckRefreshTime() {
  constexpr double kTick = 1.0;
  while (true) {
    remainTime_ = RemainFrom(Now());
    co_await rt::Seconds(kTick);
  }
}

// Exactly two rewarded quests register the alarm, so a finished day of three does not. The next
// `Start` unregisters it.
void DailyQuestManager::OnQuit() {
  if (RewardedCount() == kRewardedForReminder && TLNAlarm::HasReceiveNotification())
    TLNAlarm::RegisterDailyQuestAlarm();
  SingletonComponent<DailyQuestManager>::OnQuit();
}

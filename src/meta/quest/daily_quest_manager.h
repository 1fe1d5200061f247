#pragma once
/// `DailyQuestManager`: the day's three daily quests, one of each tier (easy, medium, hard) and of
/// three different goals out of twelve, drawn anew at 08:00 local time and counted from what the
/// player does in levels (the game record's daily-quest members).
///
/// It lives on the quest manager's object for the whole run. The world overlay's quest page has it
/// refresh the day's quests on every entry; the lobby asks whether an achieved quest waits to be
/// announced. The day's set changes only in `RefreshDailyQuest`: the countdown reaching zero
/// refreshes nothing by itself. Below level index 21 every refresh draws anew.
///
/// Stored values that cannot be right (today's kinds not three numbers from 0 to 11, a refresh time
/// that is not a date and an hour) read as absent: the kinds are drawn again, the refresh is due.
#include <array>
#include <chrono>
#include <utility>
#include <vector>

#include "app/singleton.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/services/random.h"

class DailyQuest;

class DailyQuestManager : public SingletonComponent<DailyQuestManager> {
  RT_COMPONENT(DailyQuestManager)
 public:
  /// Quests a day, and goals per tier.
  static constexpr int NDQ = 3;
  static constexpr int typeCount = 12;
  static constexpr int kRefreshHour = 8;
  /// Up to this level index every refresh test answers true.
  static constexpr int kEveryEntryLevel = 20;

  /// Today's quests in tier order; empty until the first fill of the run.
  static std::vector<DailyQuest*> DailyQuests();
  /// How many of today's quests are stored ACHIEVED / REWARDED.
  static int AchievedCount();
  static int RewardedCount();
  /// The time to the next 08:00, hours, minutes and seconds only; renewed every second.
  static std::chrono::seconds RemainTime();

  /// Draws a new day when the refresh is due (`CanRefresh`), then fills today's list.
  static void RefreshDailyQuest();
  /// True when one of today's quests is stored ACHIEVED and was not announced yet in this run;
  /// marks every such quest announced.
  static bool CanShowDailyPopup();

  /// At level index 20 or below always; with no stored refresh time, after storing the next one;
  /// otherwise once the local date and hour have reached the stored ones.
  static bool CanRefresh();
  /// (year, month, day, 8) of the next 08:00 local time.
  static std::array<int, 4> GetNextRefreshTime();
  /// `n` different numbers from `from` to `to` (swapped when `to` < `from`), in shuffled order.
  static std::vector<int> GetDiffRandomNum(int from, int to, int n);
  /// Shuffles in place, swapping each element from the last down with one strictly before it, so
  /// that no element stays where it was; answers the same array.
  template <class T>
  static std::vector<T>& ShuffleArray(std::vector<T>& array) {
    for (size_t i = array.size(); i-- > 1;) std::swap(array[i], array[Draw(0, static_cast<int>(i))]);
    return array;
  }
  /// The new day: the record's counters zeroed and its start level, kinds and next refresh set and
  /// saved; every registered daily quest back to TRACKING; the quest chest back to 0.
  static void InitQuestData();
  /// Fills today's list once per run and after each new day: the stored kinds (drawn when absent),
  /// each with a freshly drawn reward.
  static void UpdateDailyQuest();
  /// Draws the quest's reward anew and answers it.
  static DailyQuest& RefreshQuestSetting(DailyQuest& quest);
  /// From local wall time `now`: the time to the next 08:00 without whole days.
  static std::chrono::seconds RemainFrom(std::chrono::system_clock::time_point now);

 protected:
  /// Cancels the pending daily-quest reminder and starts the countdown.
  void Start() override;
  /// With exactly two of today's quests claimed and notifications on, schedules the reminder.
  void OnQuit() override;

 private:
  static int Draw(int min, int maxExclusive) { return rt::Random::Rules().Range(min, maxExclusive); }
  rt::Task CoCheckRefreshTime();

  std::vector<rt::Ref<DailyQuest>> dailyQuests_;
  std::chrono::seconds remainTime_{0};
};

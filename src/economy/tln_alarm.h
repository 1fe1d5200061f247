#pragma once
/// `TLNAlarm`: which local notifications the device shows while the game is closed, when, and
/// with which text and picture: reminders 1, 3, 7, 14, 21 and 28 days after the last start, a
/// notice that lives are back, an evening daily-quest reminder and a notice that the next free spin
/// is ready. Every notification has the title "Pebblo Match" and a message drawn from its kind's
/// table; each kind has one key, and registering a kind first cancels what its key held.
///
/// Scheduling goes through the local alarms (`AlarmAndroidExt`, `Kestrune::Alarm`), which drop a
/// moment that is not in the future. The only state of its own is the player's switch, the
/// preference "ReceiveNotification" (1, or absent, means on).
#include <array>
#include <string>
#include <string_view>

#include "runtime/services/clock.h"

class TLNAlarm {
 public:
  static constexpr std::string_view kSwitchKey = "ReceiveNotification";
  static constexpr std::string_view kSpinDateKey = "dailyRewardDate";
  static constexpr std::array<std::string_view, 6> kDailyKeys = {
      "DailyAlarm1", "DailyAlarm3", "DailyAlarm7", "DailyAlarm14", "DailyAlarm21", "DailyAlarm28"};
  static constexpr std::array<int, 6> kDailyDays = {1, 3, 7, 14, 21, 28};
  static constexpr std::string_view kHeartKey = "HeartAlarm1";
  static constexpr std::string_view kQuestKey = "DailyQuestAlarm1";
  static constexpr std::string_view kSpinnerKey = "SpinnerAlarm1";

  static const std::string title;
  static const std::array<std::string, 18> DAILY_MESSAGES;
  static const std::array<std::string, 6> SPINNER_MESSAGES;
  static const std::array<std::string, 2> QUEST_MESSAGES;
  static const std::array<std::string, 2> HEART_MESSAGES;

  static bool HasReceiveNotification();
  /// Stores the switch (1 or 0).
  static void SetHasReceiveNotification(bool on);

  /// The same as `RegisterDaily`.
  static void Register();
  /// Cancels the six reminders and schedules them anew from today: tomorrow at noon moved by up to
  /// 14 minutes either way, then midnight of the days 3, 7, 14, 21 and 28 after today.
  static void RegisterDaily();
  static void UnregisterDaily();
  /// With one life, at the moment lives will be full; with none, when the next life arrives; with
  /// two or more, nothing. Logs "HeartAlarm notiTime : " and the moment.
  static void RegisterHeartAlarm();
  static void UnregisterHeartAlarm();
  /// Today at 19:00 moved by up to 14 minutes either way.
  static void RegisterDailyQuestAlarm();
  static void UnregisterDailyQuestAlarm();
  /// At the stored moment of the next free spin ("dailyRewardDate", local "yyyy/MM/dd HH:mm:ss")
  /// when it lies ahead; an unreadable one schedules nothing.
  static void RegisterSpinner();
  static void UnregisterSpinner();
  /// Cancels the reminders and the spin notice, then every pending notification of the game.
  static void UnregisterAll();
  /// Schedules one notification; `isSoundEnabled` is not passed on.
  static void RegisterSingular(std::string_view key, std::string_view title, std::string_view message,
                               const rt::LocalDateTime& alarmTime, std::string_view pictureName,
                               bool isSoundEnabled);
};

#pragma once
/// Local alarms: the device notifications the game schedules for later (lives refilled, daily
/// reminders).
///
/// A caller names each notification by a key of its own ("HeartAlarm1"). The registry turns the key
/// into a small request code, the lowest one no pending entry holds, and keeps the pending entries
/// under the preference "Alarm" (a JSON array) so that they survive restarts; the code of each key
/// is kept under "KX_ALARM_" + key. Registration goes through `AlarmAndroidExt`, cancellation
/// through `Kestrune::Alarm`; both reach the device's scheduler (`Native::LocalNotification`).
///
/// An entry whose moment has passed stays pending, with its code, until it is cancelled. A stored
/// list that cannot be read is logged as an error and the registry starts empty.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

class AlarmAndroidExt;

namespace Kestrune {

class Alarm {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  /// One pending notification.
  struct Entry {
    /// The request code, unique among the pending entries, 0 or more.
    int index = 0;
    std::string title;
    std::string msg;
    /// When it fires.
    TimePoint date{};

    bool operator==(const Entry&) const = default;
  };

  static constexpr std::string_view PREFIX = "KX_ALARM_";
  static constexpr std::string_view kStoreKey = "Alarm";

  /// Cancels the notification registered under `key` and forgets the key; nothing when the key
  /// was never registered.
  static void Unregister(std::string_view key);
  /// Cancels every pending notification and forgets every key.
  static void AllUnregister();
  /// Cancels and forgets the pending entries with request code `index`.
  static void UnregisterInternal(int index);
  /// The pending entries whose request code is `index`.
  static std::vector<Entry> GetUnregisterEntrys(int index);

  /// The pending entries, loaded from the store at first use.
  static const std::vector<Entry>& Entries();
  /// Forgets what was loaded, so that the next use reads the store again (a test's fresh game).
  static void Reset();

 private:
  friend class ::AlarmAndroidExt;
  static std::vector<Entry>& List();
  static void Store();
};

/// The device alarm backend: cancels entries through the device's scheduler and logs how many
/// cancellations failed.
class AlarmAndroid {
 public:
  static void Unregister(const std::vector<Alarm::Entry>& entries, int index);
  static void AllUnregister(const std::vector<Alarm::Entry>& entries);
};

/// The off-device alarm backend: it schedules nothing and only writes its log lines.
class AlarmDummy {
 public:
  static void Init() {}
  static void Register();
  static void Unregister();
  static void AllUnregister();
};

}  // namespace Kestrune

/// Registration of local alarms.
class AlarmAndroidExt {
 public:
  using TimePoint = Kestrune::Alarm::TimePoint;
  static constexpr std::string_view PREFIX = "KX_ALARM_";

  /// Schedules the notification under `key` for the moment `alarmTime`, replacing what the key held.
  /// A moment that is not in the future schedules nothing (an earlier notification stays).
  static void Register(std::string_view key, std::string_view title, std::string_view message,
                       TimePoint alarmTime, std::string_view pictureName);
  /// Schedules the notification under `key` `intervalHours` from now, replacing what the key held,
  /// and saves the store.
  static void Register(std::string_view key, std::string_view title, std::string_view message,
                       double intervalHours, std::string_view pictureName);
  /// Adds a pending entry at `date` and schedules it; answers its request code. An empty title or
  /// message is a failed assertion, and the entry is registered all the same.
  static int RegisterInternal(std::string_view title, std::string_view message, TimePoint date,
                              std::string_view pictureName, bool isBgPicture);
  /// The device call that schedules a notification; its answer is only logged.
  static void RegisterBigPictureStyle(std::string_view title, std::string_view message, TimePoint date,
                                      std::string_view pictureName, int requestCode, bool isSoundEnabled,
                                      bool isBgPicture);
};

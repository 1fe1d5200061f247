#pragma once
/// `Kestrune::Profile`: the record of this player and this device in the preference store.
///
/// It keeps the user level the control centre assigns (a set of test, logging and ad switches),
/// the device's stable ids (a generated UUID and the advertising id, fixed at their first read),
/// the install time and version, the version change since the last run, the session clocks and
/// counters the analytics report, and the last 120 frame-rate samples.
///
/// The install time is stored in UTC as "yyyy-MM-dd HH:mm:ss GMT", URL-escaped, and read back as
/// UTC, so `InstallTimeStr` is the same text in every run and every time zone. A stored text that
/// cannot be read is logged and replaced by the time now.
///
/// A level given for one run (`--user-level`) holds for that run only: it is never stored, and a
/// later `SetUserLv` (the server's answer, or the EU reset) is stored but does not replace it.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class Object;
}

namespace Kestrune {

class Profile {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr int DEFAULT_USER_LV = 1024;
  static constexpr int SUPERUSER = 1 << 30;
  static constexpr int LOG_LOCAL = 1 << 29;
  static constexpr int LOG_REMOTE = 1 << 28;
  static constexpr int ENABLE_CHEAT = 1 << 27;
  static constexpr int AD_TEST = 1 << 26;
  static constexpr int DUMMY_AD = 1 << 24;
  static constexpr int ECHO_INPUT = 1 << 23;
  static constexpr int BIG_MOUTH = 1 << 22;
  static constexpr int AD_FREQ = 0xF00;
  static constexpr int F_QUARTER = 1, F_HALF = 2, F_ONE = 4, F_TWO = 8, F_THREE = 12;
  static constexpr std::size_t kMaxFpsSamples = 120;
  static constexpr std::string_view kUserLvKey = "Profile.userLv";
  static constexpr std::string_view kAutomationServerName = "AutomationServer";

  /// The version check, then both session clocks restart.
  static void Init();

  /// Stores a new user level; a level of 0 or less is logged as an error and 1024 is used. With the
  /// ad-test bit it makes the automation server object once (clearing the bit later leaves it).
  static void SetUserLv(int lv);
  /// Sets the level for this run alone, with the effects of `SetUserLv`, storing nothing.
  static void SetRunUserLv(std::optional<int> lv);
  static int UserLv();
  static bool IsSuperUser();
  static bool IsLogLocal();
  static bool IsLogRemote();
  static bool IsEnableCheat();
  static bool IsAdTest();
  static bool IsDummyAD();
  static bool IsEchoInput();
  static bool IsBigMouth();
  /// The ad-frequency field in quarters: 4 gives 1.0.
  static float AdFrequency();
  static float GetFloat4Bit(int iv);

  /// The device UUID: a GUID text + "_GUID", made and stored at the first read.
  static const std::string& UUID();
  /// The advertising id as first obtained on this device (a GUID text + "_GUID" when the device
  /// gave none); the UUID when even that is empty.
  static const std::string& ADID();

  static const std::string& InstallVersion();
  static void SetInstallVersion(std::string version);
  /// Compares the last run's version with this one; a change is logged and broadcast as
  /// "OnAppVersionChanged" with {old, current}.
  static void CheckCurrentVersion();
  static bool IsVersionChanged();
  static const std::string& OldVersion();
  static const std::string& CurrentVersion();

  static TimePoint InstallTime();
  static void SetInstallTime(TimePoint t);
  /// The install time as stored under "InstallTime".
  static std::string InstallTimeStr();

  /// "ZEPTA.LastStage", "initial" when absent; the write stores both stage keys.
  static std::string LastStageName();
  static void SetLastStageName(std::string_view name);

  static void UpdateSessionStartTime();
  static void UpdateExtraDailySessionTime();
  /// Seconds of game time since the session started.
  static float ElapseTime();
  /// Today's (UTC) play time, brought up to date with every read.
  static float DailySessionTime();
  /// Today's (UTC) session count; a new day starts at 0.
  static int DailySessionCount();
  static void SetDailySessionCount(int count);
  static float AccumSessionTime();
  static void SetAccumSessionTime(float seconds);
  static int AccumSessionCount();
  static void SetAccumSessionCount(int count);
  /// True when "UserStaticsReportTime" is absent, unreadable (logged) or past.
  static bool IsServerReportDate();
  /// Whole days from the install date (UTC) to now.
  static int16_t DaysAfterInstall();
  static float UsedMemory();
  /// The mean of the frame-rate samples; 0 before the first.
  static float FPS();
  static void UpdateFPSHistory(float fps);

  /// "SU(False) LL(False) LR(False) EC(False) AT(False) DA(False) EI(False) FQ(1)".
  static std::string ToString();

  /// What the profile asks of higher floors: adding the automation server's component to its
  /// object. Unset, the object is made without it.
  static std::function<void(rt::Object&)>& AddAutomationServer();
  /// Forgets everything cached, so that the next use reads the store again (a test's fresh game).
  static void Reset();
};

}  // namespace Kestrune

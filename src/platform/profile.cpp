/*
 * Caches the player's and device's values in one static State and reads or writes them through the
 * preference store. Nearly every access goes through S(), which at its first use puts the stored
 * user level in force; the switches are bits of that level. Ids, versions and the install time are
 * loaded when first asked for and then kept in memory. The session figures combine stored totals
 * with game time measured from two marks, which Init sets and which later calls move forward.
 */
#include "platform/profile.h"

#include <fmt/format.h>

#include "app/debugger.h"
#include "platform/guid.h"
#include "platform/native/android_ext.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/url_escape.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

namespace Kestrune {
namespace {

using Diagnostics::Debugger;
using rt::formats::DateFormat;
using rt::formats::FormatDate;

constexpr const char* kGuidSuffix = "_GUID";
constexpr const char* kInstallTimeKey = "InstallTime";
constexpr const char* kDailyDateKey = "DailySessionDate";
constexpr const char* kDailyTimeKey = "DailySessionTime";
constexpr const char* kDailyCountDateKey = "DailySessionCountDate";
constexpr const char* kDailyCountKey = "DailySessionCount";

struct State {
  bool initialised = false;
  int userLv = Profile::DEFAULT_USER_LV;
  // While this holds a value, SetUserLv only stores its level and leaves the one in force alone.
  std::optional<int> runUserLv;
  float sessionStartTime = 0;
  float extraDailySessionTime = 0;
  // An empty optional means not read yet in this run, which is different from an empty text.
  std::optional<std::string> uuid, adid, installVersion;
  std::optional<Profile::TimePoint> installTime;
  bool isVersionChanged = false;
  std::string oldVersion, currentVersion;
  std::deque<float> fpsHistory;
  std::function<void(rt::Object&)> addAutomationServer;
};

State& Raw() {
  static State s;
  return s;
}

rt::PrefStore& Prefs() { return rt::Prefs::Get(); }

void ApplyUserLv(int lv);

// The class comes to life at its first use with the stored level in force.
State& S() {
  State& s = Raw();
  // The flag is set before the level is applied, because applying it reads the switches, which
  // come back here through UserLv(); set afterwards, the calls would recurse without end. Going
  // through SetUserLv also writes the level back, so a stored 0 is replaced by 1024.
  if (!s.initialised) {
    s.initialised = true;
    Profile::SetUserLv(Prefs().GetInt(Profile::kUserLvKey, Profile::DEFAULT_USER_LV));
  }
  return s;
}

bool Bit(int mask) { return (Profile::UserLv() & mask) != 0; }

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

float GameNow() { return static_cast<float>(rt::time::Now()); }

std::string TodayUtc() { return FormatDate(rt::Clocks::UtcNow(), DateFormat::DashedDate); }

void ApplyUserLv(int lv) {
  State& s = Raw();
  // Set before the rest, since the switch tests and ToString below read the level from the state.
  // The log switch follows next, so the new level already decides about the log line after it.
  s.userLv = lv;
  Debugger::SetEnableLocalLog(Profile::IsLogLocal());
  Debugger::Log(fmt::format("Profile.SetUserLv: {}  {}", lv, Profile::ToString()));
  // The lookup by name keeps a second level change from making another server object.
  if (Profile::IsAdTest() && !rt::Engine::FindObject(Profile::kAutomationServerName)) {
    rt::Object* server = rt::Object::Create(std::string(Profile::kAutomationServerName));
    if (s.addAutomationServer) s.addAutomationServer(*server);
    server->KeepAcrossLoads();
  }
}

}  // namespace

// Stored preferences stay untouched. The run level and the automation server hook are dropped as
// well, so both have to be set again.
void Profile::Reset() { Raw() = {}; }

std::function<void(rt::Object&)>& Profile::AddAutomationServer() { return Raw().addAutomationServer; }

void Profile::Init() {
  CheckCurrentVersion();
  UpdateSessionStartTime();
  UpdateExtraDailySessionTime();
}

void Profile::SetUserLv(int lv) {
  // Marks the state as loaded, so the reads further down do not first bring in the stored level.
  Raw().initialised = true;
  if (lv <= 0) {
    Debugger::LogError(fmt::format("Profile.SetUserLv out of range set to default : {}", lv));
    lv = DEFAULT_USER_LV;
  }
  // Stored ahead of the run-level check, so a level that arrives during a run with its own level
  // takes effect at the next start.
  Prefs().SetInt(kUserLvKey, lv);
  if (Raw().runUserLv) {
    Debugger::Log(fmt::format("Profile.SetUserLv: {} stored; this run keeps {}", lv, *Raw().runUserLv));
    return;
  }
  ApplyUserLv(lv);
}

void Profile::SetRunUserLv(std::optional<int> lv) {
  S();
  if (lv && *lv <= 0) {
    Debugger::LogError(fmt::format("Profile.SetUserLv out of range set to default : {}", *lv));
    lv = DEFAULT_USER_LV;
  }
  Raw().runUserLv = lv;
  // Passing no value ends the run level and puts the stored one back in force.
  ApplyUserLv(lv ? *lv : Prefs().GetInt(kUserLvKey, DEFAULT_USER_LV));
}

int Profile::UserLv() { return S().userLv; }
bool Profile::IsSuperUser() { return Bit(SUPERUSER); }
bool Profile::IsLogLocal() { return Bit(LOG_LOCAL); }
bool Profile::IsLogRemote() { return Bit(LOG_REMOTE); }
bool Profile::IsEnableCheat() { return Bit(ENABLE_CHEAT); }
bool Profile::IsAdTest() { return Bit(AD_TEST); }
bool Profile::IsDummyAD() { return Bit(DUMMY_AD); }
bool Profile::IsEchoInput() { return Bit(ECHO_INPUT); }
bool Profile::IsBigMouth() { return Bit(BIG_MOUTH); }
// Takes bits 8 to 11 as a number from 0 to 15, so the result lies between 0 and 3.75. The default
// level 1024 is 0x400: shifted by 8 it gives 4, hence 1.0; 0x600 would give 1.5.
float Profile::AdFrequency() { return GetFloat4Bit((UserLv() >> 8) & 15); }
float Profile::GetFloat4Bit(int iv) { return static_cast<float>(iv) * 0.25f; }

std::string Profile::ToString() {
  return fmt::format("SU({}) LL({}) LR({}) EC({}) AT({}) DA({}) EI({}) FQ({})", TrueFalse(IsSuperUser()),
                     TrueFalse(IsLogLocal()), TrueFalse(IsLogRemote()), TrueFalse(IsEnableCheat()),
                     TrueFalse(IsAdTest()), TrueFalse(IsDummyAD()), TrueFalse(IsEchoInput()), AdFrequency());
}

const std::string& Profile::UUID() {
  State& s = S();
  if (!s.uuid) {
    if (Prefs().HasKey("UUID")) {
      s.uuid = Prefs().GetString("UUID");
    } else {
      s.uuid = NewGuid() + kGuidSuffix;
      Prefs().SetString("UUID", *s.uuid);
    }
  }
  return *s.uuid;
}

const std::string& Profile::ADID() {
  State& s = S();
  if (!s.adid) {
    if (Prefs().HasKey("DeviceUniqueId")) {
      s.adid = Prefs().GetString("DeviceUniqueId");
    } else {
      std::string id = Native::AndroidExt::AdvertiserIdentifier();
      // The platform call can answer with the word "empty", which is replaced by a generated id
      // before storing. An id of no characters is stored as it is and handled below.
      if (id == "empty") id = NewGuid() + kGuidSuffix;
      Prefs().SetString("DeviceUniqueId", id);
      s.adid = id;
    }
    // Only the cached copy takes the UUID; the stored id is not overwritten.
    if (s.adid->empty()) {
      Debugger::LogWarning("Profile.ADID not found using UUID");
      s.adid = UUID();
    }
  }
  return *s.adid;
}

const std::string& Profile::InstallVersion() {
  State& s = S();
  if (!s.installVersion) {
    if (Prefs().HasKey("InstallVersion"))
      s.installVersion = Prefs().GetString("InstallVersion");
    else
      SetInstallVersion(NativeInterface::GetBundleVersion());
  }
  return *s.installVersion;
}

void Profile::SetInstallVersion(std::string version) {
  Prefs().SetString("InstallVersion", version);
  S().installVersion = std::move(version);
}

void Profile::CheckCurrentVersion() {
  State& s = S();
  // With no version stored, the install version stands in. On a fresh install that is the bundle
  // version itself, so no change is reported.
  s.oldVersion = Prefs().HasKey("CurrentVersion") ? Prefs().GetString("CurrentVersion") : InstallVersion();
  s.currentVersion = NativeInterface::GetBundleVersion();
  if (s.oldVersion != s.currentVersion) {
    Debugger::Log("Profile.OnAppVersionChanged " + s.oldVersion + " => " + s.currentVersion);
    Platform::BroadcastMessage("OnAppVersionChanged",
                               std::vector<std::string>{s.oldVersion, s.currentVersion});
    s.isVersionChanged = true;
  }
  // Written only after the comparison, which needs the old text. A second call in the same run
  // finds equal versions, but the changed flag stays set.
  Prefs().SetString("CurrentVersion", s.currentVersion);
}

bool Profile::IsVersionChanged() { return S().isVersionChanged; }
const std::string& Profile::OldVersion() { return S().oldVersion; }
const std::string& Profile::CurrentVersion() { return S().currentVersion; }

Profile::TimePoint Profile::InstallTime() {
  State& s = S();
  if (s.installTime) return *s.installTime;
  std::string text = Prefs().GetString(kInstallTimeKey);
  if (!text.empty()) {
    std::optional<TimePoint> parsed;
    // Text that fails to unescape and text that fails to parse both leave the result empty and
    // share the error path below.
    if (auto plain = UnescapeURL(text)) parsed = rt::formats::ParseDate(*plain, DateFormat::GmtDateTime);
    if (parsed) {
      s.installTime = *parsed;
      return *parsed;
    }
    Debugger::LogError("Profile.InstallTime parse Error : " + text);
  }
  SetInstallTime(rt::Clocks::UtcNow());
  return *s.installTime;
}

void Profile::SetInstallTime(TimePoint t) {
  // The cache is cut to whole seconds because the stored text has no fractions: 10:15:30.7 becomes
  // 10:15:30, the same value a later run reads back. It must be filled before InstallTimeStr is
  // called below, which asks InstallTime for it; otherwise the two would call each other.
  S().installTime = std::chrono::floor<std::chrono::seconds>(t);
  Debugger::Log("Profile.InstallTime is set to " +
                FormatDate(t + rt::Clocks::UtcOffsetAt(t), DateFormat::GeneralDateTime));
  Prefs().SetString(kInstallTimeKey, InstallTimeStr());
}

std::string Profile::InstallTimeStr() {
  return EscapeURL(FormatDate(InstallTime(), DateFormat::GmtDateTime));
}

std::string Profile::LastStageName() { return Prefs().GetString("ZEPTA.LastStage", "initial"); }

void Profile::SetLastStageName(std::string_view name) {
  Prefs().SetString("ZEPTA.LastStage", name);
  Prefs().SetString("CloudAnalytics.LastStage", name);
}

void Profile::UpdateSessionStartTime() { S().sessionStartTime = GameNow(); }
void Profile::UpdateExtraDailySessionTime() { S().extraDailySessionTime = GameNow(); }
float Profile::ElapseTime() { return GameNow() - S().sessionStartTime; }

float Profile::DailySessionTime() {
  std::string today = TodayUtc();
  float value;
  if (Prefs().GetString(kDailyDateKey) == today) {
    // Adds only the time since the last mark. With 100 s stored, a mark at 50 and the game at 80,
    // the result is 130 and the mark moves to 80; a read at 90 then gives 140.
    value = Prefs().HasKey(kDailyTimeKey)
                ? Prefs().GetFloat(kDailyTimeKey) + (GameNow() - S().extraDailySessionTime)
                : ElapseTime();
  } else {
    Prefs().SetString(kDailyDateKey, today);
    value = ElapseTime();
  }
  Prefs().SetFloat(kDailyTimeKey, value);
  // Without this, the next read of a new day counts the same seconds again.
  UpdateExtraDailySessionTime();
  return value;
}

int Profile::DailySessionCount() {
  std::string today = TodayUtc();
  if (Prefs().GetString(kDailyCountDateKey) == today) return Prefs().GetInt(kDailyCountKey, 0);
  Prefs().SetString(kDailyCountDateKey, today);
  Prefs().SetInt(kDailyCountKey, 0);
  return 0;
}

// Writes the count without its date. DailySessionCount sets the date, so on a new day it must be
// called first, or its next call puts the count back to 0.
void Profile::SetDailySessionCount(int count) { Prefs().SetInt(kDailyCountKey, count); }

// Computes the sum without storing it. A caller that stores the result must also restart the
// session clock: with 100 stored and 20 elapsed it returns 120, and once 120 is stored the next
// read would give 140.
float Profile::AccumSessionTime() {
  return Prefs().HasKey("AccumSessionTime") ? Prefs().GetFloat("AccumSessionTime") + ElapseTime()
                                            : ElapseTime();
}

void Profile::SetAccumSessionTime(float seconds) { Prefs().SetFloat("AccumSessionTime", seconds); }
int Profile::AccumSessionCount() { return Prefs().GetInt("AccumSessionCount", 0); }
void Profile::SetAccumSessionCount(int count) { Prefs().SetInt("AccumSessionCount", count); }

bool Profile::IsServerReportDate() {
  if (!Prefs().HasKey("UserStaticsReportTime")) return true;
  std::string text = Prefs().GetString("UserStaticsReportTime");
  auto when = rt::formats::ParseDate(text, DateFormat::GeneralDateTime);
  if (!when) {
    Debugger::LogError("Profile.IsServerReportDate DateTime Parse error" + text +
                       ", error message : not a date and time in the form MM/dd/yyyy HH:mm:ss");
    return true;
  }
  // The stored text is compared with the local wall clock, not with UTC; an equal time does not
  // count as past.
  return rt::Clocks::LocalNow().Wall() > *when;
}

int16_t Profile::DaysAfterInstall() {
  // Counts from midnight UTC of the install day, so the number changes with the date: installed at
  // 23:00 and asked at 01:00 the next day, 25 hours have passed since that midnight and the result
  // is 1.
  auto installDay = std::chrono::floor<std::chrono::days>(InstallTime());
  auto days = std::chrono::floor<std::chrono::days>(rt::Clocks::UtcNow() - installDay);
  return static_cast<int16_t>(days.count());
}

float Profile::UsedMemory() { return NativeInterface::GetUsedMemoryByMegabytes(); }

float Profile::FPS() {
  const auto& h = S().fpsHistory;
  if (h.empty()) return 0;
  float sum = 0;
  for (float f : h) sum += f;
  return sum / static_cast<float>(h.size());
}

void Profile::UpdateFPSHistory(float fps) {
  auto& h = S().fpsHistory;
  h.push_back(fps);
  // Dropping the oldest after each insert keeps at most 120 samples; at one about every two
  // seconds, FPS() averages roughly the last four minutes.
  if (h.size() > kMaxFpsSamples) h.pop_front();
}

}  // namespace Kestrune

/*
 * Works out when each kind of notification is due and hands it to the device's alarms under a
 * fixed key. Times are built on the local wall clock, where "noon" or "midnight" has a meaning,
 * and turned into UTC moments by `FromWall`; the lives notice starts from real moments instead.
 * Each kind is cancelled before its conditions are checked, so a notice that no longer applies
 * does not linger. The player's switch is stored here but does not gate the methods of this class.
 */
#include "economy/tln_alarm.h"

#include <optional>

#include "app/debugger.h"
#include "economy/heart_system.h"
#include "economy/wallet.h"
#include "platform/native/alarm.h"
#include "runtime/services/formats.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"

namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using TimePoint = rt::Clocks::TimePoint;
using Kestrune::Diagnostics::Debugger;

constexpr std::string_view kTitlePicture = "noti_title";
constexpr std::string_view kHeartPicture = "noti_hart";
constexpr std::string_view kQuestPicture = "noti_quest";
constexpr std::string_view kSpinPicture = "noti_spin";
constexpr hours kReminderHour{12};
constexpr hours kQuestHour{19};
// The noon and evening notices move by up to this many minutes either way, so that not every
// player is called at the same minute.
constexpr int kMaxShiftMinutes = 14;

// The local moment whose wall clock reads `wall`.
rt::LocalDateTime FromWall(TimePoint wall) {
  // The offset depends on the UTC moment, which is not known yet. The first pass looks it up as if
  // `wall` were UTC; the second looks it up at that estimate, which corrects the result when a
  // clock change lies between the two. With a steady offset of +2 h, a wall time of 12:00 gives
  // 10:00 UTC in both passes.
  TimePoint guess = wall - rt::Clocks::UtcOffsetAt(wall);
  TimePoint utc = wall - rt::Clocks::UtcOffsetAt(guess);
  return {utc, rt::Clocks::UtcOffsetAt(utc)};
}

// Local midnight of today, on the wall clock.
TimePoint TodayWall() { return floor<days>(rt::Clocks::LocalNow().Wall()); }

// `max` is exclusive, as the callers rely on: `Draw(0, 2)` picks an index into a table of two.
int Draw(int min, int max) { return rt::Random::Looks().Range(min, max); }

// Draws the size (0 to 14) and the sign apart: 9 with sign draw 1 gives +9 minutes, with 0 it
// gives -9.
minutes Shift() {
  int r = Draw(0, kMaxShiftMinutes + 1);
  int s = Draw(0, 2);
  return minutes(s == 1 ? r : -r);
}

std::string Shown(const rt::LocalDateTime& t) {
  return rt::formats::FormatDate(t.Wall(), rt::formats::DateFormat::Stamp);
}

// "yyyy/MM/dd HH:mm:ss" read as a wall-clock time; none when it is not exactly that.
std::optional<TimePoint> ParseSpinDate(std::string_view text) {
  constexpr std::string_view kShape = "dddd/dd/dd dd:dd:dd";
  // The equal length keeps every index of the loop below valid in both texts.
  if (text.size() != kShape.size()) return std::nullopt;
  std::string stamp;
  for (size_t i = 0; i < text.size(); ++i) {
    if (kShape[i] == 'd') {
      // Copied without a check that it is a digit; that is left to `ParseDate`. Dropping the five
      // separators leaves 14 of the 19 characters.
      stamp += text[i];
    } else if (text[i] != kShape[i]) {
      return std::nullopt;
    }
  }
  return rt::formats::ParseDate(stamp, rt::formats::DateFormat::Stamp);
}

}  // namespace

const std::string TLNAlarm::title = "Pebblo Match";

const std::array<std::string, 18> TLNAlarm::DAILY_MESSAGES = {
    "\u2600Pebblo saved you a seat! Come play!\u2600",
    "\u2728Pebblo waiting for you!\u2728",
    "\u2764A new day, new puzzles!\u2764",
    "\u2b55Keep coming back for free rewards!!\u2b55",
    "\u2b50Pebblo Power up! Have you seen it?\u2b50",
    "\u2b50Prizes Await\u2b50",
    "\u2600Your next level is waiting!\u2600",
    "\u2764Play Pebblo Match and get rewards\u2764",
    "\u2728The board misses your moves!\u2728",
    "\u2728Play Pebblo Match and get Star!\u2728",
    "\u263aEnjoy some Pebblo Match!\u263a",
    "\u26bdCome back and play more!\u26bd",
    "\u2600Pebblo found new levels for you!\u2600",
    "\u2764Come Bake!\u2764",
    "\u23f0Pebblo Power up! Have you seen it?\u23f0",
    "\u2709Pebblo misses you! Come back and play!\u2709",
    "\u2757Pebblo Match! UPDATE!\u2757",
    "\u2757New levels are here! Come and try them!\u2757",
};

const std::array<std::string, 6> TLNAlarm::SPINNER_MESSAGES = {
    "\u261dLet's spin! Free Spin waiting for you!\u261d",
    "\u261dYour Spinner is dizzy. Stop it for prizes!\u261d",
    "\u2763Let's spin!  Get Prizes!\u2763",
    "\u261dPebblo waiting for you! Because of Forgotten Spin!\u261d",
    "\u2b50Your free spin is ready!\u2b50",
    "\u2764Come back and spin now! \u2764",
};

const std::array<std::string, 2> TLNAlarm::QUEST_MESSAGES = {"Last Quest awaits you",
                                                             "Last Quest awaits you"};

const std::array<std::string, 2> TLNAlarm::HEART_MESSAGES = {"Your lives have been replenished! Come play!",
                                                             "Your lives have been replenished! Come play!"};

bool TLNAlarm::HasReceiveNotification() { return rt::Prefs::Get().GetInt(kSwitchKey, 1) == 1; }

void TLNAlarm::SetHasReceiveNotification(bool on) { rt::Prefs::Get().SetInt(kSwitchKey, on ? 1 : 0); }

void TLNAlarm::Register() { RegisterDaily(); }

void TLNAlarm::RegisterDaily() {
  UnregisterDaily();
  // Read once, so all six reminders count from the same day even if midnight passes during the
  // call.
  TimePoint today = TodayWall();
  minutes shift = Shift();
  RegisterSingular(kDailyKeys[0], title, DAILY_MESSAGES[Draw(0, 3)],
                   FromWall(today + days(1) + kReminderHour + shift), kTitlePicture, true);
  for (size_t i = 1; i < kDailyKeys.size(); ++i) {
    // Each reminder has its own three messages: index 1 draws from entries 3 to 5, index 5 from 15
    // to 17, the end of the table. Another key needs another day in `kDailyDays` and three more
    // messages.
    int group = static_cast<int>(i) * 3;
    // The days are added on the wall clock before the conversion, so the reminder stays at local
    // midnight even when the offset changes in between.
    RegisterSingular(kDailyKeys[i], title, DAILY_MESSAGES[Draw(group, group + 3)],
                     FromWall(today + days(kDailyDays[i])), kTitlePicture, true);
  }
}

void TLNAlarm::UnregisterDaily() {
  for (std::string_view key : kDailyKeys) Kestrune::Alarm::Unregister(key);
}

void TLNAlarm::RegisterHeartAlarm() {
  // Must come before the count is looked at: with two or more lives nothing is scheduled below,
  // and an earlier notice would otherwise still fire.
  UnregisterHeartAlarm();
  rt::LocalDateTime when = rt::Clocks::LocalNow();
  int hearts = Kestrune::Wallet::GetItemCount(HeartSystem::kHeartItem);
  if (hearts == 1) {
    when = HeartSystem::GetHeartFullTime();
    RegisterSingular(kHeartKey, title, HEART_MESSAGES[1], when, kHeartPicture, true);
  } else if (hearts == 0) {
    TimePoint at = when.utc + seconds(HeartSystem::RemainSecond());
    // The offset is looked up again for the new moment, since it may differ from the one in force
    // now.
    when = {at, rt::Clocks::UtcOffsetAt(at)};
    RegisterSingular(kHeartKey, title, HEART_MESSAGES[0], when, kHeartPicture, true);
  }
  Debugger::Log("HeartAlarm notiTime : " + Shown(when));
}

void TLNAlarm::UnregisterHeartAlarm() { Kestrune::Alarm::Unregister(kHeartKey); }

void TLNAlarm::RegisterDailyQuestAlarm() {
  UnregisterDailyQuestAlarm();
  // The shift puts the notice between 18:46 and 19:14 local time.
  rt::LocalDateTime when = FromWall(TodayWall() + kQuestHour + Shift());
  RegisterSingular(kQuestKey, title, QUEST_MESSAGES[Draw(0, 2)], when, kQuestPicture, true);
  Debugger::Log("DailyQuestAlarm notiTime : " + Shown(when));
}

void TLNAlarm::UnregisterDailyQuestAlarm() { Kestrune::Alarm::Unregister(kQuestKey); }

void TLNAlarm::RegisterSpinner() {
  UnregisterSpinner();
  std::optional<TimePoint> wall = ParseSpinDate(rt::Prefs::Get().GetString(kSpinDateKey, ""));
  // The minimum time only fills `when` if no date could be read; both uses below test `wall`
  // first, so it is neither scheduled nor logged.
  rt::LocalDateTime when = wall ? FromWall(*wall) : rt::LocalDateTime{TimePoint::min(), {}};
  if (wall && when.utc > rt::Clocks::UtcNow())
    RegisterSingular(kSpinnerKey, title, SPINNER_MESSAGES[Draw(0, 6)], when, kSpinPicture, true);
  Debugger::Log("Spinner Alarm notiTime : " + (wall ? Shown(when) : std::string("0001/01/01 00:00:00")));
}

void TLNAlarm::UnregisterSpinner() { Kestrune::Alarm::Unregister(kSpinnerKey); }

void TLNAlarm::UnregisterAll() {
  UnregisterDaily();
  UnregisterSpinner();
  // Covers the lives and quest notices too, which are not cancelled by name above.
  Kestrune::Alarm::AllUnregister();
}

void TLNAlarm::RegisterSingular(std::string_view key, std::string_view title, std::string_view message,
                                const rt::LocalDateTime& alarmTime, std::string_view pictureName,
                                bool isSoundEnabled) {
  // Only the UTC moment is passed on; the offset in `alarmTime` serves the log texts. The
  // parameter `title` hides the static member of the same name, so the caller's text is used.
  AlarmAndroidExt::Register(key, title, message, alarmTime.utc, pictureName);
}

/*
 * Decides when each timed offer is on, using times and counts kept in the preference store. An
 * offer has an end time: it is on before that, off for a pause after it, and then a new window
 * begins. Nothing runs in the background, so the windows move on only when a query is made, and
 * several of the queries here therefore write to the store.
 */
#include "meta/offers/offer_schedule.h"

#include <chrono>

#include "runtime/core/log.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

namespace Offers {

namespace {

using std::chrono::days;
using std::chrono::seconds;
using Format = rt::formats::DateFormat;

constexpr days kWindow{3};
constexpr days kPause{3};
constexpr days kAfterPurchaseWindowEnd{6};

rt::PrefStore& Store() { return rt::Prefs::Get(); }

void Commit() { rt::Prefs::Commit(); }

}  // namespace

// Local wall time. Stored stamps are compared with it directly, so they should come from this same
// function.
TimePoint Now() { return rt::Clocks::LocalNow().Wall(); }

std::optional<TimePoint> ReadTime(std::string_view key) {
  const std::string text = Store().GetString(key, kNone);
  if (text == kNone) return std::nullopt;
  return rt::formats::ParseDate(text, Format::Stamp);
}

void WriteTime(std::string_view key, TimePoint t) {
  Store().SetString(key, rt::formats::FormatDate(t, Format::Stamp));
  Commit();
}

int ReadCount(std::string_view key) { return Store().GetInt(key, 0); }

void AddCount(std::string_view key) {
  Store().SetInt(key, ReadCount(key) + 1);
  Commit();
}

// Open until the first purchase, and then only within three days of the stored showing time: shown
// two days ago gives true, exactly three days ago gives false.
bool IsAvailableStarterPack() {
  if (ReadCount(kStarterPack.buyCount) > 0) return false;
  const std::optional<TimePoint> saw = ReadTime(kStarterPack.sawTime);
  if (!saw) return true;
  return Now() - *saw < kPause;
}

std::string GetStarterBgType() {
  std::string bg = Store().GetString(kStarterPackBg, kNone);
  if (bg == kNone) {
    bg = kBgType1;
    Store().SetString(kStarterPackBg, bg);
    Commit();
  }
  return bg;
}

const char* StarterPackPopupName() {
  return GetStarterBgType() == kBgType2 ? "StarterPackBPopup" : "StarterPackPopup";
}

// With an end on day 3 this is true before day 3 and false from then until day 6. The first call
// from day 6 on starts a window of three days from that call.
bool IsRemainStarterPackButton() {
  const TimePoint now = Now();
  std::optional<TimePoint> end = ReadTime(kStarterPack.endTime);
  if (!end) {
    end = now + kWindow;
    WriteTime(kStarterPack.endTime, *end);
    if (Store().GetString(kStarterPackBg, kNone) == kNone) {
      Store().SetString(kStarterPackBg, kBgType1);
      Commit();
    }
  }
  const auto remaining = *end - now;
  rt::log::Info("remainTime.TotalDays:{}", std::chrono::duration<double, days::period>(remaining).count());
  if (remaining > seconds::zero()) return true;
  if (remaining <= -kPause) {
    WriteTime(kStarterPack.endTime, now + kWindow);
    // A fresh showing time makes `IsAvailableStarterPack` true again for the new window, unless
    // the pack was bought.
    WriteTime(kStarterPack.sawTime, now);
    // True when the stored background is `kBgType1`, so the two backgrounds take turns from one
    // window to the next.
    const bool wasSecond = Store().GetString(kStarterPackBg, kNone) == kBgType1;
    Store().SetString(kStarterPackBg, wasSecond ? kBgType2 : kBgType1);
    Commit();
    return true;
  }
  return false;
}

// Bought on day 10, the offer is off through day 13, then on until day 16. It is off again until
// day 19, when a call starts the next window.
bool IsRemainWindow(const OfferKeys& offer) {
  const TimePoint now = Now();
  std::optional<TimePoint> end = ReadTime(offer.endTime);
  if (!end) {
    end = now + kWindow;
    WriteTime(offer.endTime, *end);
  }
  if (const std::optional<TimePoint> bought = ReadTime(offer.buyTime)) {
    if (!(*bought + kPause < now)) return false;
    // One window follows the pause after a purchase; once it is over the ordinary windows and pauses
    // go on from its end, rather than a window that never closes.
    const TimePoint windowEnd = *bought + kAfterPurchaseWindowEnd;
    // Only moves the end forward. Later windows end after `windowEnd`, so an old purchase no
    // longer affects them.
    if (*end < windowEnd) {
      end = windowEnd;
      WriteTime(offer.endTime, *end);
    }
  }
  const auto remaining = *end - now;
  if (remaining > seconds::zero()) return true;
  if (remaining <= -kPause) {
    WriteTime(offer.endTime, now + kWindow);
    return true;
  }
  return false;
}

// A stored end wins and `daysAhead` is then ignored. Without `store` the default isn't kept, so
// each call counts from its own now.
TimePoint EndOrDefault(const OfferKeys& offer, int daysAhead, bool store) {
  if (const std::optional<TimePoint> end = ReadTime(offer.endTime)) return *end;
  const TimePoint end = Now() + days(daysAhead);
  if (store) WriteTime(offer.endTime, end);
  return end;
}

std::string Countdown(TimePoint end, TimePoint now) {
  // Rounds down, so 1.5 seconds left counts as 1.
  const auto left = std::chrono::floor<seconds>(end - now);
  return rt::formats::FormatCountdown(left, rt::formats::CountdownFormat::HoursMinutesSeconds);
}

}  // namespace Offers

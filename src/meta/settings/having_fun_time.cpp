/*
 * Reads and writes the preference with the next showing time, both ways in `kFormat`, so what is
 * stored can be parsed back.
 */
#include "meta/settings/having_fun_time.h"

#include <chrono>
#include <string>

#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

namespace Settings {

std::optional<rt::formats::TimePoint> HavingFunTime::NextShowTime() {
  return rt::formats::ParseDate(rt::Prefs::Get().GetString(kKey), kFormat);
}

rt::formats::TimePoint HavingFunTime::StoreTomorrow() {
  // Flooring to days gives today's midnight, so 00:00 and 21:30 of one day both lead to the same
  // next midnight.
  const auto today = std::chrono::floor<std::chrono::days>(rt::Clocks::LocalNow().Wall());
  const rt::formats::TimePoint tomorrow = today + std::chrono::days(1);
  rt::Prefs::Get().SetString(kKey, rt::formats::FormatDate(tomorrow, kFormat));
  return tomorrow;
}

}  // namespace Settings

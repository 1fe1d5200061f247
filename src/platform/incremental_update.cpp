#include "platform/incremental_update.h"

#include <chrono>
#include <optional>
#include <string>

#include "app/debugger.h"
#include "platform/profile.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

namespace {

using rt::formats::DateFormat;
using TimePoint = std::chrono::system_clock::time_point;

// A stored local date-time as the instant it names; none, logged, for a text that is no date.
std::optional<TimePoint> StoredLocal(std::string_view key) {
  std::string text = rt::Prefs::Get().GetString(key);
  auto wall = rt::formats::ParseDate(text, DateFormat::GeneralDateTime);
  if (!wall) {
    Kestrune::Diagnostics::Debugger::LogError("IncrementalUpdate.IsActive : \"" + std::string(key) +
                                              "\" holds no date : " + text);
    return std::nullopt;
  }
  return *wall - rt::Clocks::UtcOffsetAt(*wall);
}

}  // namespace

int IncrementalUpdate::GetSeedIdx(int index) {
  if (index == 0 || index == -1) return 0;
  int sum = 0;
  for (unsigned char c : Kestrune::Profile::ADID()) sum += c < 128 ? c : '?';
  return sum % index;
}

bool IncrementalUpdate::IsActive(std::string_view id, int days) {
  rt::PrefStore& prefs = rt::Prefs::Get();
  auto today = std::chrono::floor<std::chrono::days>(rt::Clocks::UtcNow());
  std::optional<TimePoint> start;
  if (prefs.HasKey(id)) start = StoredLocal(id);
  if (!start) {
    std::optional<TimePoint> installed;
    if (prefs.HasKey("installed")) {
      std::string text = prefs.GetString("installed");
      installed = rt::formats::ParseDate(text, DateFormat::GeneralDateTime);
      if (!installed)
        Kestrune::Diagnostics::Debugger::LogError(
            "IncrementalUpdate.IsActive : \"installed\" holds no date : " + text);
    }
    bool installedToday = !installed || std::chrono::floor<std::chrono::days>(*installed) == today;
    TimePoint now = rt::Clocks::UtcNow();
    start = installedToday ? now : now + std::chrono::days(GetSeedIdx(days));
    prefs.SetString(
        id, rt::formats::FormatDate(*start + rt::Clocks::UtcOffsetAt(*start), DateFormat::GeneralDateTime));
  }
  return (std::chrono::floor<std::chrono::days>(*start) - today).count() <= 0;
}

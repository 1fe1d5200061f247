#pragma once
/// `HavingFunTime`: when the having-fun prompt may be shown again, kept in the preference
/// "SEEN_HAVINGFUN_TIME" as a local date-time in the general form ("MM/dd/yyyy HH:mm:ss"). The
/// prompt pushes it to the next midnight each time it shows; the chests read it.
#include <optional>
#include <string_view>

#include "runtime/services/formats.h"

namespace Settings {

struct HavingFunTime {
  static constexpr std::string_view kKey = "SEEN_HAVINGFUN_TIME";
  static constexpr rt::formats::DateFormat kFormat = rt::formats::DateFormat::GeneralDateTime;

  /// The stored moment, as local wall time; none when it is absent or unreadable, which counts as
  /// long past.
  static std::optional<rt::formats::TimePoint> NextShowTime();
  /// Stores the next local midnight after now and answers it.
  static rt::formats::TimePoint StoreTomorrow();
};

}  // namespace Settings

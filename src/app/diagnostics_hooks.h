#pragma once
/// What the diagnostics ask of the platform floor, which plugs the answers in at start-up: the
/// player's region and consent, and the crash reporter. Until it does, the player counts as
/// outside the EU, and there is no crash reporter (nothing is sent anywhere).
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Kestrune::Diagnostics {

struct DiagnosticsHooks {
  /// The player is in the EU (`Kestrune.Platform.IsEU`).
  std::function<bool()> isEU;
  /// The player has agreed to the terms (`Kestrune.Platform.IsTOSAgreed`).
  std::function<bool()> isTOSAgreed;
  /// The services' dependency check has answered (`FinishedCheckServices`).
  std::function<bool()> finishedCheckServices;
  /// The check found the crash reporter usable (`CheckAndFixedServices`).
  std::function<bool()> checkAndFixedServices;
  /// Appends a line to the crash reporter's log.
  std::function<void(std::string_view line)> crashLog;
  /// Reports a non-fatal exception to the crash reporter.
  std::function<void(std::string_view what)> crashException;
  /// Sets the crash reporter's user id and its custom keys "it" and "iv".
  std::function<void()> crashSetUser;
};

/// Replaces all the hooks; an empty one answers as if there were no platform (see above).
void SetDiagnosticsHooks(DiagnosticsHooks hooks);
const DiagnosticsHooks& Hooks();

}  // namespace Kestrune::Diagnostics

// The remote refresh of the interstitial zones: what it fetches waits in the preference for the
// next start.
#include <fmt/format.h>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/ads/configuration.h"
#include "platform/platform.h"
#include "platform/remote_config.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

namespace Kestrune::Promotion {
namespace {

using Kestrune::Diagnostics::Debugger;

void OnFetched(bool ok) {
  if (ok)
    Debugger::Log("Fetch completed successfully at Configuration.FetchDataAsync");
  else
    Debugger::Log("Fetch encountered an error at Configuration.FetchDataAsync");
  RemoteConfig* remote = RemoteConfig::Current();
  if (!ok || !remote) {
    Debugger::Log("Fetch failed for unknown reason");
    return;
  }
  remote->Activate();
  std::string text = remote->GetValue(Configuration::kRemoteKey).value_or("");
  // The default is the empty text: the service holds no zones for us, which is no error.
  if (text.empty()) {
    Debugger::Log("Configuration : the remote configuration holds no adconfig");
  } else {
    std::string error;
    std::optional<std::vector<InterstitialZone>> zones = Configuration::ParseZones(text, error);
    if (!zones)
      Debugger::LogError("Configuration JsonError : " + error);
    else if (!zones->empty())
      rt::Prefs::Get().SetString(Configuration::kZoneKey, text);
  }
  Debugger::Log(
      fmt::format("Remote data loaded and ready (last fetch time {}).",
                  rt::formats::FormatDate(rt::Clocks::UtcNow(), rt::formats::DateFormat::SortableUtc)));
}

}  // namespace

rt::Task Configuration::CoUpdateZoneListByRemoteConfig() {
  while (!Platform::FinishedCheckServices()) co_await rt::NextFrame();
  if (!Platform::CheckAndFixedServices()) {
    // An outside service that cannot be used is the device's state, not a fault of ours: the game
    // goes on with the zones it has.
    Debugger::LogWarning(fmt::format("Configuration : Could not resolve all service dependencies: {}",
                                     Configuration::dependencyStatus));
    co_return;
  }
  RemoteConfig* remote = RemoteConfig::Current();
  if (!remote) {
    Debugger::Log(
        "Fetch encountered an error at Configuration.FetchDataAsync : no remote configuration service");
    co_return;
  }
  remote->SetDefaults({{std::string(kRemoteKey), std::string()}});
  Debugger::Log("Fetching data... at Configuration.FetchDataAsync");
  // The answer may come on the service's thread; the preference store is the main thread's.
  remote->Fetch(0, [](bool ok) { TaskManager::ExecuteOnMainThread([ok] { OnFetched(ok); }); });
}

}  // namespace Kestrune::Promotion

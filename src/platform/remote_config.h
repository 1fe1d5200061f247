#pragma once
/// `Kestrune::RemoteConfig`: the outside remote configuration service: defaults, a fetch that may
/// be served from a cache younger than the expiry, activation of what was fetched, and a value as
/// text. The start-up plugs in one implementation (the desktop reads a file in the profile); with
/// none, a fetch fails at once and only the defaults answer.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrune {

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  /// The values that answer until fetched values are activated.
  virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
  /// Fetches the values; `done` gets whether it worked, later, exactly once, on any thread. A cache
  /// younger than `cacheExpirySeconds` answers without asking again.
  virtual void Fetch(double cacheExpirySeconds, std::function<void(bool ok)> done) = 0;
  /// Makes the fetched values the ones in force; false when there was nothing new.
  virtual bool Activate() = 0;
  /// The value in force, or none.
  virtual std::optional<std::string> GetValue(std::string_view key) const = 0;

  enum class FailureReason { Unknown, Error, Throttled };
  /// Why the last fetch failed, and until when fetches are throttled when that is why. A service
  /// that tells no more answers `Error`.
  struct Failure {
    FailureReason reason = FailureReason::Error;
    std::optional<std::string> throttledUntil;
  };
  virtual Failure LastFailure() const { return {}; }

  static RemoteConfig* Current();
  static void Install(std::shared_ptr<RemoteConfig> config);
};

}  // namespace Kestrune

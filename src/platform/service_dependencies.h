#pragma once
/// `Kestrune::ServiceDependencies`: the outside check that the analytics, crash and push services
/// can run on this device, which fixes what it can on the way.
///
/// The start-up plugs in one implementation; it answers once, some time after the check starts, on
/// whatever thread it likes. With none plugged in the services count as unavailable, at once.
#include <functional>
#include <memory>

namespace Kestrune {

class ServiceDependencies {
 public:
  enum class Status { Available, Unavailable };

  virtual ~ServiceDependencies() = default;
  /// Starts the check; `answer` is called exactly once, later.
  virtual void CheckAndFixDependencies(std::function<void(Status)> answer) = 0;

  static ServiceDependencies* Current();
  static void Install(std::shared_ptr<ServiceDependencies> check);
};

}  // namespace Kestrune

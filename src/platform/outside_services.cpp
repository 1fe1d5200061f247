// The slots of the outside services that the start-up plugs in.
#include "platform/push_service.h"
#include "platform/remote_config.h"
#include "platform/service_dependencies.h"

namespace Kestrune {
namespace {

// Each service has its own function-local slot, created empty on first use, so installing one
// never disturbs the others.
std::shared_ptr<ServiceDependencies>& Check() {
  static std::shared_ptr<ServiceDependencies> check;
  return check;
}

std::shared_ptr<PushService>& Push() {
  static std::shared_ptr<PushService> push;
  return push;
}

std::shared_ptr<RemoteConfig>& Config() {
  static std::shared_ptr<RemoteConfig> config;
  return config;
}

}  // namespace

RemoteConfig* RemoteConfig::Current() { return Config().get(); }
void RemoteConfig::Install(std::shared_ptr<RemoteConfig> config) { Config() = std::move(config); }

// Platform::Init looks here once, so the check has to be installed before it; with none, the
// services are recorded as unavailable.
ServiceDependencies* ServiceDependencies::Current() { return Check().get(); }
void ServiceDependencies::Install(std::shared_ptr<ServiceDependencies> check) { Check() = std::move(check); }

// Read when the dependency check answers, not when Init begins, and only if the services are
// available.
PushService* PushService::Current() { return Push().get(); }
void PushService::Install(std::shared_ptr<PushService> service) { Push() = std::move(service); }

}  // namespace Kestrune

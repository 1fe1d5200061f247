// The slots of the outside services that the start-up plugs in.
#include "platform/push_service.h"
#include "platform/service_dependencies.h"

namespace Kestrune {
namespace {

std::shared_ptr<ServiceDependencies>& Check() {
  static std::shared_ptr<ServiceDependencies> check;
  return check;
}

std::shared_ptr<PushService>& Push() {
  static std::shared_ptr<PushService> push;
  return push;
}

}  // namespace

ServiceDependencies* ServiceDependencies::Current() { return Check().get(); }
void ServiceDependencies::Install(std::shared_ptr<ServiceDependencies> check) { Check() = std::move(check); }

PushService* PushService::Current() { return Push().get(); }
void PushService::Install(std::shared_ptr<PushService> service) { Push() = std::move(service); }

}  // namespace Kestrune

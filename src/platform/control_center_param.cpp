// The request parameter of the control-centre fetch, and the subscription to push messages.
#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/control_center.h"
#include "platform/kestrune_request.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "platform/profile.h"
#include "platform/push_service.h"
#include "platform/store_type_name.h"
#include "runtime/core/task.h"

namespace Kestrune {
namespace {

using Debugger = Diagnostics::Debugger;
using StoreType = PlatformContext::StoreType;

std::string PlatformCode(StoreType type) {
  switch (type) {
    case StoreType::PhoneStore:
      return "ap";
    case StoreType::AndroidStore:
      return "go";
    case StoreType::TabletStore:
      return "az";
    default:
      Debugger::Assert(false, "storeType unknown : " + std::string(StoreTypeName(type)));
      return {};
  }
}

rt::Task CoRegisterPush() {
  co_await rt::Until([] { return Platform::FinishedCheckServices(); });
  PushService* push = PushService::Current();
  if (Platform::CheckAndFixedServices() && push) {
    push->AddMessageHandler([](const PushService::Message& message) {
      ControlCenter::OnPushMessageReceived(
          {message.data, message.notificationTitle, message.notificationBody});
    });
  } else {
    Debugger::Log("ControlCenter.RegisterPush - the push service cannot be used here");
  }
}

WebParams::Pairs RequestPairs() {
  PlatformContext* context = Platform::Info();
  StoreType store = context ? context->storeType : StoreType::PhoneStore;
  std::string appId = context ? context->appID : std::string();
  return WebParams::Pairs{{"protocolVer", std::string(ControlCenter::protocolVersion)},
                          {"appId", appId},
                          {"UUID", Profile::UUID()},
                          {"aid", Profile::ADID()},
                          {"it", Profile::InstallTimeStr()},
                          {"iv", Profile::InstallVersion()},
                          {"cv", NativeInterface::GetBundleVersion()},
                          {"country", NativeInterface::GetCurrentLocaleID()},
                          {"platform", PlatformCode(store)},
                          {"device", "phone"}};
}

}  // namespace

std::string ControlCenter::InitPlainParam() { return WebParams::Join(RequestPairs()); }

std::string ControlCenter::InitParam() { return WebParams::GetParametar(RequestPairs()); }

void ControlCenter::StartPushRegistration() {
  TaskManager::EnsureRunner();
  TaskManager::StartCoroutine(CoRegisterPush());
}

}  // namespace Kestrune

/*
 * Connects the scene's component to the plugged-in support service: `Awake` runs `Initialize`,
 * which registers the component and then installs the service. The show methods look the service
 * up on each call and do nothing when there is none.
 */
#include "meta/services/support_desk_manager.h"

#include "app/debugger.h"
#include "meta/services/support_desk.h"
#include "platform/context.h"
#include "platform/profile.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(SupportDeskManager, rt::Component) {
  d.Field("apiKey", &SupportDeskManager::apiKey);
  d.Field("domainName", &SupportDeskManager::domainName);
  d.Field("appID", &SupportDeskManager::appID);
}

void SupportDeskManager::Initialize() {
  Debugger::Log("SupportDeskManager.Initialize");
  Kestrune::Context::SupportDeskManager = this;
  Services::SupportDesk* desk = Services::SupportDesk::Instance();
  // The component stays registered on this early return, so `ShowHelpIfPresent` still finds it,
  // and its `ShowHelp` then does nothing, without the warning for a missing component.
  if (!desk) {
    rt::log::Info("SupportDeskManager : no customer-support service on this device");
    return;
  }
  if (!desk->Install(apiKey, domainName, appID, {})) {
    rt::log::Warning("SupportDeskManager : the customer-support service could not be set up");
    return;
  }
  // Reached only after a successful install; both failures above return first.
  desk->SetUserMetadata({{"adid", Kestrune::Profile::ADID()}});
}

void SupportDeskManager::ShowHelp() {
  if (Services::SupportDesk* desk = Services::SupportDesk::Instance()) desk->ShowFAQs();
}

void SupportDeskManager::ShowContact() {
  if (Services::SupportDesk* desk = Services::SupportDesk::Instance()) desk->ShowConversation();
}

void SupportDeskManager::ShowHelpIfPresent() {
  if (SupportDeskManager* manager = Kestrune::Context::SupportDeskManager.Get()) {
    manager->ShowHelp();
    return;
  }
  rt::log::Warning("SupportDeskManager : no support desk in this scene");
}

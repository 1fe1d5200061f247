#pragma once
/// `SupportDeskManager`: the component, placed in a scene, that connects the game to the
/// customer-support service (`Services::SupportDesk`). At creation it registers itself in the
/// platform registry (`Kestrune::Context::SupportDeskManager`), installs the service with the
/// account settings of the scene (`apiKey`, `domainName`, `appID`, which are never logged) and tells
/// it the player's advertising id ("adid").
///
/// The settings and the feedback prompt reach it through the registry; without the component, or
/// without the service, their presses open nothing.
#include <string>

#include "runtime/core/component.h"

class SupportDeskManager : public rt::Component {
  RT_COMPONENT(SupportDeskManager)
 public:
  std::string apiKey;
  std::string domainName;
  std::string appID;

  void Initialize();
  /// Opens the help pages (frequently asked questions).
  void ShowHelp();
  /// Opens the contact form.
  void ShowContact();

  /// `ShowHelp` on the registered component; nothing, with a warning, when there is none.
  static void ShowHelpIfPresent();

 protected:
  void Awake() override { Initialize(); }
};

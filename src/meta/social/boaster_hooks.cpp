// The event hooks of the older social network plug-in: they log and set the request marks.
#include <fmt/format.h>

#include "app/debugger.h"
#include "meta/social/boaster.h"
#include "meta/social/social_network.h"

namespace Kestrune::SocialAPI {

using Kestrune::Diagnostics::Debugger;

namespace {

// The mark set here can fail a request in progress: coSocialReadyForPublish tests it after the
// second sign-in, and CoPost derives its result from it.
void Cancelled(std::string_view label, std::string_view value) {
  Debugger::Log(std::string(label) + std::string(value));
  Boaster::socialCancel = true;
}

// Leaves socialCancel alone, so if both marks are set CoPost still reports failure.
void Done(std::string_view label, std::string_view value) {
  Debugger::Log(std::string(label) + std::string(value));
  Boaster::socialDone = true;
}

// Created on first use, so it does not depend on the order in which static objects of different
// source files are set up.
std::shared_ptr<SocialNetwork>& Installed() {
  static std::shared_ptr<SocialNetwork> network;
  return network;
}

}  // namespace

// The pointer does not own the network and is null until one is installed. Fetch it again after an
// Install, which drops this holder's share of the previous network.
SocialNetwork* SocialNetwork::Current() { return Installed().get(); }
void SocialNetwork::Install(std::shared_ptr<SocialNetwork> network) { Installed() = std::move(network); }

void Boaster::socialLoginFailed(std::string_view error) { Cancelled("Social login failed: ", error); }
void Boaster::socialReauthorizationFailed(std::string_view error) {
  Cancelled("socialReauthorizationFailed : ", error);
}
void Boaster::socialDialogFailed(std::string_view error) { Cancelled("socialDialogFailed: ", error); }
void Boaster::socialGraphRequestFailed(std::string_view error) {
  Cancelled("socialGraphRequestFailed failed : ", error);
}
void Boaster::socialDialogCompletedWithUrl(std::string_view url) {
  Done("socialDialogCompletedWithUrl: ", url);
}
void Boaster::socialGraphRequestCompleted(std::string_view json) {
  Done("socialGraphRequestCompleted succeed: ", json);
}

// Sets one mark and leaves the other as it was: false sets socialCancel and does not clear
// socialDone.
void Boaster::socialComposerCompleted(bool didSucceed) {
  Debugger::Log(fmt::format("socialComposerCompletedEvent did succeed: {}", didSucceed ? "True" : "False"));
  (didSucceed ? socialDone : socialCancel) = true;
}

void Boaster::microblogLoginFailed(std::string_view err) {
  Debugger::Log("microblogLoginFailed : " + std::string(err));
  blogCancel = true;
}
void Boaster::microblogPostFailed(std::string_view err) {
  Debugger::Log("microblogPostFailed : " + std::string(err));
  blogCancel = true;
}
// The answer's content is neither read nor logged; its arrival alone marks success.
void Boaster::microblogRequestSucceeded(std::string_view) { blogDone = true; }
void Boaster::microblogPostSucceeded() { blogDone = true; }
void Boaster::microblogSheetCompleted(bool success) { (success ? blogDone : blogCancel) = true; }

}  // namespace Kestrune::SocialAPI

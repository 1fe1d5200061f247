/*
 * Serves help and contact requests only after a successful install; before that both return
 * without counting or logging.
 */
#include "desktop/desktop_support_desk.h"

#include "runtime/core/log.h"

bool DesktopSupportDesk::Install(const std::string&, const std::string& domainName, const std::string& appID,
                                 const std::map<std::string, std::string>&) {
  // Decided afresh on each call: a refused second install turns the desk off again, though the
  // earlier domain and app id stay.
  installed_ = !fail_;
  if (!installed_) return false;
  domain_ = domainName;
  appID_ = appID;
  return true;
}

void DesktopSupportDesk::ShowFAQs() {
  if (!installed_) return;
  ++helpShown_;
  rt::log::Info(
      "DesktopSupportDesk : the help pages were asked for; the desktop has none, the README tells the game");
}

void DesktopSupportDesk::ShowConversation() {
  if (!installed_) return;
  ++contactShown_;
  rt::log::Info("DesktopSupportDesk : the contact form was asked for; the desktop has none");
}

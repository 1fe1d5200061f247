/*
 * Holds the notification scheduler in a single shared slot: Install replaces or clears it, and
 * instance lends it out as a raw pointer that callers must test for null.
 */
#include "platform/native/local_notification.h"

namespace Kestrune::Native {
namespace {

std::shared_ptr<LocalNotification>& Current() {
  static std::shared_ptr<LocalNotification> current;
  return current;
}

}  // namespace

LocalNotification* LocalNotification::instance() { return Current().get(); }

void LocalNotification::Install(std::shared_ptr<LocalNotification> scheduler) {
  Current() = std::move(scheduler);
}

}  // namespace Kestrune::Native

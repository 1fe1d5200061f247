#pragma once
/// `Kestrune::Native::LocalNotification`: the device's notification scheduler, which the companion
/// library offers and the alarms talk to.
///
/// The desktop plugs in its own stand-in at start-up; with none plugged in there is no scheduler,
/// and every call answers false (a failure the alarms log and count).
#include <memory>
#include <string>
#include <string_view>

namespace Kestrune::Native {

class LocalNotification {
 public:
  virtual ~LocalNotification() = default;

  /// Schedules a notification at `date` (a local date-time in the general form
  /// "MM/dd/yyyy HH:mm:ss") under `requestCode`, replacing one that code held. False on failure.
  virtual bool registNotification(std::string_view message, std::string_view title, std::string_view date,
                                  std::string_view pictureName, int requestCode, bool isSoundEnabled) = 0;
  /// Cancels the notification under `requestCode`. False when there was none or it failed.
  virtual bool unregistNotification(int requestCode) = 0;

  /// The scheduler in use, or null when none is plugged in.
  static LocalNotification* instance();
  /// Plugs in the scheduler (null removes it).
  static void Install(std::shared_ptr<LocalNotification> scheduler);
};

}  // namespace Kestrune::Native

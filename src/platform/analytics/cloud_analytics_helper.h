#pragma once
/// `CloudAnalyticsHelper`: the one door to the analytics service.
///
/// Every analytics event of the game goes through `logEvent`, which drops the events of an EU player
/// who has not agreed to the terms, turns the dots of the name into "_" and sends the values as the
/// text parameters "v1", "v2", ... An event is also dropped, with an error line, while the service is
/// not usable (the services' check has not found it so, or none is installed). Refused events are
/// lost, not queued.
///
/// As a component (on a persistent object) it sets the service's user id and the user properties
/// "iv", "v" and "at_id" once the services' check has answered, and on every pause and at quit it
/// brings the profile's session totals up to date and sends a "session" event. It also keeps a
/// one-at-a-time stage timer and item events, which the game does not use (the in-house analytics
/// have their own).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/event_value.h"
#include "runtime/core/component.h"
#include "runtime/core/task.h"

class CloudAnalyticsHelper : public rt::Component {
  RT_COMPONENT(CloudAnalyticsHelper)

 public:
  /// Kept while a stage is timed and the app is paused: the seconds the stage had run.
  static constexpr std::string_view kPausedStageKey = "CloudAnalytics.cielp";

  /// The gate, the renaming and the send, then a log line of the event.
  static void logEvent(std::string_view eventName, const Kestrune::EventParams& ps);
  /// The send step alone: the name goes as given.
  static void LogEventToCloud(std::string_view eventName, const Kestrune::EventParams& ps);
  /// Waits a second, then up to ten more while the services' check has not answered, then sends as
  /// `LogEventToCloud` does or logs that it cannot.
  static rt::Task CoLogEventToCloud(std::string eventName, Kestrune::EventParams ps);
  /// Registers an event to be sent through `logEvent` at quit.
  static void logApplicationQuitEvent(std::string eventName, Kestrune::EventParams ps);

  /// The stage timer: a stage interrupted by a pause is reported as "clearinfo" with "-1" at the next
  /// start. Starting while timing raises an assertion and replaces the stage; ending while idle
  /// raises one and sends nothing.
  static void startStageEvent(std::string_view stage);
  static void endStageEvent(bool state, int starCount);
  static const std::string& StageName();

  /// "Pursewell.Use", ".Buy", ".Earn" with (item, count, total, last stage, where).
  static void logItemUse(std::string_view item, int count, int total, std::string_view where);
  static void logItemBuy(std::string_view item, int count, int total, std::string_view where);
  static void logItemEarn(std::string_view item, int count, int total, std::string_view where);

  /// The suffix of the version user properties; the level-set choice sets "." + the set's name.
  static void SetPrefix(std::string prefix);
  static const std::string& Prefix();

  /// Forgets the static state: stage timer, prefix, quit events (tests).
  static void ResetStatics();

 protected:
  void Start() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  rt::Task CoSetUserProperties();
  rt::Task CoOnPause(bool paused);
  static rt::Task CoEndSession();
  static void EndSessionNow();
};

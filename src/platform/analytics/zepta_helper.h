#pragma once
/// `ZEPTAHelper` and `ZEPTALight`: the in-house analytics vocabulary on top of the analytics door
/// (`CloudAnalyticsHelper`).
///
/// `ZEPTAHelper::logEvent` writes a debug line and hands the event on unchanged; the consent gate is
/// the door's. On top of it: the stage events ("clearinfo" when a stage ends, and "clearinfo" with
/// "-1" for a stage that a pause interrupted and that never ended), the wallet events
/// ("Pursewell.Use", ".Buy", ".Earn") and, as a component on the platform holder, the session totals
/// on every pause and at quit. `ZEPTALight` has the same `logEvent` for the moments before the
/// component exists (consent answers, the push token); its line goes to the engine log directly.
///
/// Both also hold an HTTP log sender with an offline queue in the preference store. Nothing in the
/// game starts it; it sends only to the log-server address of the settings.
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics/event_value.h"
#include "runtime/core/component.h"
#include "runtime/core/task.h"

class ZEPTAHelper : public rt::Component {
  RT_COMPONENT(ZEPTAHelper)

 public:
  static constexpr std::string_view kPausedStageKey = "ZEPTA.cielp";
  static constexpr std::string_view kLogQueueKey = "ZEPTALogQueue";
  /// The offline queue keeps this many entries at most.
  static constexpr int kMaxQueuedPieces = 99;
  static constexpr double kQueueSeconds = 1.5;

  static void logEvent(std::string_view eventName, const Kestrune::EventParams& ps);
  /// Starts timing a stage (see the class comment); a stage already running raises an assertion
  /// and is replaced.
  static void startStageEvent(std::string_view stage);
  /// Ends the running stage with "clearinfo"; with none running, an assertion and nothing sent.
  static void endStageEvent(bool state, int starCount, float narrowness);
  static void logItemUse(std::string_view item, int count, int total, std::string_view where);
  static void logItemBuy(std::string_view item, int count, int total, std::string_view where);
  static void logItemEarn(std::string_view item, int count, int total, std::string_view where);

  /// The version suffix of the log sender's query; the level-set choice sets "." + the set's name.
  static void SetPrefix(std::string prefix);
  static const std::string& Prefix();
  static const std::string& Version();
  static void SetVersion(std::string version);
  static void SetAdRevision(std::string revision);
  static const std::string& StageName();

  /// The dormant sender: with a network, a GET of `url` + the common query + `param` + the time;
  /// without one, `param` is queued when `writeQueue` is set and the queue has room.
  static rt::Task SendLog(std::string url, std::string param, bool writeQueue);
  /// The dormant queue drain: every 1.5 s with a network, the first queued entry goes out.
  static rt::Task SendLogQueue();
  /// Takes the first entry off a queue text ("a|b|" gives "a" and leaves "b|"); none when empty.
  static std::optional<std::string> TakeFirstQueued(std::string& queue);
  /// The common query of the sender, from "log?a=" to the campaign name.
  static std::string CommonQuery();
  static std::string EncodeWithKey(std::string_view text, std::string_view key);

  /// Forgets the static state (tests).
  static void ResetStatics();

 protected:
  void Awake() override;
  void Start() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  static void EndSession();
};

class ZEPTALight {
 public:
  static void logEvent(std::string_view eventName, const Kestrune::EventParams& ps);
  /// The dormant sender, with the query up to the install version; the reply is not looked at.
  static void SendLog(std::string url, std::string param);
  static std::string EncodeWithKey(std::string_view text, std::string_view key);
};

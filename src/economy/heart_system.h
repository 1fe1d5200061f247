#pragma once
/// `HeartSystem`: the player's lives. A life pays for a level; lives refill by themselves, one
/// every 20 minutes up to five, and for a while the player may have unlimited lives.
///
/// The count is the wallet item "heart"; this class never stores it. Time is server time: the
/// device's UTC clock plus the offset to our time server, fetched at start-up and on every return
/// from the background. With no time-server address (the default) nothing is sent and the device's
/// UTC clock is used as it is.
///
/// Two preference keys hold the state, each a UTC moment written "yyyyMMddHHmmss" or the text
/// "NONE" (a value that cannot be read counts as "NONE"):
/// - "SAVE_HEARTTIME": when the life now being refilled started to charge; "NONE" while full;
/// - "END_INFINITY_HEARTTIME": when unlimited lives end.
///
/// One component lives for the whole run, on the object "2.HeartSystem" kept across scene loads.
/// Its queries are static and answer from the initial values below before it has started. On its
/// first frame it charges the life of a level that the previous run left unfinished (the record's
/// `isPlaying`), then starts the refill, which ticks every second of real time.
#include <chrono>
#include <string>
#include <string_view>

#include "app/singleton.h"
#include "runtime/core/task.h"
#include "runtime/services/clock.h"

namespace rt {
struct HttpReply;
}

class HeartSystem : public SingletonComponent<HeartSystem> {
  RT_COMPONENT(HeartSystem)

 public:
  using TimePoint = rt::Clocks::TimePoint;

  static constexpr std::string_view kObjectName = "2.HeartSystem";
  static constexpr std::string_view kHeartItem = "heart";
  static constexpr std::string_view kSaveHeartTimeKey = "SAVE_HEARTTIME";
  static constexpr std::string_view kEndInfinityKey = "END_INFINITY_HEARTTIME";
  static constexpr std::string_view kNone = "NONE";
  static constexpr std::string_view kServerTimePath = "/api/time.php";
  /// Time and the coin fill refill up to this many lives; rewards may give more.
  static constexpr int kFullHearts = 5;

  /// Minutes to refill one life.
  static inline int chargeMinutesTime = 20;
  /// Server time minus the device's UTC time, in seconds; 0 until a fetch succeeds.
  static inline double gapTotalSeconds = 0;
  /// Set once a server-time fetch has succeeded; never cleared in a run.
  static inline bool isSuccessServerTime = false;
  /// The countdown of the life being refilled, "mm:ss" (the hours are not shown).
  static inline std::string heartTime;
  /// Seconds of that countdown (its minutes and seconds).
  static inline int remainSecond = 0;

  /// Makes "2.HeartSystem" with its component, kept across scene loads, unless an object of that
  /// name exists; answers the live component. The store context is made first if there is none.
  static HeartSystem* CreateOnce();
  /// The statics back to their initial values (a fresh game in a test, or the start of a run).
  static void ResetStatics();

  /// Unlimited lives are on: the stored end lies strictly after `GetServerTime()`.
  static bool IsInfinityHeart();
  /// More than four lives.
  static bool IsMax();
  /// "--" while lives are unlimited, else the count.
  static std::string GetHeartCount();
  /// While unlimited, the time left as "hh:mm:ss" with all the hours ("25:00:00"); else "FULL" with
  /// more than four lives; else `heartTime`.
  static std::string GetHeartTime();
  static int RemainSecond() { return remainSecond; }
  static TimePoint GetServerTime();
  /// The local moment at which lives will be full at the refill's pace (the notice schedule's).
  static rt::LocalDateTime GetHeartFullTime();
  /// At least five lives, six while a level is in progress. Nothing calls it.
  static bool IsAlarmMax();
  /// Lengthens unlimited lives by `min` minutes, or starts them now when they are off.
  static void AddInfinityHeart(int min);
  /// The play screen calls it when a level is won: the level is no longer in progress, so no life
  /// is charged for it at the next start.
  static void OnLevelCleared();

  /// One pass of the refill, as the task runs it every second: below five lives, every 20 minutes
  /// since the stored start give a life, and the start moves on; a partly charged life keeps its
  /// progress. A stored start that lies ahead of server time (a clock set back) starts the charge
  /// again now: the time set back gives nothing. At five or more, the start is "NONE".
  static void Refill();
  /// Takes the time server's answer: a successful reply whose body is exactly "yyyyMMddHHmmss"
  /// sets the offset to that time minus the device's UTC time and marks the fetch successful. Any
  /// other reply changes nothing and answers false.
  static bool TakeServerTime(const rt::HttpReply& reply);

 protected:
  void Awake() override;
  void Start() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  rt::Task CoServerTime();
  rt::Task CoRefill();
  rt::TaskHandle serverTime_;
};

#include "economy/heart_system.h"

#include <algorithm>
#include <optional>

#include "app/debugger.h"
#include "economy/game_record.h"
#include "economy/pursewell_context.h"
#include "economy/tln_alarm.h"
#include "economy/wallet.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/profile.h"
#include "platform/service_settings.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/services/formats.h"
#include "runtime/services/http_task.h"
#include "runtime/store/prefs.h"

RT_DESCRIBE(HeartSystem, rt::Component) {}

namespace {

using rt::formats::DateFormat;
using std::chrono::duration_cast;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::string_view kStartEvent = "HeartStart";
constexpr std::string_view kQuitEvent = "HeartQuit";
// The refill waits this often for the first server time before it runs on the device's clock.
constexpr int kServerTimeWaits = 10;
constexpr double kServerTimeWait = 0.01;
constexpr double kTick = 1.0;

minutes ChargeTime() { return minutes(HeartSystem::chargeMinutesTime); }

// A stored moment; "NONE", absent and unreadable all read as none.
std::optional<HeartSystem::TimePoint> ReadMoment(std::string_view key) {
  std::string text = rt::Prefs::Get().GetString(key, HeartSystem::kNone);
  if (text == HeartSystem::kNone) return std::nullopt;
  return rt::formats::ParseDate(text, DateFormat::Stamp);
}

// Stores a moment as it reads back: whole seconds.
HeartSystem::TimePoint WriteMoment(std::string_view key, HeartSystem::TimePoint t) {
  std::string text = rt::formats::FormatDate(t, DateFormat::Stamp);
  rt::Prefs::Get().SetString(key, text);
  return *rt::formats::ParseDate(text, DateFormat::Stamp);
}

int Hearts() { return Kestrune::Wallet::GetItemCount(HeartSystem::kHeartItem); }

// The countdown of a span: its minutes and seconds only, as the lives widget has always shown it.
void ShowSpan(HeartSystem::TimePoint::duration span) {
  auto whole = std::max<int64_t>(0, duration_cast<seconds>(span).count());
  int m = static_cast<int>(whole / 60 % 60);
  int s = static_cast<int>(whole % 60);
  HeartSystem::remainSecond = m * 60 + s;
  HeartSystem::heartTime = rt::formats::FormatCountdown(seconds(HeartSystem::remainSecond),
                                                        rt::formats::CountdownFormat::MinutesSeconds);
}

}  // namespace

HeartSystem* HeartSystem::CreateOnce() {
  // Lives are wallet items: the store context and its wallet come first.
  PursewellContext::EnsureCreated();
  if (rt::Engine::FindObject(kObjectName) == nullptr) {
    rt::Object* o = rt::Object::Create(std::string(kObjectName));
    o->Add<HeartSystem>();
  }
  return Instance();
}

void HeartSystem::ResetStatics() {
  chargeMinutesTime = 20;
  gapTotalSeconds = 0;
  isSuccessServerTime = false;
  heartTime.clear();
  remainSecond = 0;
}

HeartSystem::TimePoint HeartSystem::GetServerTime() {
  return rt::Clocks::UtcNow() +
         duration_cast<TimePoint::duration>(std::chrono::duration<double>(gapTotalSeconds));
}

bool HeartSystem::IsInfinityHeart() {
  std::optional<TimePoint> end = ReadMoment(kEndInfinityKey);
  // Any time left counts, also a part of a second: server time carries the offset's fractions.
  return end && *end - GetServerTime() > TimePoint::duration::zero();
}

bool HeartSystem::IsMax() { return Hearts() > kFullHearts - 1; }

std::string HeartSystem::GetHeartCount() {
  return IsInfinityHeart() ? "--" : rt::formats::FormatInteger(Hearts());
}

std::string HeartSystem::GetHeartTime() {
  if (IsInfinityHeart()) {
    auto left = duration_cast<seconds>(*ReadMoment(kEndInfinityKey) - GetServerTime());
    return rt::formats::FormatCountdown(left, rt::formats::CountdownFormat::HoursMinutesSeconds);
  }
  if (IsMax()) return "FULL";
  return heartTime;
}

rt::LocalDateTime HeartSystem::GetHeartFullTime() {
  int missing = kFullHearts - Hearts() - (Economy::IsPlaying() ? 0 : 1);
  TimePoint at = rt::Clocks::UtcNow() + missing * ChargeTime() + seconds(remainSecond);
  return {at, rt::Clocks::UtcOffsetAt(at)};
}

bool HeartSystem::IsAlarmMax() { return Hearts() >= kFullHearts + (Economy::IsPlaying() ? 1 : 0); }

void HeartSystem::AddInfinityHeart(int min) {
  TimePoint base = IsInfinityHeart() ? *ReadMoment(kEndInfinityKey) : GetServerTime();
  WriteMoment(kEndInfinityKey, base + minutes(min));
}

void HeartSystem::OnLevelCleared() {
  if (Economy::IsPlaying()) Economy::SetPlaying(false);
}

void HeartSystem::Refill() {
  rt::PrefStore& prefs = rt::Prefs::Get();
  if (Hearts() >= kFullHearts) {
    if (prefs.GetString(kSaveHeartTimeKey) != kNone) prefs.SetString(kSaveHeartTimeKey, kNone);
    return;
  }
  TimePoint now = GetServerTime();
  std::optional<TimePoint> start = ReadMoment(kSaveHeartTimeKey);
  // A charge that starts in the future means the clock was set back: it starts again now, rather
  // than keep the player waiting hours behind a countdown that shows only minutes.
  if (!start || *start > now) start = WriteMoment(kSaveHeartTimeKey, now);
  TimePoint next = *start + ChargeTime();
  if (next - now <= TimePoint::duration::zero()) {
    do {
      Kestrune::Wallet::Gain(kHeartItem, 1);
      WriteMoment(kSaveHeartTimeKey, next);
      next += ChargeTime();
    } while (next - now <= TimePoint::duration::zero() && Hearts() <= kFullHearts - 1);
    if (Hearts() > kFullHearts - 1) prefs.SetString(kSaveHeartTimeKey, kNone);
    Kestrune::Wallet::Save();
  }
  ShowSpan(next - now);
}

void HeartSystem::Awake() {
  SingletonComponent::Awake();
  if (!Obj().Parent()) Obj().KeepAcrossLoads();
}

void HeartSystem::Start() {
  using Kestrune::Diagnostics::Debugger;
  Debugger::Assert(Kestrune::Wallet::IsValid(), "HeartSystem starts before the wallet is loaded");
  if (Economy::IsPlaying() && !Kestrune::Profile::IsEnableCheat() && Hearts() > 0) {
    Kestrune::Wallet::Use(kHeartItem, 1);
    Economy::SetPlaying(false);
    // Saved in the same frame as the record, so that a kill now cannot give the life back.
    Kestrune::Wallet::Save();
  }
  serverTime_ = StartTask(CoServerTime());
  StartTask(CoRefill());
  TLNAlarm::UnregisterHeartAlarm();
  ZEPTAHelper::logEvent(kStartEvent, {GetHeartCount()});
}

void HeartSystem::OnPause(bool paused) {
  if (paused) return;
  serverTime_.Stop();
  serverTime_ = StartTask(CoServerTime());
}

void HeartSystem::OnQuit() {
  if (TLNAlarm::HasReceiveNotification()) TLNAlarm::RegisterHeartAlarm();
  ZEPTAHelper::logEvent(kQuitEvent, {GetHeartCount()});
  SingletonComponent::OnQuit();
}

rt::Task HeartSystem::CoServerTime() {
  const std::string host = Kestrune::ServiceSettings::Current().serverTime;
  if (host.empty()) co_return;
  rt::HttpReply reply = co_await rt::Fetch(rt::HttpRequest::Get(host + std::string(kServerTimePath)));
  TakeServerTime(reply);
}

bool HeartSystem::TakeServerTime(const rt::HttpReply& reply) {
  if (!reply.Succeeded()) return false;
  std::optional<TimePoint> server = rt::formats::ParseDate(reply.body, DateFormat::Stamp);
  if (!server) return false;
  gapTotalSeconds = std::chrono::duration<double>(*server - rt::Clocks::UtcNow()).count();
  isSuccessServerTime = true;
  return true;
}

rt::Task HeartSystem::CoRefill() {
  for (int i = 0; i < kServerTimeWaits && !isSuccessServerTime; ++i)
    co_await rt::RealSeconds(kServerTimeWait);
  for (;;) {
    Refill();
    co_await rt::RealSeconds(kTick);
  }
}

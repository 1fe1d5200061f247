/*
 * Sets up the platform component when it wakes and reacts to the app pausing, resuming and
 * quitting. Awake publishes the component in Context, settles the first-run flag and both dates
 * from the preference store, logs a start banner and starts the coroutines, of which the
 * frame-rate one feeds Profile. Pause and quit write the last-played date that the next Awake
 * reads. A recover point, which these methods read and clear but do not set, holds back the
 * broadcasts and the interstitial until a resume has cleared it.
 */
#include "platform/platform_context.h"

#include <cmath>

#include <fmt/format.h>

#include "app/debugger.h"
#include "platform/ads/ad_manager.h"
#include "platform/context.h"
#include "platform/control_center.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

namespace Kestrune {
namespace {

using Diagnostics::Debugger;
using rt::formats::DateFormat;

// First-run detection rests on this key: under another name, an existing player would look new
// once more.
constexpr const char* kLastPlayedKey = "lastPlayed";
constexpr const char* kInstalledKey = "installed";
constexpr const char* kBannerRule = "============================================================";

// The platform's general form of a date-time, as the UTC wall time.
std::string DateText(PlatformContext::TimePoint t) {
  // StoredDate parses with the same DateFormat, so the two must change together or dates already
  // stored stop being readable.
  return rt::formats::FormatDate(t, DateFormat::GeneralDateTime);
}

// A stored date, or none (logged) when the text is no date.
std::optional<PlatformContext::TimePoint> StoredDate(const char* key) {
  rt::PrefStore& prefs = rt::Prefs::Get();
  // A missing key is normal on a first run and stays out of the log; only text that fails to parse
  // is warned about.
  if (!prefs.HasKey(key)) return std::nullopt;
  std::string text = prefs.GetString(key);
  auto parsed = rt::formats::ParseDate(text, DateFormat::GeneralDateTime);
  if (!parsed)
    Debugger::LogWarning(fmt::format("PlatformContext : the stored \"{}\" is no date : {}", key, text));
  return parsed;
}

// The table is built at the first call and shared afterwards. A value added to StoreType needs a
// row here to have a text.
const rt::EnumCodec<PlatformContext::StoreType>& StoreTypeCodec() {
  using S = PlatformContext::StoreType;
  static const rt::EnumCodec<S> codec({{S::PhoneStore, "PhoneStore"},
                                       {S::AndroidStore, "AndroidStore"},
                                       {S::CarrierStoreA, "CarrierStoreA"},
                                       {S::CarrierStoreB, "CarrierStoreB"},
                                       {S::TabletStore, "TabletStore"},
                                       {S::BusinessStore, "BusinessStore"},
                                       {S::DesktopStore, "DesktopStore"},
                                       {S::TileStore, "TileStore"},
                                       {S::HandsetStore, "HandsetStore"},
                                       {S::SocialStore, "SocialStore"}});
  return codec;
}

}  // namespace

RT_DESCRIBE(PlatformContext, rt::Component) {
  d.Field("pubID", &PlatformContext::pubID);
  d.Field("appID", &PlatformContext::appID);
  d.Field("appDisplayName", &PlatformContext::appDisplayName);
  d.Field("prePosition", &PlatformContext::prePosition);
  d.Field("revision", &PlatformContext::revision);
  d.Field("sharedRevision", &PlatformContext::sharedRevision);
  d.Field("storeType", &PlatformContext::storeType, StoreTypeCodec());
  d.Field("storeKey", &PlatformContext::storeKey);
}

void PlatformContext::Awake() {
  Context::KXPlatform = this;
  rt::PrefStore& prefs = rt::Prefs::Get();
  // Goes by the key's presence alone. In this class only Paused and OnQuit write the key, so a run
  // that ends without either leaves the next one counted as first too.
  isFirstRun = !prefs.HasKey(kLastPlayedKey);
  // The field keeps the previous run's date for the whole run: Paused and OnQuit update the store,
  // not this member.
  lastPlayed = StoredDate(kLastPlayedKey).value_or(rt::Clocks::UtcNow());
  if (auto stored = StoredDate(kInstalledKey)) {
    installed = *stored;
  } else {
    installed = rt::Clocks::UtcNow();
    prefs.SetString(kInstalledKey, DateText(installed));
  }

  rt::log::Info("Initialize Debugger");
  rt::log::Info("Debugger.EnableLocalLog:{}", Debugger::EnableLocalLog() ? "True" : "False");
  std::string banner = fmt::format("{}\n\t{} ({}) Version: {}[r{}/{}]", kBannerRule, appID,
                                   NativeInterface::GetBundleIdentifier(),
                                   NativeInterface::GetBundleVersion(), revision, sharedRevision);
  // ADID() can create and store an id at its first read, so with local logging on, the banner may
  // be what triggers that.
  if (Debugger::EnableLocalLog()) banner += "\n\tADID: " + Profile::ADID();
  banner += fmt::format("\n\tScreen - Width: {}, Height: {}\n{}", rt::Screen::Width(), rt::Screen::Height(),
                        kBannerRule);
  // The banner goes in as an argument, not as the format, so braces in an app id are printed as
  // they are.
  rt::log::Info("{}", banner);

  // The bit is looked at once, here: a level that changes later neither starts nor stops the echo.
  if (Profile::IsEchoInput()) {
    Debugger::Log("IsEchoInput");
    StartTask(CoEchoInput());
  }
  StartTask(CoSampleFrameRate());
}

rt::Task PlatformContext::CoEchoInput() {
  for (;;) {
    // The order decides what a frame reports: a press and release within one frame logs only
    // "Began", and "Moved" is logged on every further held frame, even when the pointer stands
    // still.
    const char* phase = rt::Input::WasPressed()    ? "Began"
                        : rt::Input::IsHeld()      ? "Moved"
                        : rt::Input::WasReleased() ? "Ended"
                                                   : nullptr;
    if (phase) {
      glm::vec2 p = rt::Input::PointerPosition();
      Debugger::Log(fmt::format("EI] {} ({},{})", phase, p.x, p.y));
    }
    co_await rt::NextFrame();
  }
}

rt::Task PlatformContext::CoSampleFrameRate() {
  int64_t frames = rt::time::Frame();
  double since = rt::Clocks::RealTime();
  for (;;) {
    co_await rt::RealSeconds(kFpsPeriodSeconds);
    int64_t nowFrames = rt::time::Frame();
    double now = rt::Clocks::RealTime();
    // Divides by the measured time, since the wait can overrun its period: 121 frames in 2.02 s
    // give 59.9, stored as 60. With no time passed the sample is skipped, which avoids a division
    // by zero.
    if (now > since)
      Profile::UpdateFPSHistory(std::round(static_cast<double>(nowFrames - frames) / (now - since)));
    frames = nowFrames;
    since = now;
  }
}

void PlatformContext::OnPause(bool paused) {
  if (paused)
    Paused();
  else
    Resumed();
}

void PlatformContext::Paused() {
  Debugger::Log(
      fmt::format("PlatformContext.OnApplicationPause : True, recoverPoint : {}", recoverPoint.value_or("")));
  // Stored with or without a recover point, because a mobile system may end an app in the
  // background with no quit call.
  rt::Prefs::Get().SetString(kLastPlayedKey, DateText(rt::Clocks::UtcNow()));
  if (!recoverPoint) Obj().BroadcastMessage("OnGamePause", true, rt::Receiver::Optional);
}

void PlatformContext::Resumed() {
  Debugger::Log(fmt::format("PlatformContext.OnApplicationPause : False, recoverPoint : {}",
                            recoverPoint.value_or("")));
  if (!recoverPoint) {
    // Coming back shows the "resume" interstitial, unless the pause was a rewarded video's.
    if (::AdManager* ads = Context::AdManager.Get()) {
      if (!ads->VideoAdShown()) ads->ShowInterstitial("resume", true, nullptr);
      // Cleared after the test above, so one rewarded video holds back one interstitial and the
      // next resume asks for it again.
      ads->SetVideoAdShown(false);
    }
    Obj().BroadcastMessage("OnGamePause", false, rt::Receiver::Optional);
    ControlCenter::GetControlCenterInfo();
  }
  // Cleared last, once the log and the branch above have read it, so a recover point covers a
  // single resume.
  recoverPoint.reset();
  Profile::UpdateSessionStartTime();
}

void PlatformContext::OnQuit() {
  Debugger::Log(
      fmt::format("PlatformContext.OnApplicationQuit recoverPoint : {}", recoverPoint.value_or("")));
  rt::Prefs::Get().SetString(kLastPlayedKey, DateText(rt::Clocks::UtcNow()));
}

}  // namespace Kestrune

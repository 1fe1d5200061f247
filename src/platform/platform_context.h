#pragma once
/// `PlatformContext`: the component on the platform holder that carries the app's identity (set in
/// the "ModuleContext" template), keeps the first-run flag and the last-played and install dates,
/// samples the frame rate, and reacts to the app going to the background and coming back.
///
/// A stored "lastPlayed" or "installed" text that is no date is logged, and the time now is used
/// for it ("installed" is then stored anew); the first-run flag depends only on whether
/// "lastPlayed" exists.
///
/// Pause stores "lastPlayed" and, unless a recover point is set, broadcasts "OnGamePause" (true) to
/// the holder and its children. Resume without a recover point asks for the "resume" interstitial
/// (unless a rewarded video was just shown), broadcasts "OnGamePause" (false) and starts a
/// control-centre request; every resume clears the recover point and restarts the session clock.
#include <chrono>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "runtime/core/component.h"

namespace Kestrune {

class PlatformContext : public rt::Component {
  RT_COMPONENT(PlatformContext)
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  enum class StoreType {
    PhoneStore = 0,
    AndroidStore = 1,
    CarrierStoreA = 2,
    CarrierStoreB = 3,
    TabletStore = 4,
    BusinessStore = 5,
    DesktopStore = 6,
    TileStore = 7,
    HandsetStore = 8,
    SocialStore = 9,
  };
  static constexpr double kFpsPeriodSeconds = 2.0;

  std::string pubID;
  std::string appID;
  std::string appDisplayName;
  glm::vec3 prePosition{0, 0, 0};
  std::string revision;
  std::string sharedRevision;
  StoreType storeType = StoreType::PhoneStore;
  std::string storeKey;
  bool isFirstRun = false;
  std::optional<std::string> recoverPoint;
  TimePoint lastPlayed{};
  TimePoint installed{};

 protected:
  void Awake() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  void Paused();
  void Resumed();
  rt::Task CoEchoInput();
  rt::Task CoSampleFrameRate();
};

}  // namespace Kestrune

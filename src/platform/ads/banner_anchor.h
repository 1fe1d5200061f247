#pragma once
/// `BannerAnchor`: keeps a UI object (a bottom bar, a button) just above the banner advert.
///
/// The object's origin is put on the bottom edge of the visible screen of the camera that draws it,
/// raised by the banner's height while the ad manager runs and by `offsetMilli` millimetres. It is
/// placed one frame after it is enabled and after each orientation change, at once when
/// `BannerActive` changes, and within a second of the ad manager starting or stopping (the first
/// anchor enabled while automatic checking is on watches the manager for all of them).
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class BannerAnchor : public rt::Component {
  RT_COMPONENT(BannerAnchor)
 public:
  /// Seconds between two looks of the checker at the ad manager.
  static constexpr float checkPeriod = 1;

  /// The margin above the banner (or the screen bottom), in millimetres.
  float offsetMilli = 0;

  /// Whether the banner area is reserved; setting another value rearranges every anchor at once.
  static bool BannerActive();
  static void SetBannerActive(bool active);
  /// Whether the first anchor enabled becomes the checker; the app's entry object turns it on.
  static bool UseCheckBannerAnchorAutomatically();
  static void SetUseCheckBannerAnchorAutomatically(bool use);
  /// Places every enabled anchor now, in the order they were enabled.
  static void RearrangeBanners();
  /// Back to a fresh start (a test's fresh game).
  static void ResetStatics();

  /// Places this anchor one frame from now.
  void UpdatePosition();
  /// Places this anchor now; an assertion when no camera draws it.
  void Place();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static rt::Task CoUpdatePosition(rt::Ref<BannerAnchor> anchor);
  int orientationListener_ = 0;
};

#pragma once
/// `KXConsent`: the consent step at start-up. `Begin`, called by the title scene with the start-up
/// callback, locks the scene; when the terms are agreed already it finishes at once, else it shows
/// the dialog of the device's country, a Korean one for "KR", an EU one for a member state, and the
/// world one for the rest. The dialog's start records the answer; the consent step then unlocks
/// the scene and runs the callback. `ShowOptOutAdsSetting` shows the targeted-ads dialog the same way.
///
/// The dialogs are popups of the scene framework, built on first use from their templates
/// ("ConsentKR_Portrait", "ConsentKR_Landscape", the same for "ConsentEU_", "ConsentWorld",
/// "ConsentTargetingAds") under the consent object (template "KXConsent"), and reused. While one is
/// open the scene lock is lifted from input, since the engine's input lock would hold the dialog's
/// own controls as well; the popup's curtain keeps the scene below out of reach instead.
#include <functional>

#include "app/sprites/device_screen.h"
#include "platform/consent/kx_consent_setting.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"

class ConsentEU;
class ConsentKR;
class ConsentWorld;
class ConsentTargetingAds;

class KXConsent : public rt::Component {
  RT_COMPONENT(KXConsent)
 public:
  using Callback = std::function<void()>;
  static constexpr const char* kTemplate = "KXConsent";
  /// The dialogs' view height in world units for a portrait (1136) and a landscape (640) reference
  /// size, at 100 pixels a unit.
  static constexpr float kPortraitHalfHeight = 1136.0f / 200.0f;
  static constexpr float kLandscapeHalfHeight = 640.0f / 200.0f;

  static void Begin(Callback callback);
  static void ShowOptOutAdsSetting(Callback callback);
  /// Finds the consent component of the loaded scenes, or makes one from its template; loads the
  /// settings once (asserting "KXConsent : Fill everything!" when a value is missing).
  static KXConsent* Instance();
  static const KXConsentSetting& Setting();

  void ShowTOSKR(ScreenOrientation orientation);
  void ShowTOSEU(ScreenOrientation orientation);
  void ShowTOSWorld();
  void ShowTargetingAds();
  void OnDidClickStartPlayingKR();
  void OnDidClickStartPlayingEU();
  void OnDidClickStartPlayingWorld();
  void OnDidClickSaveTargetingAds();
  /// Unlocks the scene and runs the callback.
  void FinishConsent();
  /// The dialogs' view: 1136 x 640 for landscape left, 640 x 1136 for every other orientation.
  void UpdateUIWithOrientation(ScreenOrientation orientation);
  float ViewHalfHeight() const { return halfHeight_; }

  /// The dialog made so far, or null.
  rt::Object* DialogObject(std::string_view which) const;
  /// Forgets the instance, the settings and the callback (a test's fresh game).
  static void Reset();

 protected:
  void OnEnable() override;

 private:
  template <class D>
  D* Make(rt::Ref<D>& slot, const std::string& templateName);
  void Unlock();

  rt::Ref<ConsentEU> consentEU;
  rt::Ref<ConsentKR> consentKR;
  rt::Ref<ConsentWorld> consentWorld;
  rt::Ref<ConsentTargetingAds> consentTargetingAds;
  rt::Event<>::Subscription endSubscription_;
  float halfHeight_ = kPortraitHalfHeight;
};

/// The orientation's name: "Unknown", "Portrait", "PortraitUpsideDown", "LandscapeLeft",
/// "LandscapeRight", "AutoRotation".
const char* OrientationName(ScreenOrientation orientation);

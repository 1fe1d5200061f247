#pragma once
/// `Kestrune::Platform`: the door through which the game starts the platform layer and asks it
/// about the device, consent and the outside services.
///
/// `Init` runs the platform's start-up once, from the entry object's creation: the services'
/// dependency check (answered later, on any thread), the platform holder with its context, the
/// control-centre request, the profile, and the companion library. Two flags tell every other
/// part whether the analytics, crash and push services are usable: `FinishedCheckServices` turns
/// true once the check has answered, after `CheckAndFixedServices` holds its result, so a poller on
/// the main thread that sees the first also sees the second.
///
/// Consent is kept as "yes" or "no" under "TOS_Agreed" and "Targeting_Ads_Agreed". While one of
/// the older integer keys "GDPR_Agreed" or "KX_TermsAgree" holds 1 the terms read as agreed, even
/// after a later "no" (the Korean dialog writes only "KX_TermsAgree").
///
/// The recover point names the outside screen the player was sent to; the next pause and resume
/// then pass without the pause broadcast, the resume interstitial and the control-centre request.
#include <any>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/context.h"

namespace rt {
class Object;
}

namespace Kestrune {

class PlatformContext;

class Platform {
 public:
  enum class CONSENT { TOS_Agreed = 0, Targeting_Ads_Agreed = 1 };
  enum class CONSENT_DEPRECATED { GDPR_Agreed = 0, KX_TermsAgree = 1 };

  /// The platform start-up; a second call only repeats the holder's warning.
  static void Init();

  static bool CheckAndFixedServices();
  static void SetCheckAndFixedServices(bool value);
  static bool FinishedCheckServices();
  static void SetFinishedCheckServices(bool value);
  /// The last push token received; empty until the first.
  static std::optional<std::string> PushDeviceToken();

  /// The registered platform context; null before the holder exists.
  static PlatformContext* Info();
  /// The platform holder; a failed assertion and null before it exists.
  static rt::Object* Holder();

  /// Whether the device's country is one of the 28 member states of the list (GB included),
  /// compared case-sensitively.
  static bool IsEU();
  /// The terms consent, after moving the older keys over.
  static bool IsTOSAgreed();
  static void SetIsTOSAgreed(bool value);
  static bool IsTargetingAdsAgreed();
  static void SetIsTargetingAdsAgreed(bool value);
  /// True when the preference under the member's name holds exactly "yes".
  static bool GetConsentAgree(CONSENT type);
  /// Tells the platform modules, stores the decision, reports it, and passes it to the ad networks.
  static void SetConsentAgree(CONSENT type, bool isAgree);
  /// Switches attribution tracking with a consent decision.
  static void PlatformModulesGDPRStateChange(bool isAgreed);

  /// A system alert through the native bridge; `callback` gets true for the positive button.
  static void SystemAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                          std::optional<std::string_view> negativeButton, std::function<void(bool)> callback);

  /// Calls `action` with the values when it is set; does nothing for an empty one.
  template <class F, class... Args>
  static void SafeCallback(const F& action, Args&&... args) {
    if (action) action(std::forward<Args>(args)...);
  }

  /// Sends `msg` with `param` to every active root object of the loaded scenes and their active
  /// descendants, not requiring a receiver.
  static void BroadcastMessage(std::string_view msg, const std::any& param = {});
  /// Marks a trip to the outside screen `name`; ignored (with a warning) before the context exists.
  static void SetRecoverPoint(std::string_view name);
  /// The push service's new token: logged, cut into pieces of 64 characters for the analytics,
  /// passed to attribution and kept. Safe from any thread: the work runs on the main thread.
  static void OnPushTokenReceived(std::string token);
  /// The pieces of 64 characters the token is reported in; a length that is a multiple of 64
  /// yields an empty last piece.
  static std::vector<std::string> TokenPieces(std::string_view token);

  /// Back to the state before `Init` (a test's fresh game).
  static void Reset();

 private:
  friend class Module;
  static void OnDependencyAnswer(bool available, bool isEU, bool tosAgreed);
};

/// The holder of the platform objects: one persistent object built from the template
/// "ModuleContext" and named "__KestrunePlatform__".
class Module {
 public:
  static constexpr std::string_view ModuleCntx = "ModuleContext";
  static constexpr std::string_view kHolderName = "__KestrunePlatform__";

  /// Builds the holder; a second call only warns, and a missing template is an error that leaves
  /// the platform without a holder.
  static void Init();
  /// The holder; a failed assertion and null when it was never built.
  static rt::Object* Holder();
  static void Reset();
};

}  // namespace Kestrune

#pragma once
/// `Kestrune::Promotion::Interstitial`: what the ad manager asks of an interstitial unit, and its
/// factory. The one implementation is `AdHubInterstitialImpl`; the base bodies only assert that
/// they must be overridden and answer false.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ads/ad_listener.h"
#include "platform/ads/ad_type.h"

namespace Kestrune::Promotion {

class Interstitial {
 public:
  virtual ~Interstitial() = default;

  /// An interstitial of the advertising service for ad unit `key1`, whatever network `stype` names.
  static std::unique_ptr<Interstitial> Create(std::string_view stype, std::string_view key1,
                                              std::optional<std::vector<std::string>> pID);

  const Promotion::AdType AdType = Promotion::AdType::INTERSTITIAL;

  virtual bool IsLoadedImpl();
  virtual bool IsLoadableImpl();
  virtual void Initialize();
  /// Requests an ad; `onLoaded` gets the result.
  virtual void Load(std::function<void(bool)> onLoaded);
  /// Shows the loaded ad for `zone`: `onShown` when it has opened, `onClosed` exactly once when it
  /// has gone (true when the player left the app through it; false when closed without a click,
  /// when it could not show, or when the unit was destroyed first).
  virtual void Show(std::string_view zone, std::function<void()> onShown, std::function<void(bool)> onClosed);
  virtual void Destroy();

  bool IsLoaded() { return IsLoadedImpl(); }
  bool IsLoadable() { return IsLoadableImpl(); }

 protected:
  std::shared_ptr<AdManagerCallbackListener> admanagerCallback;
};

}  // namespace Kestrune::Promotion

#pragma once
/// `Kestrune::Promotion::Banner`: what the ad manager asks of a banner unit, and its factory.
///
/// The one implementation is `AdHubBannerImpl` (adhub_banner.h); the base bodies exist only to
/// catch a missing override: each asserts that it must be overridden and answers false or 0.
#include <memory>
#include <string_view>

#include "platform/ads/ad_listener.h"
#include "platform/ads/ad_type.h"

namespace Kestrune::Promotion {

class Banner {
 public:
  virtual ~Banner() = default;

  /// A banner unit for any network name, with a new listener; asserts when none could be made.
  static std::unique_ptr<Banner> Create(std::string_view stype, std::string_view key1, bool bannerOnBottom);

  bool bannerOnBottom = true;
  std::shared_ptr<AdManagerCallbackListener> admanagerCallback;
  const Promotion::AdType AdType = Promotion::AdType::BANNER;

  /// Destroys the view, makes a new one and loads it.
  virtual void Reload() {}
  /// Makes the view when there is none; status None.
  virtual void Initialize();
  /// Requests an ad; `callback` (kept for later loads) gets each result.
  virtual void Load(std::function<void(bool)> callback);
  /// The banner's height in screen pixels, without margin.
  virtual int GetBannerHeightInPixel();
  virtual void Show();
  virtual void Destroy();
  virtual void Hide();
  virtual bool IsVisibleImpl();
  virtual bool IsLoadableImpl();
  virtual bool IsLoadedImpl();

  bool IsLoaded() { return IsLoadedImpl(); }
  bool IsLoadable() { return IsLoadableImpl(); }
  bool IsVisible() { return IsVisibleImpl(); }
};

}  // namespace Kestrune::Promotion

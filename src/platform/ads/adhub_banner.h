#pragma once
/// `Kestrune::Promotion::AdHubBannerImpl`: a banner of the advertising service.
///
/// Status: None after `Initialize`, Loading while a request runs (and after a failed one, which is
/// never retried), Loaded, Show. A loaded banner stays hidden until `Show`. A tap sends the player
/// out of the app: the unit sets the recover point "click", so the return shows no interstitial,
/// and reports the click once the outside screen has closed. Every notification of the view is
/// handled on the main thread, in the order written below.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/ads/ad_unit_common.h"
#include "platform/ads/banner.h"

namespace Kestrune::Promotion {

class AdHubBannerImpl : public Banner {
 public:
  enum class Status { None = 0, Init = 1, Loading = 2, Loaded = 3, Show = 4 };
  /// The advertising service's name of the adaptive full-width size.
  static constexpr std::string_view kSmartBanner = "SMART_BANNER";

  AdHubBannerImpl(bool bannerOnBottom, std::string adHubId);
  AdHubBannerImpl(std::string network, bool bannerOnBottom, std::string adHubId);

  void Reload() override;
  void Initialize() override;
  /// Without a view: an assertion and nothing else.
  void Load(std::function<void(bool)> callback) override;
  int GetBannerHeightInPixel() override;
  void Show() override;
  void Destroy() override;
  void Hide() override;
  bool IsVisibleImpl() override { return adhub && visible; }
  bool IsLoadableImpl() override { return adhub && status < Status::Loading; }
  bool IsLoadedImpl() override { return adhub && status == Status::Loaded; }

  Status CurrentStatus() const { return status; }
  const std::optional<std::string>& NetworkAdapterName() const { return networkAdapterName; }

 private:
  void OnLoaded();
  void OnFailedToLoad(const std::string& message);
  void OnLeavingApplication();
  void OnClosed();

  bool onBottom = true;
  bool visible = false;
  std::string adHubId;
  std::string networkInConfig;
  std::optional<std::string> networkAdapterName;
  std::unique_ptr<AdView> adhub;
  Status status = Status::None;
  UnitLife life_;
};

}  // namespace Kestrune::Promotion

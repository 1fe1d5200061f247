#pragma once
/// `Kestrune::Promotion::AdHubVideoImpl`: the rewarded video of the advertising service.
///
/// Status: None, Init (`Initialize`; it stays Init while a request runs), Loaded, Show, then Init
/// and a new request at once after each close; a failed load asks again 30 seconds later, until
/// the unit is destroyed. The service's video object is shared and kept: `Destroy` only
/// unsubscribes and forgets it (status None), and ends a show still up with a false. Opening the
/// video sets the recover point "rewardvideoads", so the return from it shows no interstitial.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/ad_unit_common.h"
#include "platform/ads/video.h"

namespace Kestrune::Promotion {

class AdHubVideoImpl : public Video {
 public:
  enum class Status { None = 0, Init = 1, Loading = 2, Loaded = 3, Show = 4 };

  AdHubVideoImpl(std::string network, std::string key);
  AdHubVideoImpl(std::string network, std::string key, std::optional<std::vector<std::string>> placementIds);
  /// A show still pending reports false.
  ~AdHubVideoImpl() override;

  void Destroy() override;
  bool IsLoadedImpl() override;
  bool IsLoadableImpl() override;
  void Initialize() override;
  /// Only from None (initialising first) or Init; in any other status `onLoaded(false)`.
  void Load(std::function<void(bool)> onLoaded) override;
  /// Without a loaded video `onClosed(false)` on the next frame.
  void Show(std::string_view zone, std::function<void(bool)> onClosed) override;
  bool IsAvailableImpl() override { return adhub && adhub->IsLoaded(); }

  Status CurrentStatus() const { return status; }
  const std::optional<std::string>& NetworkAdapterName() const { return networkAdapterName; }

 private:
  void OnLoaded();
  void OnFailedToLoad(const std::string& message);
  void OnOpening();
  void OnClosed();
  void Close(bool rewarded);

  std::shared_ptr<AdView> adhub;
  double showInvokeTime = 0;
  std::string videoKey;
  std::vector<std::string> placementID;
  std::optional<std::string> networkAdapterName;
  std::string networkInConfig;
  std::string targetZone;
  bool didClicked = false;
  bool isCompleteShow = false;
  bool alBak = false;
  Status status = Status::None;
  UnitLife life_;
};

}  // namespace Kestrune::Promotion

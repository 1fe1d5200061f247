#pragma once
/// `Kestrune::Promotion::AdHubInterstitialImpl`: an interstitial of the advertising service.
///
/// Status: None, Init (first `Load`), Loading, Loaded, Show, then Init and Loading again at once
/// after each close: every load makes a new service object, destroyed after its close. A failed
/// load destroys the object and tries again 30 seconds later, until a load works or the unit is
/// destroyed from outside (the ad manager stopping), which cancels the pending try. A `Show` that
/// finds no loaded ad answers the close action with false on the next frame and loads anew. While
/// the ad is up the game's sound is paused; the close sets it back to what it was.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/ad_unit_common.h"
#include "platform/ads/interstitial.h"

namespace Kestrune::Promotion {

class AdHubInterstitialImpl : public Interstitial {
 public:
  enum class Status { None = 0, Init = 1, Loading = 2, Loaded = 3, Show = 4 };

  explicit AdHubInterstitialImpl(std::string key);
  AdHubInterstitialImpl(std::string key, std::optional<std::vector<std::string>> placementIds);
  /// A show still pending reports its close with false.
  ~AdHubInterstitialImpl() override;

  bool IsLoadedImpl() override { return status == Status::Loaded; }
  bool IsLoadableImpl() override { return status < Status::Loading; }
  void Initialize() override;
  /// A status that is not loadable logs a warning and leaves `onLoaded` uncalled.
  void Load(std::function<void(bool)> onLoaded) override;
  void Show(std::string_view zone, std::function<void()> onShown,
            std::function<void(bool)> onClosed) override;
  /// Drops the service object (asserting that there is one), cancels a pending retry, and ends a
  /// show still up with its close action's false. Status Init.
  void Destroy() override;

  Status CurrentStatus() const { return status; }
  const std::optional<std::string>& NetworkAdapterName() const { return networkAdapterName; }

 private:
  void OnLoaded();
  void OnFailedToLoad(const std::string& message);
  void OnOpening();
  void OnClosed();
  void DropService();
  /// Calls the pending close action with `clicked`, at most once.
  void Close(bool clicked);

  std::unique_ptr<AdView> adhub;
  std::string interstitialKey;
  std::vector<std::string> placementID;
  bool didClicked = false;
  std::optional<std::string> networkAdapterName;
  std::string networkInConfig{kAdHubNetwork};
  std::string adNetwork{kAdHubNetwork};
  double showInvokeTime = 0;
  std::string targetZone;
  bool alBak = false;
  Status status = Status::None;
  UnitLife life_;
};

}  // namespace Kestrune::Promotion

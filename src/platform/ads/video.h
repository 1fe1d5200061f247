#pragma once
/// `Kestrune::Promotion::Video`: what the ad manager asks of a rewarded-video unit, and its factory.
/// The one implementation is `AdHubVideoImpl`; the base bodies only assert that they must be
/// overridden and answer false.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_listener.h"
#include "platform/ads/ad_type.h"

namespace Kestrune::Promotion {

class Video {
 public:
  virtual ~Video() = default;

  /// A rewarded video of the advertising service for ad unit `key1`, reporting network `stype`.
  static std::unique_ptr<Video> Create(std::string_view stype, std::string_view key1,
                                       std::optional<std::vector<std::string>> pID);

  /// The ad unit id; nothing reads it.
  std::string zoneId;
  const Promotion::AdType AdType = Promotion::AdType::VIDEO;

  virtual void Destroy();
  virtual bool IsLoadedImpl();
  virtual bool IsLoadableImpl();
  virtual void Initialize();
  virtual void Load(std::function<void(bool)> onLoaded);
  /// Shows the loaded video for `zone`; `onClosed` gets, exactly once, whether the reward was earned
  /// (false when nothing could be shown or the unit was destroyed first).
  virtual void Show(std::string_view zone, std::function<void(bool)> onClosed);
  virtual bool IsAvailableImpl();

  bool IsLoaded() { return IsLoadedImpl(); }
  bool IsLoadable() { return IsLoadableImpl(); }
  bool IsAvailable() { return IsAvailableImpl(); }

 protected:
  std::shared_ptr<AdManagerCallbackListener> admanagerCallback;
};

}  // namespace Kestrune::Promotion

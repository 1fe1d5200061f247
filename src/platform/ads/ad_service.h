#pragma once
/// `Kestrune::Promotion::AdService`: the outside mobile advertising service, as the ad units speak
/// to it. It makes banner views and interstitials for an ad unit id, keeps one shared rewarded-video
/// object, and raises each view's notifications later, from whatever thread it likes; the units hand
/// every notification to the main thread before they act on it.
///
/// The start-up installs one implementation (the desktop's draws plainly labelled local cards);
/// with none installed no view can be made, so every load fails and nothing is shown.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Kestrune::Promotion {

/// One ad request: the unit it is for and the extra keys it carries ("npa").
struct AdRequest {
  std::string adUnitId;
  std::map<std::string, std::string> extras;
};

/// What a view reports. Each may be called from any thread; an unset one is not called.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(std::string message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
  /// Rewarded videos only: the reward was earned; then the video has played to its end.
  std::function<void()> rewarded;
  std::function<void()> completed;
};

/// A banner view, an interstitial, or the rewarded-video object.
class AdView {
 public:
  virtual ~AdView() = default;
  /// Replaces the view's subscribers; empty events unsubscribe.
  virtual void Subscribe(AdEvents events) = 0;
  /// Asks for an ad; the answer is `loaded` or `failedToLoad`, later.
  virtual void LoadAd(const AdRequest& request) = 0;
  /// Whether an ad is loaded and not yet shown.
  virtual bool IsLoaded() const = 0;
  /// Puts the loaded ad on screen: a full-screen ad answers `opening`, and `closed` once the player
  /// has dismissed it; a banner just appears.
  virtual void Show() = 0;
  /// Takes a banner off the screen (it stays loaded); nothing for full-screen ads.
  virtual void Hide() = 0;
  /// Takes the view down for good; it raises nothing afterwards.
  virtual void Destroy() = 0;
  /// The class name of the mediation adapter that served the loaded ad; empty when it names none.
  virtual std::string MediationAdapterClassName() const = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  /// Starts the service; `done` gets its status text, later, once, on any thread.
  virtual void Initialize(std::function<void(std::string status)> done) = 0;
  /// A new banner view of the adaptive full-width size, at the bottom or the top of the screen.
  virtual std::unique_ptr<AdView> CreateBanner(std::string_view adUnitId, bool bottom) = 0;
  /// A new interstitial for one load and one show.
  virtual std::unique_ptr<AdView> CreateInterstitial(std::string_view adUnitId) = 0;
  /// The one rewarded-video object of the service; the same object on every call.
  virtual std::shared_ptr<AdView> RewardedVideo() = 0;
  virtual void SetApplicationVolume(float volume) = 0;
  virtual void SetApplicationMuted(bool muted) = 0;
  /// True when the adverts are drawn in the game's own window and take their own touches (the
  /// desktop's cards): the ad manager then leaves the game's input unlocked while one is up, since a
  /// locked input would also keep the player from the advert's own buttons.
  virtual bool ShowsInGame() const { return false; }

  /// The installed service, or null.
  static AdService* Current();
  /// Installs `service` (null removes it).
  static void Install(std::shared_ptr<AdService> service);
};

}  // namespace Kestrune::Promotion

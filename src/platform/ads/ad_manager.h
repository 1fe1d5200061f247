#pragma once
/// `AdManager`: the one component that runs the game's advertising, on the platform holder.
///
/// At creation it registers itself in `Kestrune::Context::AdManager`, loads the ad configuration,
/// builds at most one banner, one interstitial and one rewarded-video unit from its orders, and
/// starts loading the video. From then on it answers: may an interstitial show now for this zone
/// (a scene, a popup, or "resume"), and shows it; is a rewarded video ready, and shows it; how tall
/// is the banner.
///
/// Interstitials need ads running (`Run` .. `Stop`), no one-shot skip, no skip window, a zone of the
/// configuration for the name and direction, the zone's interval passed since the last full-screen
/// ad closed, and a loaded unit. Rewarded videos need only a loaded unit, also while stopped. All
/// times are the engine's real time since start-up; nothing here is stored.
///
/// Every completion action handed to the manager is called exactly once, on the main thread: false
/// one frame later when nothing could be shown, else when the ad has gone (also when the unit is
/// destroyed while its ad is up, or the manager itself goes).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/ad_type.h"
#include "runtime/core/component.h"

namespace Kestrune::Promotion {
class Banner;
class Configuration;
class Interstitial;
class InterstitialZone;
class Video;
}  // namespace Kestrune::Promotion

/// Bits of a run mode; `kAsConfigured` (all three) keeps the kinds that the configuration gave.
struct AdManagerMode {
  static constexpr int Banner = 1;
  static constexpr int Interstitial = 16;
  static constexpr int Video = 256;
  static constexpr int kAsConfigured = Banner | Interstitial | Video;
};

class AdManager : public rt::Component {
  RT_COMPONENT(AdManager)
 public:
  using AdType = Kestrune::Promotion::AdType;
  using Completion = std::function<void(bool)>;
  /// A multicast notification; subscribers are kept by id, in the order they subscribed.
  class Notice {
   public:
    int Add(std::function<void(AdType)> subscriber);
    void Remove(int id);
    void Fire(AdType type) const;

   private:
    std::map<int, std::function<void(AdType)>> subscribers_;
    int next_ = 1;
  };
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };

  static constexpr std::string_view Version = "4.0";
  static constexpr float kFirstDisplayTime = -1000;
  /// The banner's margin: three density-independent pixels.
  static constexpr float kBannerMarginDp = 3;
  static constexpr float kBaseDpi = 160;
  /// The backdrop behind the banner: black at this opacity.
  static constexpr float kBackdropAlpha = 0.7f;

  AdManager();
  ~AdManager() override;

  /// Set in the editor; nothing reads it.
  std::string adhubID;
  Notice OnPrevShow, OnShown, OnClosed;

  /// Starts ads in mode `m` (see `AdManagerMode`); nothing for a no-ads profile or when running.
  void Run(int m);
  /// Destroys the banner and interstitial units and stops; the video stays available.
  void Stop();
  /// The interstitial decision; uses up the one-shot skip when ads run.
  bool IsPossibleToShowInterstitial(std::string_view zone, bool isEnter);
  /// Decides and shows; `onClose` gets true when the player left the app through the ad.
  void ShowInterstitial(std::string_view zone, bool isEnter, Completion onClose);
  bool IsPossibleToShowVideo();
  /// Shows a rewarded video; `onClose` gets true when the reward was earned. `level` is ignored.
  void ShowVideo(std::string_view zone, Completion onClose, int level);
  /// Refuses interstitials for `seconds` of real time from now; a later call replaces the window.
  void SkipInterstitial(float seconds);
  void SkipInterstitialOnce() { skipInterstitial = true; }
  void ShowBanner();
  void HideBanner();
  void BannerReload();
  void SetAdsMuted(bool muted);
  /// True when an interstitial or a video unit exists.
  bool HasDisplayedFullScreen() const;

  int ImpressionCount() const { return impressionCount; }
  void SetImpressionCount(int count);
  float LastDisplayTime() const { return lastDisplayTime; }
  void SetLastDisplayTime(float seconds);
  bool VideoAdShown() const { return videoAdShown; }
  void SetVideoAdShown(bool shown) { videoAdShown = shown; }
  bool InterstitialAdShown() const { return interAdShown; }
  bool Running() const { return running; }
  int Mode() const { return mode; }
  bool UseVideo() const { return useVideo; }
  bool UseInterstitial() const { return useInterstitial; }
  bool UseBanner() const { return useBanner; }
  Kestrune::Promotion::Video* VideoInst() const { return videoInst.get(); }
  Kestrune::Promotion::Banner* BannerInst() const { return bannerInst.get(); }
  Kestrune::Promotion::Interstitial* InterstitialInst() const { return interstitialInst.get(); }

  /// The loaded configuration; null when loading failed or before the manager was created.
  static std::shared_ptr<Kestrune::Promotion::Configuration> Config();
  static void SetConfig(std::shared_ptr<Kestrune::Promotion::Configuration> config);
  /// The banner's height in screen pixels with its margin, while a banner is configured and in use;
  /// 0 when the banner is off.
  static int GetBannerHeightInPixel();
  /// The primary key of the first order that is switched on; empty when none is.
  static std::string GetFirstPrimaryKey();
  /// The translucent band behind the banner, in screen pixels from the top left.
  static Rect BannerBackdrop();
  /// Forgets the configuration (a test's fresh game).
  static void ResetStatics();

 protected:
  void Awake() override;
  /// Draws the backdrop behind a visible banner while ads run (nothing while headless).
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildUnits();
  void BuildBackdrop();
  /// The zone when its interval has passed and no skip window is open; null otherwise.
  const Kestrune::Promotion::InterstitialZone* IsTimeToShow(std::string_view zone, bool isEnter) const;
  /// Wraps `onClose` so that it runs at most once, and the manager's own end calls it with false.
  Completion Once(Completion onClose);
  void AfterFullScreen(AdType type);

  int mode = AdManagerMode::kAsConfigured;
  bool useVideo = false, useInterstitial = false, useBanner = false;
  bool running = false;
  std::unique_ptr<Kestrune::Promotion::Video> videoInst;
  std::unique_ptr<Kestrune::Promotion::Banner> bannerInst;
  std::unique_ptr<Kestrune::Promotion::Interstitial> interstitialInst;
  int impressionCount = 0;
  bool videoAdShown = false;
  bool interAdShown = false;
  bool skipInterstitial = false;
  float lastDisplayTime = kFirstDisplayTime;
  float timeOfEndSkip = 0;
  std::map<int, std::shared_ptr<Completion>> pending_;
  int nextPending_ = 1;
};

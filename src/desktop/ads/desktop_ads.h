#pragma once
/// `DesktopAdService`: the desktop's advertising service. Nothing is fetched: every advert is a
/// plainly labelled local card drawn in the game window with the UI kit.
///
/// A load answers a few frames later: loaded, or "no fill" while the service is made to fail. A
/// full-screen card (template "ads/AdCard") opens on `Show`; its "Visit" button counts as leaving
/// the app through the ad (no page is opened), its close button or Escape closes it. A rewarded
/// video's card counts down `kRewardSeconds` of real time and then earns its reward, before the
/// player closes it; closed earlier, it earns nothing. While a video card is up the game is paused
/// and resumed around it, as a phone does around the video's own screen, which also ends the
/// recover point the video set. A banner is a band at the bottom of the window (template
/// "ads/AdBanner"); tapping it counts as a trip out of the app and back.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"

class DesktopAdService : public Kestrune::Promotion::AdService {
 public:
  static constexpr int kLoadFrames = 3;
  static constexpr double kRewardSeconds = 5;
  static constexpr const char* kAdapterName = "DesktopLocalCardAdapter";

  DesktopAdService();
  ~DesktopAdService() override;

  /// A failing service answers every load with "no fill".
  void MakeFail(bool fail);
  /// The requests made, in order ("interstitial unit-id npa=0").
  const std::vector<std::string>& Requests() const;

  void Initialize(std::function<void(std::string status)> done) override;
  std::unique_ptr<Kestrune::Promotion::AdView> CreateBanner(std::string_view adUnitId, bool bottom) override;
  std::unique_ptr<Kestrune::Promotion::AdView> CreateInterstitial(std::string_view adUnitId) override;
  std::shared_ptr<Kestrune::Promotion::AdView> RewardedVideo() override;
  void SetApplicationVolume(float volume) override;
  void SetApplicationMuted(bool muted) override;
  /// The cards are drawn in the game window, and their dim takes every touch meant for the game.
  bool ShowsInGame() const override { return true; }

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<Kestrune::Promotion::AdView> video_;
};

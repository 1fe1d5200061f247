#pragma once
// A rewarded video for the tests of the screens that offer one, under the real ad manager and its
// daily gate (`RewardAd`): the test says whether a video can be had, and ends the video on screen,
// watched to its end or closed early. Make it after the test's preference store and frame runner
// exist, and let it go before they do. Header only: the test programs that use it link the
// platform floor, the common test support does not.
#include <memory>
#include <string>

#include "app/task_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/configuration.h"
#include "platform/context.h"
#include "platform/native/native_interface.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/services/reachability.h"
#include "runtime/store/prefs.h"

namespace test {

class VideoAds {
 public:
  /// `inGame`: the service draws its videos in the game's window, as the desktop's does.
  explicit VideoAds(bool inGame = false) {
    service_->inGame = inGame;
    AdManager::ResetStatics();
    rt::Reachability::Reset();
    Kestrune::Promotion::AdService::Install(service_);
    Kestrune::Promotion::Configuration::OverrideResourceJson(
        R"({"order": [{"adNetwork": "adhub", "adType": "VIDEO", "primaryKey": "video-1"}]})");
    // The ad manager reads the interstitial zones of this app version; none is ever asked for.
    rt::Prefs::Get().SetString("InterstitialZone", R"([{"Name": "PlayScene", "When": "IN", "Interval": 0}])");
    rt::Prefs::Get().SetString("CurrentVersion", Kestrune::NativeInterface::GetBundleVersion());
    TaskManager::EnsureRunner();
    manager_ = rt::Object::Create("VideoAdsHolder")->Add<AdManager>();
  }
  ~VideoAds() {
    if (AdManager* manager = manager_.Get()) rt::Object::Destroy(&manager->Obj());
    Kestrune::Promotion::Configuration::OverrideResourceJson(std::nullopt);
    Kestrune::Promotion::AdService::Install(nullptr);
    AdManager::ResetStatics();
    rt::Reachability::Reset();
  }
  VideoAds(const VideoAds&) = delete;
  VideoAds& operator=(const VideoAds&) = delete;

  /// Ready: the network is up and a video has loaded. Not ready: the machine has no network, so
  /// nothing is offered and a video asked for answers "not watched" at once. Takes effect on the
  /// next frame.
  void SetReady(bool ready) {
    rt::Reachability::Set(ready ? rt::Reach::ViaWifi : rt::Reach::None);
    if (ready && !view_->loaded && view_->events.loaded) {
      view_->loaded = true;
      view_->events.loaded();
    }
  }
  /// How many videos were put on screen.
  int Shown() const { return view_->shown; }
  /// Ends the video on screen; `watched` earns its reward. The screens hear of it on the next frame.
  void Finish(bool watched) {
    if (watched && view_->events.rewarded) view_->events.rewarded();
    if (watched && view_->events.completed) view_->events.completed();
    if (view_->events.closed) view_->events.closed();
  }

 private:
  struct View : Kestrune::Promotion::AdView {
    Kestrune::Promotion::AdEvents events;
    bool loaded = false;
    int shown = 0;
    void Subscribe(Kestrune::Promotion::AdEvents e) override { events = std::move(e); }
    void LoadAd(const Kestrune::Promotion::AdRequest&) override {}
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      ++shown;
      loaded = false;
      if (events.opening) events.opening();
    }
    void Hide() override {}
    void Destroy() override {}
    std::string MediationAdapterClassName() const override { return "TestAdapter"; }
  };
  struct Service : Kestrune::Promotion::AdService {
    std::shared_ptr<View> video = std::make_shared<View>();
    bool inGame = false;
    bool ShowsInGame() const override { return inGame; }
    void Initialize(std::function<void(std::string)> done) override { done("ready"); }
    std::unique_ptr<Kestrune::Promotion::AdView> CreateBanner(std::string_view, bool) override {
      return nullptr;
    }
    std::unique_ptr<Kestrune::Promotion::AdView> CreateInterstitial(std::string_view) override {
      return nullptr;
    }
    std::shared_ptr<Kestrune::Promotion::AdView> RewardedVideo() override { return video; }
    void SetApplicationVolume(float) override {}
    void SetApplicationMuted(bool) override {}
  };

  std::shared_ptr<Service> service_ = std::make_shared<Service>();
  std::shared_ptr<View> view_ = service_->video;
  rt::Ref<AdManager> manager_;
};

}  // namespace test

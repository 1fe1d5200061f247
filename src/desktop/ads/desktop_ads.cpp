/*
 * Turns ad requests into delayed answers and on-screen cards. A load records its request and, a
 * few frames later, marks the view loaded or failed; a show then opens an `AdCard` whose reports
 * become the view's events. Deferred tasks and card reports hold the view's `ViewState` weakly, so
 * a late one finds nothing to call once the view is destroyed or gone. The service and the views
 * it creates share one `Shared` with the failure switch and the request list.
 */
#include "desktop/ads/desktop_ads.h"

#include <fmt/format.h>

#include "app/task_manager.h"
#include "desktop/ads/ad_card.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"

using Kestrune::Promotion::AdEvents;
using Kestrune::Promotion::AdRequest;
using Kestrune::Promotion::AdView;

// Held by shared pointer in the service and in its views, so a view that outlives the service can
// still record a load.
struct DesktopAdService::Shared {
  bool fail = false;
  std::vector<std::string> requests;
};

namespace {

enum class Kind { Banner, Interstitial, Video };

constexpr std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Banner:
      return "banner";
    case Kind::Interstitial:
      return "interstitial";
    case Kind::Video:
      return "video";
  }
  return "";
}

/// What a view's deferred answers and its card still need once the view itself may be gone.
struct ViewState {
  AdEvents events;
  // Set by a load's answer. A full-screen show spends it, so the next show needs a new load; a
  // banner keeps it and can be shown again.
  bool loaded = false;
  // Goes from false to true once and is not reset: from then on answers are dropped and `IsLoaded`
  // is false.
  bool destroyed = false;
  rt::Ref<AdCard> card;
};

// Calls one handler of the view, chosen by member pointer, if the view still lives and the handler
// is set. The handler is copied before the call and the locked state is held through it, so a
// handler may resubscribe or destroy its own view without freeing the function that is running.
void Raise(const std::weak_ptr<ViewState>& weak, std::function<void()> AdEvents::* event) {
  auto state = weak.lock();
  if (!state || state->destroyed) return;
  if (auto handler = state->events.*event) handler();
}

class DesktopAdView : public AdView {
 public:
  DesktopAdView(Kind kind, std::string adUnitId, std::shared_ptr<DesktopAdService::Shared> shared)
      : kind_(kind), adUnitId_(std::move(adUnitId)), shared_(std::move(shared)) {}
  // Inside a destructor the call resolves to this class's `Destroy`, not to `DesktopVideo`'s empty
  // override, so releasing the video object still takes its card down.
  ~DesktopAdView() override { Destroy(); }

  // Replaces the whole set of handlers. They are looked up when an event is raised, so subscribing
  // after `LoadAd` but before its answer still works.
  void Subscribe(AdEvents events) override { state_->events = std::move(events); }

  void LoadAd(const AdRequest& request) override {
    // The line names the request's unit id, not the view's own: the video view is built with an
    // empty one.
    std::string line = fmt::format("{} {}", KindName(kind_), request.adUnitId);
    for (const auto& [key, value] : request.extras) line += fmt::format(" {}={}", key, value);
    shared_->requests.push_back(line);
    // Read at the request, so a `MakeFail` made while the load is pending does not change its
    // answer.
    const bool fail = shared_->fail;
    std::weak_ptr<ViewState> weak = state_;
    TaskManager::DoNextFrame(
        [weak, fail] {
          auto state = weak.lock();
          if (!state || state->destroyed) return;
          // Set before the handler runs, so a `loaded` handler can call `Show` straight away. A
          // failed load also clears an earlier success.
          state->loaded = !fail;
          if (fail) {
            if (auto failed = state->events.failedToLoad)
              failed("no fill (the local service was made to fail)");
          } else {
            Raise(weak, &AdEvents::loaded);
          }
        },
        DesktopAdService::kLoadFrames);
  }

  bool IsLoaded() const override { return state_->loaded && !state_->destroyed; }

  void Show() override {
    // Showing before a load has answered, or after `Destroy`, does nothing and raises no event.
    if (!IsLoaded()) return;
    if (kind_ == Kind::Banner) {
      ShowBanner();
      return;
    }
    state_->loaded = false;
    std::weak_ptr<ViewState> weak = state_;
    AdCard::Reports reports;
    reports.visit = [weak] { Raise(weak, &AdEvents::leavingApplication); };
    reports.closed = [weak] { Raise(weak, &AdEvents::closed); };
    if (kind_ == Kind::Video) {
      // Only a video gets this report; the reward is raised before the completion.
      reports.rewarded = [weak] {
        Raise(weak, &AdEvents::rewarded);
        Raise(weak, &AdEvents::completed);
      };
    }
    const bool video = kind_ == Kind::Video;
    const std::string message =
        video ? "A local rewarded video: watch the countdown to its end to earn the reward. Nothing was "
                "downloaded."
              : "A local interstitial card, made on this computer. Nothing was downloaded.";
    // An interstitial passes 0 seconds, which makes its card unrewarded, and does not pause the
    // game.
    state_->card = AdCard::Open(AdCard::kCardTemplate, message, video ? DesktopAdService::kRewardSeconds : 0,
                                video, std::move(reports));
    if (!state_->card) {
      rt::log::Warning("DesktopAdService : the card template {} is missing; the ad closes at once",
                       AdCard::kCardTemplate);
      // Without a card no close would ever be reported, so it is raised here, with no `opening`
      // before it; a caller waiting for the ad to end can go on.
      Raise(weak, &AdEvents::closed);
      return;
    }
    Raise(weak, &AdEvents::opening);
  }

  void Hide() override {
    // Acts on banners only; a full-screen card stays up until it is closed or dismissed.
    if (AdCard* card = state_->card.Get(); card && kind_ == Kind::Banner) card->SetVisible(false);
  }

  void Destroy() override {
    if (state_->destroyed) return;
    // Marked before the card is dismissed, so nothing raised from here on reaches the subscriber.
    // The flag also makes the destructor's call harmless after an explicit `Destroy`.
    state_->destroyed = true;
    if (AdCard* card = state_->card.Get()) card->Dismiss();
  }

  std::string MediationAdapterClassName() const override { return DesktopAdService::kAdapterName; }

 private:
  void ShowBanner() {
    // A hidden band is shown again rather than opened twice. If the template was missing the
    // reference is empty, and the next show tries to open it anew.
    if (AdCard* card = state_->card.Get()) {
      card->SetVisible(true);
      return;
    }
    std::weak_ptr<ViewState> weak = state_;
    AdCard::Reports reports;
    // A tap on a banner is a trip out of the app and back: pause, resume, then the closed outside screen.
    reports.visit = [weak] {
      Raise(weak, &AdEvents::leavingApplication);
      // The pause comes one frame after the tap and the resume two frames after it. Neither
      // broadcast depends on the view, so a view destroyed in between cannot leave the game
      // paused; only its `closed` event is dropped.
      TaskManager::DoNextFrame([] { rt::Engine::BroadcastPause(true); }, 1);
      TaskManager::DoNextFrame(
          [weak] {
            rt::Engine::BroadcastPause(false);
            Raise(weak, &AdEvents::closed);
          },
          2);
    };
    state_->card = AdCard::Open(AdCard::kBannerTemplate, "Advertisement: a local banner card", 0, false,
                                std::move(reports));
  }

  Kind kind_;
  std::string adUnitId_;
  std::shared_ptr<DesktopAdService::Shared> shared_;
  std::shared_ptr<ViewState> state_ = std::make_shared<ViewState>();
};

/// The one video object: destroying it would end every later load, so only its card goes.
class DesktopVideo : public DesktopAdView {
 public:
  using DesktopAdView::DesktopAdView;
  void Destroy() override {}
};

}  // namespace

DesktopAdService::DesktopAdService() : shared_(std::make_shared<Shared>()) {}
DesktopAdService::~DesktopAdService() = default;

void DesktopAdService::MakeFail(bool fail) { shared_->fail = fail; }
const std::vector<std::string>& DesktopAdService::Requests() const { return shared_->requests; }

void DesktopAdService::Initialize(std::function<void(std::string status)> done) {
  TaskManager::DoNextFrame(
      [done = std::move(done)] {
        if (done) done("local cards ready");
      },
      kLoadFrames);
}

std::unique_ptr<AdView> DesktopAdService::CreateBanner(std::string_view adUnitId, bool) {
  return std::make_unique<DesktopAdView>(Kind::Banner, std::string(adUnitId), shared_);
}

std::unique_ptr<AdView> DesktopAdService::CreateInterstitial(std::string_view adUnitId) {
  return std::make_unique<DesktopAdView>(Kind::Interstitial, std::string(adUnitId), shared_);
}

std::shared_ptr<AdView> DesktopAdService::RewardedVideo() {
  // Made on first request and kept by the service, so all callers get the same object and a later
  // `Subscribe` replaces the handlers of an earlier one.
  if (!video_) video_ = std::make_shared<DesktopVideo>(Kind::Video, std::string(), shared_);
  return video_;
}

// The local cards make no sound, so the game's volume and mute have nothing to reach.
void DesktopAdService::SetApplicationVolume(float) {}
void DesktopAdService::SetApplicationMuted(bool) {}

/*
 * Prepares the game's shared services and then reacts to wallet changes and resumes. Awake keeps
 * the object across scene loads and configures tweens, data, sound limits and scene transitions;
 * Start moves an old preference, decides on ads and begins the title music. Ads are reached
 * through replaceable hooks, and an unset hook is skipped. The warm-up coroutines at the end
 * spread pool filling over many frames.
 */
#include "boot/director.h"

#include <array>
#include <utility>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/sound/kx_sound_helper.h"
#include "boot/director_ads.h"
#include "data/data_container.h"
#include "data/level_set_root.h"
#include "economy/heart_system.h"
#include "economy/inventory_item.h"
#include "economy/wallet.h"
#include "platform/context.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/task.h"
#include "runtime/store/prefs.h"
#include "runtime/tween/tween_engine.h"

using Debugger = Kestrune::Diagnostics::Debugger;

namespace {

// A function-local static is built on first use, so hooks can be installed without depending on
// the initialization order of globals.
DirectorAds& Ads() {
  static DirectorAds ads;
  return ads;
}

struct ChannelCap {
  std::string_view clip;
  int channels;
};

// Sounds that would only turn to noise when a cascade plays them many times in one moment.
constexpr std::array<ChannelCap, 23> kChannelCaps{{
    {"coin2", 1},
    {"goal_get", 1},
    {"tm", 1},
    {"3m", 1},
    {"4m", 1},
    {"5m", 1},
    {"ice_destroy", 1},
    {"snow_destroy", 1},
    {"penguin_jump", 1},
    {"spiralsnow_destroy", 1},
    {"ground_destroy", 1},
    {"sugar_destroy", 1},
    {"cocoa_destroy", 1},
    {"mysteryjewel_crack", 1},
    {"bomb", 2},
    {"line", 3},
    {"BoosterArrive", 1},
    {"BoosterFull", 1},
    {"BoosterPop", 1},
    {"BoosterWave", 1},
    {"91_murlo_push", 1},
    {"yeti_attack", 1},
    {"twotwo", 2},
}};

// Holds the clips of kChannelCaps in the same order, plus "intro_bgm". The two lists are separate,
// so a clip added to one does not appear in the other.
RT_CONTENT_NAMES(Sound, "Director",
                 {"coin2",
                  "goal_get",
                  "tm",
                  "3m",
                  "4m",
                  "5m",
                  "ice_destroy",
                  "snow_destroy",
                  "penguin_jump",
                  "spiralsnow_destroy",
                  "ground_destroy",
                  "sugar_destroy",
                  "cocoa_destroy",
                  "mysteryjewel_crack",
                  "bomb",
                  "line",
                  "BoosterArrive",
                  "BoosterFull",
                  "BoosterPop",
                  "BoosterWave",
                  "91_murlo_push",
                  "yeti_attack",
                  "twotwo",
                  "intro_bgm"});

constexpr std::string_view kOldNotificationKey = "ReceiveDaily";
constexpr std::string_view kNotificationKey = "ReceiveNotification";
constexpr std::string_view kAdsFreeItem = "adsfree";
constexpr std::string_view kInfinityHeartItem = "infinity_heart";
constexpr std::string_view kGameServicePopup = "GameServicePopup";

// With no hook installed the player counts as not ad-free, and Start takes the branch that runs
// ads.
bool IsAdFree() {
  const auto& isAdFree = GetSceneHooks().isAdFree;
  return isAdFree && isAdFree();
}

bool BannerActive() { return Ads().bannerActive && Ads().bannerActive(); }

void SetBannerActive(bool active) {
  if (Ads().setBannerActive) Ads().setBannerActive(active);
}

void StopAds() {
  if (Ads().stop) Ads().stop();
}

}  // namespace

// Replaces the whole set of hooks. Awake and Start each use some of them once, so hooks installed
// later miss the banner anchor setting and the initial run call.
void SetDirectorAds(DirectorAds ads) { Ads() = std::move(ads); }

RT_DESCRIBE(Director, rt::Component) { d.Field("isDailySpinInitView", &Director::isDailySpinInitView); }

void Director::Awake() {
  Obj().KeepAcrossLoads();
  rt::TweenEngine::SetCapacity(kTweenCapacity, kSequenceCapacity);
  currentPlayedLevelIndex = -1;
  currentPlayedThemeIndex = -1;
  CurrentGetStar = 0;
  verBeforeBset = 100;
  isDailySpinInitView = false;
  LevelSetRoot::Instance()->SetDataset();
  Kestrune::Platform::Init();
  // The data root may be absent, in which case its initialization is skipped and the rest of the
  // setup goes on.
  if (Data::Root* root = DataContainer<Data::Root>::Data()) root->Initialize();
  if (Ads().setUseCheckBannerAnchorAutomatically) Ads().setUseCheckBannerAnchorAutomatically(true);
  for (const ChannelCap& cap : kChannelCaps) KXSoundHelper::SetMaxChannelForClip(cap.clip, cap.channels);
  Scene::SetEnableAndroidEscapeEvent(true);
  Scene::SetSceneChangeTime(kSceneChangeTime);
  Scene::SetTransitionName(kTransitionName);
  verScore = kVerScore;
}

// Paired with OnDisable through the stored handle. Wallet changes made while the component is
// disabled do not reach OnChangeItem, and nothing here catches up on them afterwards.
void Director::OnEnable() {
  walletSubscription_ = Kestrune::Wallet::itemChangedCallback().Subscribe(
      this, [this](const Kestrune::InventoryItem& item, int count) { OnChangeItem(&item, count); });
}

void Director::OnDisable() {
  Kestrune::Wallet::itemChangedCallback().Unsubscribe(walletSubscription_);
  walletSubscription_ = 0;
}

void Director::Start() {
  rt::PrefStore& prefs = rt::Prefs::Get();
  // Moves the setting to its new key, overwriting a value already there. Deleting the old key
  // makes this happen once; otherwise each start would undo later changes to the new key. An old
  // value of 0 stays 0.
  if (prefs.HasKey(kOldNotificationKey)) {
    prefs.SetInt(kNotificationKey, prefs.GetInt(kOldNotificationKey, 1));
    prefs.DeleteKey(kOldNotificationKey);
    rt::Prefs::Commit();
  }

  bool banner = false;
  if (IsAdFree()) {
    StopAds();
  } else {
    if (Ads().run) Ads().run(kAdRunMode);
    const Kestrune::PlatformContext* platform = Kestrune::Context::KXPlatform.Get();
    // The interstitial skip applies only on a first run, and a missing platform context counts as
    // not being one.
    if (platform && platform->isFirstRun && Ads().skipInterstitial)
      Ads().skipInterstitial(kFirstRunInterstitialSkip);
    banner = true;
  }
  SetBannerActive(banner);

  // Music that is already playing is left alone, so it does not restart from the beginning.
  if (KXSoundHelper::EnableBGM() && !KXSoundHelper::IsPlaying(kTitleMusic))
    KXSoundHelper::PlayBGM(kTitleMusic, 0, true, true);
}

void Director::OnChangeItem(const Kestrune::InventoryItem* item, int count) {
  Debugger::Assert(item != nullptr, "Director.InventoryItem : Item is null.");
  // Still needed after the assertion, because the lines below dereference item if Assert returns.
  if (!item) return;
  // The banner test makes a repeated notice do nothing once the banner is reported as off.
  if (item->id == kAdsFreeItem && count > 0 && BannerActive()) {
    StopAds();
    SetBannerActive(false);
  }
  // Converts the item into heart time and uses it up: a count of 3 adds 3 and then takes 3 from
  // the wallet. If Use triggers this handler again with 0 left, the count test ends the recursion.
  if (item->id == kInfinityHeartItem && count > 0) {
    HeartSystem::AddInfinityHeart(count);
    Kestrune::Wallet::Use(kInfinityHeartItem, count);
  }
}

void Director::OnPause(bool paused) {
  // Acts only on resume, and only while a popup is open.
  if (paused || !Scene::IsPopupOpen()) return;
  rt::Object* top = Scene::CurrentPopup();
  // The popup's handler is the meta-game's; the message reaches it by name on the top popup.
  if (top && top->Name() == kGameServicePopup) top->SendMessage("SetButtonSignOut");
}

namespace {

// The name is taken by value because the coroutine outlives the call that starts it; a reference
// to a temporary would dangle after the first wait.
rt::Task WarmUp(std::string itemName, int steps, int perStep) {
  for (int i = 0; i < steps; ++i) {
    // The requested amount grows with each step: for "Level", with 40 steps of 5, the calls pass
    // 5, 10, 15 and so on up to 200.
    KXPool::WarmUpItem(itemName, perStep * (i + 1));
    // Waiting after each step keeps the work from landing in a single frame. It also follows the
    // last step, so the task ends a frame after the final call.
    co_await rt::NextFrame();
  }
}

}  // namespace

rt::Task Director::CoWarmUpLevel() { return WarmUp("Level", 40, 5); }
// Requests rise from 2 to 40 over 20 frames.
rt::Task Director::CoWarmUpBlockCrash() { return WarmUp("BlockCrash", 20, 2); }
rt::Task Director::CoWarmUpGainedMissionItem2() { return WarmUp("GainedMissionItem2", 20, 1); }

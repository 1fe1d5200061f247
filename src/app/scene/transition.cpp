/*
 * Runs a member change as two coroutines. `TranslateOut` covers the current member, plays the out
 * animation and deactivates it; `TranslateIn` activates, enters and uncovers whichever member is
 * current by then, so the caller has to switch the current member in between. The fade and
 * spotlight kinds start their effect and then time it with a wait of their own. With `needLock`
 * set, each half takes the scene lock through a `HalfLock`, which gives it back even when the
 * coroutine is destroyed midway.
 */
#include "app/scene/transition.h"

#include "app/debugger.h"
#include "app/scene/gui_scene_fader.h"
#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/scene/scene_state.h"
#include "app/widgets/gui_scene_spotlight.h"
#include "runtime/core/time.h"
#include "runtime/store/prefs.h"

using Kestrune::Diagnostics::Debugger;
using scene_detail::S;

namespace {

/// The spotlight holds its closed hole this long before opening it.
constexpr float kSpotlightHold = 0.2f;
constexpr const char* kBootTimeKey = "boottime";

rt::Task Wait(float seconds) {
  if (seconds > 0) co_await rt::Seconds(seconds);
}

}  // namespace

namespace scene_detail {

HalfLock::~HalfLock() {
  // Cut off (its engine scene went, or the game was reset): only the lock itself is given back,
  // since the members it curtained are going.
  if (!held_) return;
  // Reached only when `Give` has not run, since `Give` clears `held_`.
  S().isLocked = false;
  S().inputLock.Release();
}

void HalfLock::Take() {
  Scene::Lock();
  held_ = true;
}

void HalfLock::Give() {
  if (!held_) return;
  // Cleared before unlocking, so the destructor cannot release the lock a second time.
  held_ = false;
  Scene::Unlock();
}

}  // namespace scene_detail

rt::Task Transition::TranslateOut(float duration, rt::Ref<rt::Object> nextScene) {
  scene_detail::HalfLock lock;
  if (needLock) lock.Take();
  // Read once and kept across the wait, so the member that is left is the one that was told it
  // would leave, even if the current one changes meanwhile.
  rt::Ref<rt::Object> current = Scene::CurrentScene();
  if (current) {
    Scene::SetCurtain(current.Get(), true);
    current->SendMessage("OnWillLeaveScene", {}, rt::Receiver::Optional);
  }
  co_await CoTransitionOut(duration);
  if (current) {
    // A second change running beside this one may have left the member already.
    if (current->ActiveInHierarchy()) current->SendMessage("OnLeaveScene");
    current->SetActive(false);
    // A step back is not recorded, or the member just left would become the next one to go back
    // to.
    if (!S().moveBackward) S().history.Add(current->Name());
  }
  if (Scene::onSceneLeaved) Scene::onSceneLeaved();
  lock.Give();
}

rt::Task Transition::TranslateIn(float duration, std::any param) {
  scene_detail::HalfLock lock;
  if (needLock) lock.Take();
  rt::Ref<rt::Object> current = Scene::CurrentScene();
  if (current) {
    current->SetActive(true);
    Debugger::AssertInspector(Scene::GetHandler(current.Get()));
    current->SendMessage("DoDataExchange");
    current->SendMessage("OnEnterScene", scene_detail::EnterParam(param, current.Get()));
    // Comes after the enter handlers, so what they stored is committed too.
    rt::Prefs::Commit();
  }
  if (Scene::onSceneEntered) Scene::onSceneEntered();
  co_await CoTransitionIn(duration);
  if (current) {
    current->SendMessage("OnDidEnterScene", {}, rt::Receiver::Optional);
    // Entered under an open popup (a change made from a popup), it stays covered like the member
    // it replaced; otherwise it takes input now.
    Scene::SetCurtain(current.Get(), Scene::IsPopupOpen());
  }
  // Only the first completed enter gets here. At 4.25 seconds the hook receives the text
  // "4.250000", while the preference stores the number.
  if (!S().hasEnteredFirstScene) {
    const auto seconds = static_cast<float>(rt::time::Unscaled());
    if (GetSceneHooks().reportBootTime) GetSceneHooks().reportBootTime(std::to_string(seconds));
    rt::Prefs::Get().SetFloat(kBootTimeKey, seconds);
    S().hasEnteredFirstScene = true;
  }
  lock.Give();
}

rt::Task DelayTransition::CoTransitionIn(float duration) { return Wait(duration); }
rt::Task DelayTransition::CoTransitionOut(float duration) { return Wait(duration); }

rt::Task FadeTransition::CoTransitionIn(float duration) {
  GUISceneFader::FadeIn(duration);
  co_await Wait(duration);
}

rt::Task FadeTransition::CoTransitionOut(float duration) {
  GUISceneFader::FadeOut(duration, 1);
  co_await Wait(duration);
}

rt::Task SpotlightTransition::CoTransitionIn(float duration) {
  // Added to the duration: with 0.5 the whole step takes about 0.7 seconds.
  co_await rt::Seconds(kSpotlightHold);
  GUISceneSpotlight::Hide(duration, Mode());
  co_await Wait(duration);
}

rt::Task SpotlightTransition::CoTransitionOut(float duration) {
  GUISceneSpotlight::Show(duration, Mode());
  co_await Wait(duration);
}

void InterstitialTransition::SetCond(std::string_view sceneName_, bool isEnter_) {
  sceneName = sceneName_;
  isEnter = isEnter_;
  needLock = false;
}

rt::Task InterstitialTransition::CoTransitionOut(float) {
  Debugger::Log("InterstitialTransition.CoTransitionOut");
  const SceneHooks& hooks = GetSceneHooks();
  Debugger::Assert(!sceneName.empty() && hooks.isPossibleToShowInterstitial &&
                       hooks.isPossibleToShowInterstitial(sceneName, isEnter),
                   "InterstitialTransition.CoTransitionOut : no interstitial is due for '" + sceneName + "'");
  // The callback captures `this`, so the transition has to outlive the advert.
  if (hooks.showInterstitial) hooks.showInterstitial(sceneName, isEnter, [this] { sceneName.clear(); });
  co_await rt::NextFrame();
}

rt::Task InterstitialTransition::CoTransitionIn(float) { co_await rt::NextFrame(); }

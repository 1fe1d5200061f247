// Popups on a stack with their queues, overlays beside the scene member, and messages to what is
// showing.
#include <algorithm>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/scene/scene_state.h"
#include "app/task_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"

using Kestrune::Diagnostics::Debugger;
using scene_detail::S;

namespace {

using Entry = std::shared_ptr<PopupItem>;

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

/// The stack entry holding that popup, or null.
Entry EntryOf(rt::Object* popup) {
  for (const Entry& e : S().popupStack)
    if (e->popup.Get() == popup) return e;
  return nullptr;
}

/// The popup of the nearest shown entry below stack index `index`, or none: a queued entry that
/// never showed has no camera depth to stand on.
rt::Ref<rt::Object> NearestShownBelow(size_t index) {
  // The test `i-- > 0` compares before it decrements, so the unsigned index never wraps: index 0
  // gives none, and index 2 looks at entry 1, then entry 0.
  for (size_t i = index; i-- > 0;)
    if (S().popupStack[i]->hasShown) return S().popupStack[i]->popup;
  return nullptr;
}

/// Plays a popup's show or hide animation, when it has one, as a task of the animating component
/// (so that it ends with it), and waits for it.
rt::Task CoAnimate(rt::Ref<rt::Object> popup, bool show) {
  // A cast of a null pointer gives null, so a popup without an animation handler and a handler
  // that is not a component both leave at once, and the caller goes on without a wait.
  auto* anim = Scene::GetHandlerTyped<IAnimationHandler>(popup.Get());
  auto* owner = dynamic_cast<rt::Component*>(anim);
  if (!owner) co_return;
  rt::TaskHandle h = owner->StartTask(show ? anim->CoShowAnimation() : anim->CoHideAnimation());
  co_await h;
}

// Takes its references by value because the coroutine outlives the call, and tests `popup` again
// after the waits because the object may be destroyed meanwhile. What lies below is covered before
// the popup is activated, and the popup's own curtain goes only after its animation.
rt::Task CoShow(rt::Ref<rt::Object> popup, std::any param, rt::Ref<rt::Object> prev, bool skipAnim) {
  // Raised before the first wait, so the count also covers the time spent waiting for a close.
  // Both exits below lower it again; a show stopped midway is made up for by `ForgetScene`, which
  // resets it to 0.
  ++S().popupShowAnimationCount;
  // Shown again while its close runs: the close (and its callback) finish first, or the two would
  // fight over the same object.
  while (popup && S().closingPopup && S().closingPopup == popup) co_await rt::NextFrame();
  Debugger::Assert(popup.Get() != nullptr, "popup is null");
  // The popup may have gone during the wait above. This exit passes by the decrement at the end,
  // so it needs its own.
  if (!popup) {
    --S().popupShowAnimationCount;
    co_return;
  }
  rt::Camera* cam = Scene::GetCamera(popup.Get());
  Debugger::Assert(cam != nullptr, "popupCamera is null");
  if (rt::Object* below = prev.Get()) {
    // One above the popup below: over a camera at depth 10 this one gets 11, and a third popup
    // would get 12. If either camera is missing, the depth stays as it was.
    if (rt::Camera* prevCam = Scene::GetCamera(below); cam && prevCam) cam->SetDepth(prevCam->Depth() + 1);
    Scene::SetCurtain(below, true);
  } else {
    if (cam) cam->SetDepth(S().popupBaseDepth);
    // With no shown popup beneath, the scene member and the active overlays are what has to be
    // covered.
    scene_detail::SetSceneCurtains(true);
  }
  popup->SetActive(true);
  Debugger::AssertInspector(Scene::GetHandler(popup.Get()));
  popup->SendMessage("DoDataExchange");
  // Sent after the data exchange, the same order as for scene members and overlays.
  popup->SendMessage("OnEnterPopup", scene_detail::EnterParam(param, popup.Get()));
  if (!skipAnim) co_await CoAnimate(popup, true);
  // Another popup may have been shown on top during the animation. It is then the current one and
  // has covered this popup, so the curtain must stay.
  if (popup && S().currentPopup == popup) Scene::SetCurtain(popup.Get(), false);
  // Lowered before the last message, so its receiver already finds this show ended.
  --S().popupShowAnimationCount;
  scene_detail::Send(popup.Get(), "OnDidEnterPopup", {}, rt::Receiver::Optional);
}

// The task runs on the task manager, not on the popup, so it has to be tracked for `ForgetScene`
// to be able to stop it.
void StartShowTask(const Entry& entry, rt::Ref<rt::Object> prev, bool skipAnim) {
  scene_detail::Track(TaskManager::StartCoroutine(CoShow(entry->popup, entry->param, prev, skipAnim)));
}

/// Whether an advert takes the place of the popup's animation; answers the asked question first,
/// since asking is what the ad manager counts.
bool AdvertDue(std::string_view zone, bool isEnter) {
  const SceneHooks& hooks = GetSceneHooks();
  // An ad-free player ends the matter before the second hook is asked. A hook that is not set
  // counts as a no: not ad-free in the first case, no advert in the second.
  if (hooks.isAdFree && hooks.isAdFree()) return false;
  return hooks.isPossibleToShowInterstitial && hooks.isPossibleToShowInterstitial(zone, isEnter);
}

// Tests `showInterstitial` as well, which is why the callers may call that hook without a test of
// their own.
bool HasZone(std::string_view zone, bool isEnter) {
  const SceneHooks& hooks = GetSceneHooks();
  return hooks.hasInterstitialZone && hooks.showInterstitial && hooks.hasInterstitialZone(zone, isEnter);
}

// Starts the show of an entry already on the stack, either new from `ShowPopup` or moved up from a
// queue when the popup before it has closed.
void StartShow(const Entry& entry, rt::Ref<rt::Object> prev) {
  // Set before anything else runs, so that a popup opened meanwhile takes this entry as the one to
  // stand on, and the end of a close does not start it a second time.
  entry->hasShown = true;
  const std::string name = entry->popup ? entry->popup->Name() : std::string();
  rt::log::Info(">>>>>>>>>>>>>>> [ {} ]", name);
  if (AdvertDue(name, true) && HasZone(name, true)) {
    // The callback shares ownership of the entry, so the entry lives until the show begins even if
    // it leaves the stack. The advert stands in for the animation, hence the `true`.
    GetSceneHooks().showInterstitial(name, true, [entry, prev] { StartShowTask(entry, prev, true); });
    return;
  }
  StartShowTask(entry, prev, false);
}

// Expects the entry to be off the stack already, as `ClosePopup` leaves it: whatever is at the
// back now is what gets uncovered at the end.
rt::Task CoClose(rt::Ref<rt::Object> popup, bool skipAnim, std::function<void()> completion) {
  // While this is set `ClosePopup` refuses, so two closes cannot interleave their curtains and
  // messages.
  S().isPopupClosing = true;
  if (popup) Scene::SetCurtain(popup.Get(), true);
  scene_detail::Send(popup.Get(), "OnWillLeavePopup", {}, rt::Receiver::Optional);
  if (!skipAnim) co_await CoAnimate(popup, false);
  scene_detail::Send(popup.Get(), "OnLeavePopup", {}, rt::Receiver::Optional);
  if (popup) popup->SetActive(false);
  if (S().popupStack.empty()) {
    scene_detail::SetSceneCurtains(false);
  } else if (rt::Object* top = S().popupStack.back()->popup.Get()) {
    Scene::SetCurtain(top, false);
  }
  // Cleared before the completion, so a close callback can close the next popup without being
  // turned away because of this one.
  S().isPopupClosing = false;
  completion();
}

void StartCloseTask(rt::Ref<rt::Object> popup, bool skipAnim, std::function<void()> completion) {
  scene_detail::Track(TaskManager::StartCoroutine(CoClose(popup, skipAnim, std::move(completion))));
}

void StartClose(rt::Ref<rt::Object> popup, std::function<void()> completion) {
  Debugger::Assert(!S().isPopupClosing, "Scene.ClosePopup : Another popup is closing.");
  const std::string name = popup ? popup->Name() : std::string();
  rt::log::Info("<<<<<<<<<<<<<<< [ {} ]", name);
  // Set ahead of the advert and the task, so a new show of the same popup waits through both. The
  // completion given by `ClosePopup` clears it after the callback has run.
  S().closingPopup = popup;
  if (AdvertDue(name, false) && HasZone(name, false)) {
    GetSceneHooks().showInterstitial(name, false,
                                     [popup, completion] { StartCloseTask(popup, true, completion); });
    return;
  }
  StartCloseTask(popup, false, std::move(completion));
}

/// The lookup and the "already shown" check that `ShowPopup` and `QueuePopup` share.
rt::Object* LookUpPopup(std::string_view name, Entry& onStack) {
  rt::Object* popup = scene_detail::Cached(S().popups, name);
  Debugger::Assert(popup != nullptr, Quoted(name) + " popup not found.");
  if (!popup) return nullptr;
  // Left untouched when the lookup fails, so callers test the returned popup first and only then
  // `onStack`.
  onStack = EntryOf(popup);
  Debugger::Assert(onStack == nullptr, Quoted(name) + " popup aleady shown.");
  return popup;
}

}  // namespace

namespace scene_detail {

void Track(rt::TaskHandle task) {
  // Finished tasks are dropped whenever one is added, which keeps the list from growing with every
  // popup.
  std::erase_if(S().memberTasks, [](const rt::TaskHandle& t) { return !t.IsRunning(); });
  if (task.IsRunning()) S().memberTasks.push_back(task);
}

void ForgetScene(const rt::Scene& scene) {
  // Stopping a member change ends its lock too (see `HalfLock`).
  std::vector<rt::TaskHandle> tasks = std::move(S().memberTasks);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. The loop below
  // walks the local list, which a `Track` call made while stopping cannot change.
  S().memberTasks.clear();
  for (const rt::TaskHandle& t : tasks) t.Stop();
  // Stopped coroutines never reach their own resets. Without these lines a close cut off midway
  // would make `ClosePopup` refuse from then on.
  S().isPopupClosing = false;
  S().popupShowAnimationCount = 0;
  S().currentPopup = nullptr;
  S().closingPopup = nullptr;
  auto gone = [&scene](const rt::Ref<rt::Object>& ref) {
    rt::Object* o = ref.Get();
    return !o || o->IsDestroying() || o->GetScene() == &scene;
  };
  if (gone(S().currentScene)) S().currentScene = nullptr;
  // Entries whose popup lives in another engine scene stay on the stack, in their order.
  std::erase_if(S().popupStack, [&](const Entry& e) { return gone(e->popup); });
  for (MemberCache* cache : {&S().scenes, &S().popups, &S().overlays})
    std::erase_if(*cache, [&](const auto& kv) { return gone(kv.second); });
  // Restores the rule that the current popup is the one at the back of the stack, now for the last
  // survivor.
  if (!S().popupStack.empty()) S().currentPopup = S().popupStack.back()->popup;
}

}  // namespace scene_detail

bool Scene::HasPopup(std::string_view popupName) {
  return scene_detail::Cached(S().popups, popupName) != nullptr;
}

// Returns false only when the popup is not found; a request that was merely queued also gives
// true.
bool Scene::ShowPopup(std::string_view popupName, std::any param, PopupCallback onClose) {
  Entry onStack;
  rt::Object* popup = LookUpPopup(popupName, onStack);
  if (!popup) return false;
  if (onStack) {
    // Stacking the same object twice would leave the lower entry current once the upper one
    // closed it: the request waits behind its own entry instead.
    onStack->queue.push_back(std::make_shared<PopupItem>(popup, std::move(param), std::move(onClose)));
    return true;
  }
  // Looked up before the push, so the new entry cannot be taken for its own neighbour.
  rt::Ref<rt::Object> prev = NearestShownBelow(S().popupStack.size());
  // Must be current before the show starts, since `CoShow` lifts the curtain only from the current
  // popup.
  S().currentPopup = popup;
  Entry entry = std::make_shared<PopupItem>(popup, std::move(param), std::move(onClose));
  S().popupStack.push_back(entry);
  StartShow(entry, prev);
  if (onPopupOpened) onPopupOpened();
  return true;
}

void Scene::QueuePopup(std::string_view popupName, std::any param, PopupCallback onClose) {
  Entry onStack;
  rt::Object* popup = LookUpPopup(popupName, onStack);
  if (!popup) return;
  if (S().popupStack.empty()) {
    ShowPopup(popupName, std::move(param), std::move(onClose));
    return;
  }
  // With A below B on the stack, a request for C waits behind B, while one for A waits behind A's
  // own entry.
  Entry behind = onStack ? onStack : S().popupStack.back();
  behind->queue.push_back(std::make_shared<PopupItem>(popup, std::move(param), std::move(onClose)));
}

bool Scene::ClosePopup(std::string_view popupName, std::any param) {
  Debugger::Assert(scene_detail::Cached(S().popups, popupName) != nullptr,
                   Quoted(popupName) + " is not exist.");
  if (S().isPopupClosing) {
    Debugger::LogWarning("Scene.ClosePopup : Another popup is closing.");
    return false;
  }
  if (IsPopupShowing()) {
    Debugger::LogWarning("Scene.ClosePopup : Another popup is showing.");
    return false;
  }
  rt::Object* current = S().currentPopup.Get();
  if (!current) return false;
  Debugger::Assert(current->Name() == popupName,
                   Quoted(popupName) + " is not current popup. Current is " + current->Name());
  const bool piled = !S().popupStack.empty() && S().popupStack.back()->popup.Get() == current;
  Debugger::Assert(piled, "Popup stack piled wrong.");
  if (S().popupStack.empty()) return false;

  Entry top = S().popupStack.back();
  S().popupStack.pop_back();
  // A copy, because `top` may move on to its queued request below while the close still needs the
  // old popup and callback.
  auto closed = std::make_shared<PopupItem>(*top);
  if (top->HasNext()) {
    // The entry goes back in the same place with its next request: closing A with B queued behind
    // it leaves B on top, not yet shown.
    top->Next();
    S().popupStack.push_back(top);
  }
  // Moves on before the close animation runs, so from here `CurrentPopup` no longer gives the
  // closing popup.
  S().currentPopup = S().popupStack.empty() ? nullptr : S().popupStack.back()->popup;
  // Runs after the popup is deactivated, in this order: the caller's callback with the result, the
  // release of `closingPopup`, then the show of a queued entry.
  StartClose(closed->popup, [closed, result = std::move(param)] {
    if (closed->callback) closed->callback(result);
    // The callback may have begun another close, which put its own popup here; that one must not
    // be cleared.
    if (S().closingPopup == closed->popup) S().closingPopup = nullptr;
    // Still unshown means the entry came up from a queue. A popup the callback opened itself is
    // already marked and is not started again.
    if (!S().popupStack.empty() && !S().popupStack.back()->hasShown)
      StartShow(S().popupStack.back(), NearestShownBelow(S().popupStack.size() - 1));
  });
  // Called as soon as the close is started, without waiting for its animation.
  if (onPopupClosed) onPopupClosed();
  return true;
}

bool Scene::IsPopupOpen() { return S().currentPopup.Get() != nullptr; }

// Matches at any depth of the stack, but not requests still waiting in a queue.
bool Scene::IsPopupOpen(std::string_view popupName) {
  return std::any_of(S().popupStack.begin(), S().popupStack.end(),
                     [&](const Entry& e) { return e->popup && e->popup->Name() == popupName; });
}

rt::Object* Scene::CurrentPopup() { return S().currentPopup.Get(); }

rt::Camera* Scene::PopupCamera() {
  Debugger::Assert(CurrentPopup() != nullptr, "Scene.PopupCamera : no popup is current");
  return CurrentPopup() ? GetCamera(CurrentPopup()) : nullptr;
}

bool Scene::IsPopupClosing() { return S().isPopupClosing; }
int Scene::PopupShowAnimationCount() { return S().popupShowAnimationCount; }
const std::vector<std::shared_ptr<PopupItem>>& Scene::PopupStack() { return S().popupStack; }

bool Scene::RegistPopup(rt::Object* popupRoot) {
  if (!popupRoot) return false;
  if (scene_detail::Cached(S().popups, popupRoot->Name())) {
    Debugger::LogError(Quoted(popupRoot->Name()) + " is already registered.");
    return false;
  }
  S().popups[popupRoot->Name()] = popupRoot;
  // Registered popups stay inactive until `CoShow` activates them.
  popupRoot->SetActive(false);
  return true;
}

bool Scene::RegistOverlay(rt::Object* overlayRoot) {
  if (!overlayRoot) return false;
  if (scene_detail::Cached(S().overlays, overlayRoot->Name())) {
    Debugger::LogError(Quoted(overlayRoot->Name()) + " is already registered.");
    return false;
  }
  S().overlays[overlayRoot->Name()] = overlayRoot;
  overlayRoot->SetActive(false);
  return true;
}

// Empties the queue behind each entry and names the dropped popups; the entries themselves stay on
// the stack.
void Scene::ClearQueuePopup() {
  for (const Entry& e : S().popupStack) {
    if (!e->HasNext()) continue;
    std::string text = "Deleted Queue Popup!";
    for (const Entry& q : e->queue) text += " " + (q->popup ? q->popup->Name() : std::string("(gone)"));
    Debugger::Assert(false, text);
    e->queue.clear();
  }
}

void Scene::ClearPopupStack() {
  if (S().popupStack.empty()) return;
  std::string text = "UnClosed Popup!";
  // Listed from the top of the stack down.
  for (auto it = S().popupStack.rbegin(); it != S().popupStack.rend(); ++it)
    text += " " + ((*it)->popup ? (*it)->popup->Name() : std::string("(gone)"));
  Debugger::Assert(false, text);
  S().popupStack.clear();
}

// Unlike a popup, an overlay has no stack, depth change or animation: everything happens within
// the call, and the curtain is lifted last.
void Scene::ShowOverlay(std::string_view overlayName, std::any param) {
  rt::Object* overlay = scene_detail::Cached(S().overlays, overlayName);
  Debugger::Assert(overlay != nullptr, Quoted(overlayName) + " overlay not found.");
  if (!overlay) return;
  overlay->SetActive(true);
  Debugger::AssertInspector(GetHandler(overlay));
  overlay->SendMessage("DoDataExchange");
  overlay->SendMessage("OnEnterUIOveray", scene_detail::EnterParam(param, overlay));
  SetCurtain(overlay, false);
}

void Scene::CloseOverlay(std::string_view overlayName) {
  rt::Object* overlay = scene_detail::Cached(S().overlays, overlayName);
  Debugger::Assert(overlay != nullptr, Quoted(overlayName) + " overlay not found.");
  if (!overlay) return;
  // Sent while the overlay is still active, before the next line switches it off.
  overlay->SendMessage("OnLeaveUIOveray");
  overlay->SetActive(false);
  SetCurtain(overlay, true);
}

// Cameras at depth 0 or less do not count: of 0, 3 and 5 the one at 5 wins. Among equal depths the
// first in cache order stays, because the comparison is strict.
rt::Camera* Scene::TopOverlayCamera() {
  rt::Camera* top = nullptr;
  for (rt::Object* overlay : scene_detail::ActiveOverlays())
    if (rt::Object* cam = overlay->Find("cam"))
      if (auto* c = cam->Get<rt::Camera>(); c && c->Depth() > 0 && (!top || c->Depth() > top->Depth()))
        top = c;
  return top;
}

// Goes to the scene member, then the popups from the top down, then the active overlays, and
// returns true if at least one of them passed `has`.
bool Scene::SendMessageWhere(const std::function<bool(rt::Object&)>& has, std::string_view messageName,
                             const std::any& param, rt::Receiver options) {
  bool sent = false;
  if (rt::Object* current = CurrentScene(); current && has(*current)) {
    current->SendMessage(messageName, param, options);
    sent = true;
  }
  // A snapshot: a receiver may open or close popups.
  std::vector<Entry> stack = S().popupStack;
  // Popups that have become inactive or been destroyed since the snapshot are skipped.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (rt::Object* popup = (*it)->popup.Get(); popup && popup->ActiveInHierarchy() && has(*popup)) {
      popup->SendMessage(messageName, param, options);
      sent = true;
    }
  for (rt::Object* overlay : scene_detail::ActiveOverlays())
    if (has(*overlay)) {
      overlay->SendMessage(messageName, param, options);
      sent = true;
    }
  return sent;
}

#pragma once
/// `Scene`: the static facade that turns one engine scene into a set of named screens.
///
/// An engine scene that uses the framework holds exactly one root object whose name contains
/// "GameScene", one with "PopupWnd" and one with "UIOverlay". Each child of those roots is a
/// member, looked up by its object name: a scene (full screen), a popup or an overlay. A member
/// carries a handler (handlers.h), a child "cam" with its camera and a child "curtain" with a box
/// collider that, when active, covers the member's view and swallows touches.
///
/// Scene members: `ChangeTo` leaves the current member and enters another through the configured
/// transition (transition.h), "OnWillLeaveScene", the out half, "OnLeaveScene", then
/// "DoDataExchange" and "OnEnterScene", the in half, "OnDidEnterScene"; each half takes half of
/// `SceneChangeTime`. The names left are kept, ten at most, for `Back`. `ChangeEngineScene` loads
/// another engine scene through a loading scene and enters one of its members; engine scene names
/// are only ever looked up among the known scenes, never taken as a path.
///
/// Popups open by name onto a stack, each drawn by its own camera one depth above the shown popup
/// below it; a popup may queue further popups that open one after another as it closes. Overlays
/// are switched on and off beside the current scene member. While a member must not take input its
/// curtain is raised; `Lock` raises the top one for callers that wait on something, and holds the
/// engine's input lock. The back key (Escape) reaches the top member as "OnEscape", once a second.
///
/// Failures (unknown names, missing roots, handlers, cameras and curtains) are failed assertions
/// (`Debugger::Assert`); the call then stops where a lookup failed and changes nothing more.
/// Everything runs on the main thread; the waits are tasks on the `TaskManager` runner, which
/// survives engine scene loads.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/scene/circular_quene.h"
#include "app/scene/handlers.h"
#include "app/scene/popup_item.h"
#include "runtime/core/object.h"
#include "runtime/draw/bounds.h"

namespace rt {
class Camera;
}
class Transition;

class Scene {
 public:
  using Callback = std::function<void()>;
  using PopupCallback = PopupItem::Callback;

  static constexpr const char* kGameSceneName = "GameScene";
  static constexpr const char* kPopupWndName = "PopupWnd";
  static constexpr const char* kUIOverlayName = "UIOverlay";
  /// The loading-scene name that loads the target directly, without a loading scene.
  static constexpr const char* kPassLoading = "PASS";
  /// Seconds between two handled back keys.
  static constexpr float ESCAPE_TIME_INTERVAL = 1.0f;
  static constexpr int kHistoryLength = 10;

  // Scene members --------------------------------------------------------------------------------
  /// Changes to the member of that name in the loaded engine scene (running `Init` first when no
  /// member is current). An unknown name is a failed assertion and changes nothing. Returns at
  /// once; a second change while one runs is not refused, and both run interleaved.
  static void ChangeTo(std::string_view sceneName, std::any param = {});
  /// Loads `engineSceneName` through the engine scene `loadingScene` (directly for "PASS") and then
  /// enters its member `sceneName`. An engine scene name that no scene file has logs "nextScene
  /// IsValid false" and nothing changes; a change asked for while another engine scene change runs
  /// is logged and ignored. Returns at once.
  static void ChangeEngineScene(std::string_view engineSceneName, std::string_view sceneName, std::any param,
                                std::string_view loadingScene);
  /// True while an engine scene change runs.
  static bool IsChangingEngineScene();
  /// Goes back to the newest member in the history without recording the member it leaves; false
  /// when the history is empty.
  static bool Back(std::any param = {});
  static void ClearHistory();
  static void AddHistory(std::string name);
  static const CircularQuene<std::string>& History();
  static rt::Object* CurrentScene();
  static float LoadingProgress();
  static void SetLoadingProgress(float progress);
  static float SceneChangeTime();
  /// Stores max(0, seconds).
  static void SetSceneChangeTime(float seconds);
  /// The configured transition's name.
  static std::string_view TransitionName();
  /// Picks the configured transition from the table by name; an unknown name is a failed assertion
  /// and keeps the present one.
  static void SetTransitionName(std::string_view name);
  /// The transition to use for a change to (or from) a member: the configured one, or the
  /// interstitial one when an advert is due for the target's enter zone or the current member's
  /// leave zone (asked in that order).
  static Transition& CreateTransition(std::string_view sceneName, bool isEnter);

  /// Finds the three roots and fills the member caches; every member is deactivated.
  /// `popupBaseDepth` grows to one above every scene and overlay camera seen since the start.
  static void Init();
  static float PopupBaseDepth();
  /// The current scene member's camera; null (a failed assertion) when none is current.
  static rt::Camera* SceneCamera();
  /// A member's camera: the camera on its child "cam". Null, after an assertion, when missing.
  static rt::Camera* GetCamera(rt::Object* sceneMember);
  /// The first component of `go` that is a handler (implements `IHandlerBase`), or null.
  static rt::Component* GetHandler(rt::Object* go);
  template <class I>
  static bool HasHandlerTyped(rt::Object* go) {
    return go && go->Get<I>() != nullptr;
  }
  template <class I>
  static I* GetHandlerTyped(rt::Object* go) {
    return go ? go->Get<I>() : nullptr;
  }
  /// From `go` up through its parents, the first object with a component that is an I.
  template <class I>
  static rt::Object* FindHandler(rt::Object* go) {
    for (rt::Object* o = go; o; o = o->Parent())
      if (HasHandlerTyped<I>(o)) return o;
    return nullptr;
  }
  static rt::Object* FindSceneRoot(rt::Object* go) { return FindHandler<IGameScene>(go); }
  static bool IsSceneRoot(rt::Object* go) { return HasHandlerTyped<IGameScene>(go); }
  /// The first active object at or under `go`, depth first, with that name.
  static rt::Object* FindInChildren(rt::Object* go, std::string_view name);
  /// The camera that draws `go` (one whose culling mask holds its layer): from `go` upward, at each
  /// object with a handler, the first active such camera at or under it; failing that, the same at
  /// the nearest enclosing object that carries one (a canvas of its own); failing that, the
  /// frontmost enabled camera drawing to the screen whose view holds `go`'s position.
  static rt::Camera* FindCameraForObject(rt::Object* go);
  /// A zero-size box at `go` grown over every active renderer at or under it (world space).
  static rt::Bounds GetRenderBound(rt::Object* go);
  /// The same over renderers and colliders, its centre relative to `go`'s position.
  static rt::Bounds GetBound(rt::Object* go);
  /// The visible world size of a camera (a sprite camera's screen extents).
  static glm::vec2 GetCameraSizeInWorldSpace(const rt::Camera& cam);
  /// Enables or disables the camera of `scene`, then lowers its curtain, whatever `isOn` is.
  static void TurnOnCamera(rt::Object* scene, bool isOn);
  /// The desktop's graphics always blur fast enough.
  static bool SupportsFastBlur();

  /// Optional hooks, called when set (a fresh game clears them).
  static inline Callback onSceneEntered, onSceneLeaved, onPopupOpened, onPopupClosed;

  // Popups and overlays ----------------------------------------------------------------------------
  /// Opens the popup on top of the stack at once; false only for an unknown name. A popup that is
  /// already on the stack is a failed assertion ("aleady shown") and opens again after that entry
  /// closes; a popup whose close is still running opens once its close and close callback are done.
  static bool ShowPopup(std::string_view popupName, std::any param = {}, PopupCallback onClose = {});
  /// Opens the popup now when the stack is empty, else after the top popup (and what it queued).
  static void QueuePopup(std::string_view popupName, std::any param = {}, PopupCallback onClose = {});
  /// Closes the current popup (a wrong name is a failed assertion and closes it all the same);
  /// `param` goes to its close callback. False, with a warning, while another close or a show
  /// runs, and false when no popup is current.
  static bool ClosePopup(std::string_view popupName, std::any param = {});
  /// The scene holds a popup of that name (no assertion when it does not).
  static bool HasPopup(std::string_view popupName);
  static bool IsPopupOpen();
  /// Some stack entry holds the popup of that name.
  static bool IsPopupOpen(std::string_view popupName);
  static rt::Object* CurrentPopup();
  /// The current popup's camera; null (a failed assertion) when none is current.
  static rt::Camera* PopupCamera();
  static bool IsPopupClosing();
  static bool IsPopupShowing() { return PopupShowAnimationCount() > 0; }
  static int PopupShowAnimationCount();
  /// The popup stack, bottom first; the top entry is the last.
  static const std::vector<std::shared_ptr<PopupItem>>& PopupStack();
  /// Adds an object to the popup cache under its name and deactivates it; false, with an error,
  /// when the name is taken.
  static bool RegistPopup(rt::Object* popupRoot);
  /// The same for an overlay that a higher floor adds to the scene after it was entered (its
  /// camera should stay below the popups' base depth); false, with an error, when the name is taken.
  static bool RegistOverlay(rt::Object* overlayRoot);
  /// Empties every entry's queue, listing what was dropped in a failed assertion.
  static void ClearQueuePopup();
  /// Empties the stack, listing its popups in a failed assertion; the popups stay as they are.
  static void ClearPopupStack();
  static void ShowOverlay(std::string_view overlayName, std::any param = {});
  static void CloseOverlay(std::string_view overlayName);
  /// Among the active overlays, the camera with the greatest depth above 0, or null.
  static rt::Camera* TopOverlayCamera();
  /// Sends a message to every shown member that carries a T: the current scene member, the active
  /// popups on the stack (top first) and the active overlays. True when one received it.
  template <class T>
  static bool SendMessage(std::string_view messageName, const std::any& param = {},
                          rt::Receiver options = rt::Receiver::Required) {
    return SendMessageWhere([](rt::Object& o) { return o.Get<T>() != nullptr; }, messageName, param, options);
  }
  /// The same for the members that carry a component of the registered class `className` (or one
  /// derived from it), for a caller on a lower floor than that class.
  static bool SendMessageToHandler(std::string_view className, std::string_view messageName,
                                   const std::any& param = {}, rt::Receiver options = rt::Receiver::Required);

  // Lock, curtains and back key -----------------------------------------------------------------
  static void Lock() { Lock(false, std::string_view{}); }
  /// With `enableCurtain` the busy indicator shows "Loading...".
  static void Lock(bool enableCurtain) {
    Lock(enableCurtain, enableCurtain ? kLoadingText : std::string_view{});
  }
  /// Locks with the busy indicator showing `message`.
  static void Lock(std::string_view message) { Lock(true, message); }
  static void Lock(const char* message) { Lock(true, std::string_view(message)); }
  /// Raises the curtain of the top member (the current popup, else the current scene member and
  /// the active overlays), shows the indicator when asked and holds the input lock. Locks do not
  /// nest: one `Unlock` ends them all.
  static void Lock(bool enableCurtain, std::string_view message);
  /// Lowers the top member's curtains, hides the indicator and gives the input lock back.
  static void Unlock();
  static bool IsLocked();
  /// Sizes the curtain to 1.2 times the member's view when raising, sends "OnCurtainActive" and
  /// sets the curtain's active state. Missing parts are failed assertions and change nothing.
  static void SetCurtain(rt::Object* sceneMember, bool isOn);
  /// The member's child "curtain" (with a box collider), or null after an assertion.
  static rt::Object* GetCurtain(rt::Object* sceneMember);
  static bool EnableAndroidEscapeEvent();
  /// Turns the once-a-step back-key check on or off.
  static void SetEnableAndroidEscapeEvent(bool enable);
  /// Delivers "OnEscape" to the current popup, else the current scene member, now.
  static void Escape();
  /// Adds a touch blocker over the bottom strip of a camera's view, where a banner would be.
  static void BlockBanner(rt::Camera* cam);

  /// Back to the state of a fresh game (transitions, caches, stack, history, hooks, depth).
  static void Reset();

 private:
  static constexpr const char* kLoadingText = "Loading...";
  static bool SendMessageWhere(const std::function<bool(rt::Object&)>& has, std::string_view messageName,
                               const std::any& param, rt::Receiver options);
};

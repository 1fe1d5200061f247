#pragma once
/// The static state of `Scene`, shared by the framework's own sources (not for other callers).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/circular_quene.h"
#include "app/scene/popup_item.h"
#include "app/scene/scene.h"
#include "app/scene/transition.h"
#include "runtime/core/object.h"
#include "runtime/core/task.h"
#include "runtime/input/input.h"

namespace scene_detail {

using MemberCache = std::map<std::string, rt::Ref<rt::Object>, std::less<>>;

struct State {
  rt::Ref<rt::Object> currentScene;
  rt::Ref<rt::Object> currentPopup;
  bool hasEnteredFirstScene = false;
  MemberCache scenes, popups, overlays;
  std::vector<std::shared_ptr<PopupItem>> popupStack;
  CircularQuene<std::string> history{Scene::kHistoryLength};
  float popupBaseDepth = 0;
  float sceneChangeTime = 1;
  float passTime = 0;
  bool enableAndroidEscapeEvent = false;
  int escapeHook = 0;
  bool moveBackward = false;
  float loadingProgress = 0;
  bool isLocked = false;
  rt::InputLock inputLock;
  bool isPopupClosing = false;
  int popupShowAnimationCount = 0;
  bool engineSceneChanging = false;

  /// The popup whose close task or close callback is running; a show of it waits for both.
  rt::Ref<rt::Object> closingPopup;
  /// The show and close tasks, ended when the engine scene they belong to goes.
  std::vector<rt::TaskHandle> popupTasks;

  std::map<std::string, std::unique_ptr<Transition>, std::less<>> transitions;
  std::unique_ptr<Transition> configured;
  /// The configured transition in use: `configured` or an entry of the table.
  Transition* transition = nullptr;
};

State& S();

/// The cached member of that name, or null (no assertion).
rt::Object* Cached(const MemberCache& cache, std::string_view name);
/// Every active overlay member, in cache order.
std::vector<rt::Object*> ActiveOverlays();
/// Raises or lowers the curtains of the current scene member and the active overlays.
void SetSceneCurtains(bool isOn);
/// Sends a framework message; an absent object sends nothing.
void Send(rt::Object* member, std::string_view message, const std::any& arg = {},
          rt::Receiver receiver = rt::Receiver::Required);
/// The enter param: the caller's, else the member's own object.
std::any EnterParam(const std::any& param, rt::Object* member);
/// Ends the popup show and close tasks and forgets the popups and members that go with `scene`.
void ForgetScene(const rt::Scene& scene);

}  // namespace scene_detail

// The members of a framework scene: the roots, the caches, handlers, cameras and bounds; the
// transition table; the state that a fresh game resets.
#include <cmath>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/scene/scene_state.h"
#include "app/scene/transition.h"
#include "app/sprites/sprite_camera.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/renderer.h"
#include "runtime/input/collider.h"

using Kestrune::Diagnostics::Debugger;

namespace scene_detail {
namespace {

// The table is keyed by what each transition returns from Name(), so two with the same name would
// leave just the later one. The starting fade is a separate object outside the table, and
// `transition` is a plain pointer that never owns what it points to.
void BuildTransitions(State& s) {
  auto add = [&s](std::unique_ptr<Transition> t) {
    std::string name(t->Name());
    s.transitions[name] = std::move(t);
  };
  add(std::make_unique<FadeTransition>());
  add(std::make_unique<DelayTransition>());
  add(std::make_unique<SpotlightTransition>());
  add(std::make_unique<StarSpotlightTransition>());
  add(std::make_unique<HexagonSpotlightTransition>());
  add(std::make_unique<CustomTransition>());
  add(std::make_unique<InterstitialTransition>());
  s.configured = std::make_unique<FadeTransition>();
  s.transition = s.configured.get();
}

std::unique_ptr<State>& Holder() {
  static std::unique_ptr<State> state;
  return state;
}

// The hooks live outside State, so Scene::Reset() leaves them set.
SceneHooks& MutableHooks() {
  static SceneHooks hooks;
  return hooks;
}

/// `InitCache`: the one root whose name contains `part`, and its children as members.
template <class Kind>
void InitCache(std::string_view part, MemberCache& cache, const std::function<void(rt::Object&)>& perMember) {
  // The name is matched by substring at any depth, so a nested object whose name also holds the
  // part counts as a further root.
  std::vector<rt::Object*> roots;
  // Any active object whose name holds the part counts, as scene authors name their roots so.
  for (rt::Object* top : rt::Engine::Roots())
    if (top->GetScene() &&
        top->GetScene()->IsLoaded())  // an unloaded scene's objects linger to the frame's end
      top->Walk(false, [&](rt::Object& o) {
        if (!o.IsDestroying() && o.Name().find(part) != std::string::npos) roots.push_back(&o);
        return true;
      });
  Debugger::Assert(roots.size() == 1, "Root must be one : " + std::string(part));
  // Clearing comes before the early return, so that no entry of an earlier engine scene survives
  // when no root is found.
  cache.clear();
  if (roots.empty()) return;
  rt::Object* root = roots.front();
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    rt::Object* member = root->Child(i);
    if (member->IsDestroying()) continue;
    Debugger::Assert(member->Get<Kind>() != nullptr, "Cant found handler - " + member->Name());
    // Of two children with the same name the later one takes the entry, while both are
    // deactivated.
    cache[member->Name()] = member;
    member->SetActive(false);
    if (perMember) perMember(*member);
  }
}

void RaiseBaseDepth(rt::Object& member) {
  if (rt::Object* cam = member.Find("cam"))
    if (auto* c = cam->Get<rt::Camera>()) S().popupBaseDepth = std::max(S().popupBaseDepth, c->Depth());
}

}  // namespace

// The state is built on first use and again on the first use after Scene::Reset(), so a reference
// to it must not be kept across a reset.
State& S() {
  std::unique_ptr<State>& s = Holder();
  if (!s) {
    s = std::make_unique<State>();
    BuildTransitions(*s);
  }
  return *s;
}

// Null means either that the name is unknown or that the entry's reference no longer yields an
// object. The lookup never adds an entry.
rt::Object* Cached(const MemberCache& cache, std::string_view name) {
  auto it = cache.find(name);
  return it == cache.end() ? nullptr : it->second.Get();
}

// Returns a separate list, so callers can send messages to the overlays without iterating over the
// cache itself.
std::vector<rt::Object*> ActiveOverlays() {
  std::vector<rt::Object*> out;
  for (auto& [name, ref] : S().overlays)
    if (rt::Object* o = ref.Get(); o && o->ActiveSelf() && !o->IsDestroying()) out.push_back(o);
  return out;
}

void SetSceneCurtains(bool isOn) {
  if (rt::Object* current = S().currentScene.Get()) Scene::SetCurtain(current, isOn);
  for (rt::Object* overlay : ActiveOverlays()) Scene::SetCurtain(overlay, isOn);
}

void Send(rt::Object* member, std::string_view message, const std::any& arg, rt::Receiver receiver) {
  if (member) member->SendMessage(message, arg, receiver);
}

// Without a parameter the member's own pointer is passed, held as rt::Object*. A null pointer
// wrapped in `param` still counts as a value and is passed on.
std::any EnterParam(const std::any& param, rt::Object* member) {
  return param.has_value() ? param : std::any(member);
}

}  // namespace scene_detail

using scene_detail::S;

void SetSceneHooks(SceneHooks hooks) { scene_detail::MutableHooks() = std::move(hooks); }
const SceneHooks& GetSceneHooks() { return scene_detail::MutableHooks(); }

void Scene::Reset() {
  // Holder() is read directly because S() would build a state only to drop it. The hook must go
  // first: its id is stored in the state, and once that is lost the back-key check could no longer
  // be removed.
  if (auto& s = scene_detail::Holder(); s && s->escapeHook) rt::Engine::RemovePhaseHook(s->escapeHook);
  scene_detail::Holder().reset();
  onSceneEntered = onSceneLeaved = onPopupOpened = onPopupClosed = nullptr;
}

void Scene::Init() {
  scene_detail::InitCache<IGameScene>(kGameSceneName, S().scenes, scene_detail::RaiseBaseDepth);
  scene_detail::InitCache<IPopupWnd>(kPopupWndName, S().popups, nullptr);
  scene_detail::InitCache<IUIOverlay>(kUIOverlayName, S().overlays, scene_detail::RaiseBaseDepth);
  // Runs after both scenes and overlays have raised the value, and puts popups on a whole depth
  // above them: a highest camera depth of 3.5 gives floor(4.5) = 4, and 3 gives 4 too.
  S().popupBaseDepth = std::floor(S().popupBaseDepth + 1);
}

float Scene::PopupBaseDepth() { return S().popupBaseDepth; }

const CircularQuene<std::string>& Scene::History() { return S().history; }
void Scene::ClearHistory() { S().history.clear(); }
void Scene::AddHistory(std::string name) { S().history.Add(std::move(name)); }
// Null before the first change and while an engine scene is replaced; ChangeTo() takes null as the
// sign to run Init() again.
rt::Object* Scene::CurrentScene() { return S().currentScene.Get(); }
float Scene::LoadingProgress() { return S().loadingProgress; }
void Scene::SetLoadingProgress(float progress) { S().loadingProgress = progress; }
float Scene::SceneChangeTime() { return S().sceneChangeTime; }
// Each half of a transition takes half of this, and an engine scene is held for at least twice
// this: 0.6 gives 0.3 and 1.2 seconds. Zero switches that hold off.
void Scene::SetSceneChangeTime(float seconds) { S().sceneChangeTime = std::max(0.0f, seconds); }

std::string_view Scene::TransitionName() { return S().transition->Name(); }

// An unknown name leaves the present transition in place.
void Scene::SetTransitionName(std::string_view name) {
  if (name == S().transition->Name()) return;
  auto it = S().transitions.find(name);
  Debugger::Assert(it != S().transitions.end(),
                   "Scene.TransitionName : no transition named " + std::string(name));
  if (it == S().transitions.end()) return;
  S().transition = it->second.get();
  rt::log::Info("New transition name - {}", name);
}

// Builds nothing: the result is a shared object owned by the state. There is one interstitial
// transition, so a later call that picks it overwrites the zone set by an earlier one.
Transition& Scene::CreateTransition(std::string_view sceneName, bool isEnter) {
  const SceneHooks& hooks = GetSceneHooks();
  Transition& configured = *S().transition;
  // Comes before any zone is asked, so an ad-free player never uses up the one-shot skip.
  if (hooks.isAdFree && hooks.isAdFree()) return configured;
  auto possible = [&hooks](std::string_view zone, bool enter) {
    return hooks.isPossibleToShowInterstitial && hooks.isPossibleToShowInterstitial(zone, enter);
  };
  // The entering zone is asked first in every case: asking uses up the ad manager's one-shot skip.
  std::string zone;
  bool zoneIsEnter = true;
  // The call must stay left of `isEnter`, or short-circuiting would skip the question when
  // leaving. For ("", false) the empty zone is asked, its answer is dropped, and the current
  // scene's leaving zone decides.
  if (possible(sceneName, true) && isEnter) {
    zone = sceneName;
  } else {
    rt::Object* current = CurrentScene();
    if (!current || !possible(current->Name(), false)) return configured;
    zone = current->Name();
    zoneIsEnter = false;
  }
  if (zone.empty()) return configured;
  // The unchecked cast relies on the entry under this name being the InterstitialTransition that
  // BuildTransitions() adds.
  auto& interstitial = static_cast<InterstitialTransition&>(*S().transitions.at("Interstitial"));
  interstitial.SetCond(zone, zoneIsEnter);
  return interstitial;
}

rt::Camera* Scene::SceneCamera() {
  Debugger::Assert(CurrentScene() != nullptr, "Scene.SceneCamera : no scene is current");
  return CurrentScene() ? GetCamera(CurrentScene()) : nullptr;
}

rt::Camera* Scene::GetCamera(rt::Object* sceneMember) {
  Debugger::Assert(sceneMember != nullptr, "Scene.GetCamera sceneMember is null");
  if (!sceneMember) return nullptr;
  Debugger::Assert(GetHandler(sceneMember) != nullptr, "Scene.GetCamera handler is null");
  rt::Object* cam = sceneMember->Find("cam");
  Debugger::Assert(cam != nullptr, "Scene.GetCamera cam is null");
  rt::Camera* camera = cam ? cam->Get<rt::Camera>() : nullptr;
  Debugger::Assert(camera != nullptr, "Scene.GetCamera camera is null");
  return camera;
}

// The first live component that implements IHandlerBase wins, in component order. The dynamic_cast
// finds the interface on any component type, so no concrete handler needs to be known here.
rt::Component* Scene::GetHandler(rt::Object* go) {
  if (!go) return nullptr;
  for (size_t i = 0; i < go->ComponentCount(); ++i) {
    rt::Component* c = go->ComponentAt(i);
    if (!c->IsDestroying() && dynamic_cast<IHandlerBase*>(c)) return c;
  }
  return nullptr;
}

rt::Object* Scene::FindInChildren(rt::Object* go, std::string_view name) {
  if (!go) return nullptr;
  rt::Object* found = nullptr;
  go->Walk(false, [&](rt::Object& o) {
    if (o.Name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

namespace {

/// Whether `cam` draws objects on `layer`, as the draw pass decides it.
bool DrawsLayer(const rt::Camera& cam, int layer) {
  // The range test must precede the shift, since shifting by a negative count or by the full width
  // is undefined. With mask 32, layer 5 gives true and layer 4 false.
  return layer >= 0 && layer < 32 && ((cam.CullingMask() >> layer) & 1u) != 0;
}

/// The first active camera at or under `root` that draws `layer`.
rt::Camera* CameraUnder(rt::Object& root, int layer) {
  rt::Camera* found = nullptr;
  root.Walk(false, [&](rt::Object& o) {
    if (auto* cam = o.Get<rt::Camera>(); cam && DrawsLayer(*cam, layer)) found = cam;
    return found == nullptr;
  });
  return found;
}

}  // namespace

// Searches from the narrowest owner to the widest and always matches the layer of `go` itself. A
// handler whose cameras do not draw that layer is passed over for the next one up. May return
// null.
rt::Camera* Scene::FindCameraForObject(rt::Object* go) {
  if (!go) return nullptr;
  const int layer = go->Layer();
  // A member, popup or overlay of the framework: the camera of the nearest handler's object.
  for (rt::Object* o = go; o; o = o->Parent())
    if (GetHandler(o))
      if (rt::Camera* cam = CameraUnder(*o, layer)) return cam;
  // A canvas of its own outside the framework (an advert's card, the story's opening): the camera
  // that the nearest enclosing object carries for it.
  for (rt::Object* o = go; o; o = o->Parent())
    if (rt::Camera* cam = CameraUnder(*o, layer)) return cam;
  // Anything else: the camera in front whose view holds the object, as the screen shows it.
  const glm::vec3 at = go->Position();
  std::vector<rt::Camera*> cameras = rt::Camera::AllByDepth();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    rt::Camera* cam = *it;
    // A camera with a target of its own does not draw to the screen, so it cannot be the one
    // showing the object.
    if (cam->Target() || !DrawsLayer(*cam, layer)) continue;
    const rt::Bounds view = cam->WorldRect();
    // Only the object's position is tested, not its extent; edges count as inside and z is
    // ignored.
    if (at.x >= view.Min().x && at.x <= view.Max().x && at.y >= view.Min().y && at.y <= view.Max().y)
      return cam;
  }
  return nullptr;
}

namespace {

void GrowOverColliders(rt::Object& go, rt::Bounds& b) {
  for (rt::Collider* c : go.GetAllInChildren<rt::Collider>()) {
    glm::vec2 lo{0}, hi{0};
    if (auto* box = dynamic_cast<rt::BoxCollider*>(c)) {
      lo = box->Center() - box->Size() * 0.5f;
      hi = box->Center() + box->Size() * 0.5f;
    } else if (auto* circle = dynamic_cast<rt::CircleCollider*>(c)) {
      lo = circle->Center() - glm::vec2(circle->Radius());
      hi = circle->Center() + glm::vec2(circle->Radius());
    } else {
      continue;
    }
    // All four corners are transformed because under rotation any of them may be the outermost. A
    // circle is taken as its square, so radius 1 turned by 45 degrees reaches about 1.41 along
    // each axis.
    for (glm::vec2 corner : {lo, hi, glm::vec2{lo.x, hi.y}, glm::vec2{hi.x, lo.y}})
      b.Encapsulate(c->Obj().TransformPoint({corner, 0}));
  }
}

}  // namespace

// The bounds are in world space and start as a point at the object's position, which therefore
// always lies inside: an object at x = 0 with one renderer from 4 to 6 gives 0 to 6.
rt::Bounds Scene::GetRenderBound(rt::Object* go) {
  if (!go) return {};
  rt::Bounds b{go->Position(), glm::vec3(0)};
  for (rt::Renderer* r : go->GetAllInChildren<rt::Renderer>()) b.Encapsulate(r->WorldBounds());
  return b;
}

rt::Bounds Scene::GetBound(rt::Object* go) {
  if (!go) return {};
  rt::Bounds b = GetRenderBound(go);
  GrowOverColliders(*go, b);
  // Only the centre becomes relative to the object; the size stays in world units. Bounds from 9
  // to 13 around an object at x = 10 give centre 1 and size 4.
  b.center -= go->Position();
  return b;
}

// The orthographic size is half the view's height, so size 5 with aspect 0.5 gives 5 by 10. A
// SpriteCamera on the same object takes precedence with its own extents.
glm::vec2 Scene::GetCameraSizeInWorldSpace(const rt::Camera& cam) {
  if (auto* sprite = cam.Obj().Get<SpriteCamera>()) return glm::vec2(sprite->ScreenExtents().size);
  return {cam.Aspect() * cam.OrthographicSize() * 2, cam.OrthographicSize() * 2};
}

void Scene::TurnOnCamera(rt::Object* scene, bool isOn) {
  if (rt::Camera* cam = FindCameraForObject(scene)) cam->SetEnabled(isOn);
  // The curtain goes down whether the camera was turned on or off: callers rely on it.
  SetCurtain(scene, false);
}

bool Scene::SupportsFastBlur() { return true; }

// The actions that move between screens and read what screens there are.
#include <stdexcept>

#include "app/scene/scene.h"
#include "app/task_manager.h"
#include "automation/action_kinds.h"
#include "automation/scene_graph.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/core/task.h"

namespace Automation {
namespace {

// Seconds that CoChangeScene waits after closing a popup before it looks for the next one.
constexpr float kPopupCloseGap = 0.3f;

class ClosePopup final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    if (rt::Object* popup = ::Scene::CurrentPopup()) ::Scene::ClosePopup(popup->Name());
    // The popup is asked for anew, so the reply names what is current after the close, or is empty
    // when nothing is.
    rt::Object* now = ::Scene::CurrentPopup();
    return Reply::Text(now ? now->Name() : std::string());
  }
};

class OpenPopup final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    std::string name = TextOr("popup");
    // Read before ShowPopup runs and used only when that fails: it tells an unknown name, which is
    // an error, from a known popup that did not open, which is an ordinary reply.
    const bool known = ::Scene::HasPopup(name);
    // An unknown name goes through the scene framework first, which asserts on it.
    if (::Scene::ShowPopup(name)) {
      rt::Object* now = ::Scene::CurrentPopup();
      return Reply::Text(now ? now->Name() : std::string());
    }
    if (!known) throw std::runtime_error("Scene has no popup " + name);
    return Reply::Text("Popup Open failed");
  }
};

// The driver's "param" goes to the screen as it came, an untyped value.
rt::Task CoChangeScene(std::string scene, std::string engineScene, rt::Value param) {
  // The current popup is fetched again after each wait, so no object pointer is held across a
  // suspension.
  while (rt::Object* popup = ::Scene::CurrentPopup()) {
    ::Scene::ClosePopup(popup->Name());
    co_await rt::Seconds(kPopupCloseGap);
  }
  // A null parameter becomes an empty std::any; otherwise the any holds an rt::Value, which is the
  // type a reader must cast to.
  std::any p = param.IsNull() ? std::any() : std::any(param);
  // Without an engine scene the ending of the name decides: "ShopPopup" is shown as a popup,
  // "Shop" is changed to.
  if (engineScene.empty()) {
    if (scene.ends_with("Popup"))
      ::Scene::ShowPopup(scene, p);
    else
      ::Scene::ChangeTo(scene, p);
  } else {
    ::Scene::ChangeEngineScene(engineScene, scene, p, "Loading");
  }
}

class ChangeScene final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    const rt::Value* param = Data().Find("param");
    // The coroutine may outlive this request, so it takes its arguments by value. The reply goes
    // out at once and does not say that the change has finished.
    TaskManager::StartCoroutine(
        CoChangeScene(TextOr("scene"), TextOr("engineScene"), param ? *param : rt::Value()));
    return Reply::Text("");
  }
};

// Loads a known engine scene in place of the loaded ones (names are looked up, never paths).
class LoadLevel final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    std::string name = TextOr("name");
    if (name.empty()) {
      // The index counts only when the name is missing or empty; a number loses its fraction, so
      // 3.0 looks up "3".
      const rt::Value* index = Data().Find("index");
      if (index && index->IsNumber())
        name = std::to_string(static_cast<int>(*index->AsNumber()));
      else if (index && index->IsString())
        name = *index->AsString();
    }
    if (!rt::SceneLoader::HasScene(name)) throw std::runtime_error("No engine scene named " + name);
    std::vector<rt::Scene*> old = rt::Engine::Scenes();
    rt::Scene* next = rt::SceneLoader::Load(name);
    // Nothing has been unloaded yet, so a failed load leaves the old scenes in place.
    if (!next) throw std::runtime_error("The engine scene " + name + " could not be loaded");
    rt::Engine::SetActiveScene(*next);
    // The list was taken before the load; the persistent scene in it must survive every change.
    for (rt::Scene* s : old)
      if (s != next && s != &rt::Engine::PersistentScene()) rt::Engine::UnloadScene(*s);
    return Reply::Text("");
  }
};

class GetSceneGraph final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    std::optional<SceneGraph> graph = SceneGraph::Get();
    return graph ? Reply::JsonText(graph->ToValue()) : Reply::Text("null");
  }
};

}  // namespace

void AddSceneActions(std::vector<ActionKind>& out) {
  out.push_back(Kind<ChangeScene>("ChangeScene"));
  out.push_back(Kind<ClosePopup>("ClosePopup"));
  out.push_back(Kind<GetSceneGraph>("GetSceneGraph"));
  out.push_back(Kind<LoadLevel>("LoadLevel"));
  out.push_back(Kind<OpenPopup>("OpenPopup"));
}

}  // namespace Automation

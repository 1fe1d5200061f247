#pragma once
/// Two small scene handlers of the start-up scenes.
///
/// `EmptyScene` stands in an otherwise empty engine scene: on its first frame it loads "Loading" in
/// place of every loaded engine scene. `MenuSceneHandler` is a plain scene member whose start button
/// only writes "Start!!!" to the log.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"

class EmptyScene : public rt::Component {
  RT_COMPONENT(EmptyScene)
 public:
  static constexpr const char* kNextScene = "Loading";

 protected:
  void Start() override;
};

class MenuSceneHandler : public rt::Component, public IGameScene {
  RT_COMPONENT(MenuSceneHandler)
 public:
  void DoDataExchange() override {}
  void OnEnterScene(const std::any&) override {}
  void OnLeaveScene() override {}
  void OnClickStart();
};

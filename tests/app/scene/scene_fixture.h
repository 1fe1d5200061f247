#pragma once
/// A fresh game with a throw-away assets folder holding small framework scenes, and handlers that
/// write down every framework message they get, with the frame it came in.
///
/// Scene "first": members A and B (cameras at depth 1 and 2), popups P (scale animation), Q (slide
/// animation, NONE) and R (no animation), overlay O (camera depth 3). Scene "second": member C and
/// popups P (no animation), Q (scale) and R (slide). "Loading" is a plain scene with no framework roots.
/// Every probe records
/// "<member>.<message>"; the back key closes a probe popup.
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "support/engine_fixture.h"

namespace rt {
class Object;
}

namespace test {

struct Heard {
  std::string what;  // "A.OnEnterScene"
  int64_t frame;
  std::any arg;
};

/// What the probes heard, in order.
std::vector<Heard>& Journal();
/// The messages of the journal, "A.OnEnterScene" each, optionally only those of one member.
std::vector<std::string> Messages(const std::string& member = "");
/// The frame of the first entry with that text, or -1.
int64_t FrameOf(const std::string& what);

class ProbeScene : public rt::Component, public IGameScene {
  RT_COMPONENT(ProbeScene)
 public:
  void DoDataExchange() override;
  void OnEnterScene(const std::any& param) override;
  void OnLeaveScene() override;
  void OnDidEnterScene();
  void OnWillLeaveScene();
  void OnEscape();
  /// A clip asked for when the member wakes, as the play scene asks for its music.
  std::string musicOnAwake;

 protected:
  void Awake() override;
};

class ProbePopup : public rt::Component, public IPopupWnd {
  RT_COMPONENT(ProbePopup)
 public:
  void DoDataExchange() override;
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override;
  void OnDidEnterPopup();
  void OnWillLeavePopup();
  void OnEscape();
};

class ProbeOverlay : public rt::Component, public IUIOverlay {
  RT_COMPONENT(ProbeOverlay)
 public:
  void DoDataExchange() override;
  void OnEnterUIOveray(const std::any& param) override;
  void OnLeaveUIOveray() override;
};

/// YAML of one member: handler, "cam" at `depth`, inactive "curtain"; `extra` is more components.
std::string Member(const std::string& name, const std::string& handler, float depth,
                   const std::string& extra = "");

class SceneTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Write(const std::string& name, const std::string& text);
  /// Loads an engine scene at once (the way a test starts inside one) and enters a member,
  /// stepping until the change is over.
  void Enter(const std::string& engineScene, const std::string& member);
  /// Steps for `seconds` of game time.
  static void For(double seconds);
  static rt::Object* Obj(const std::string& name);
  static bool CurtainOn(const std::string& member);
  static float Depth(const std::string& member);

  std::filesystem::path root_, oldRoot_;
};

}  // namespace test

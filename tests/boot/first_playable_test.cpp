// The first playable game, as a new player meets it and by pointer events alone: the consent step,
// the title, the lobby, the ready popup and the play screen, where the first move is made by dragging
// one piece onto its neighbour.
#include <gtest/gtest.h>

#include <string>

#include "app/scene/scene.h"
#include "boot/title_fixture.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "runtime/text/label.h"

namespace boot_test {
namespace {

rt::Object* RootNamed(const std::string& name) {
  for (rt::Object* root : rt::Engine::Roots())
    if (root->Name() == name && !root->IsDestroying()) return root;
  return nullptr;
}

rt::Object* Find(const std::string& path) {
  const size_t slash = path.find('/');
  rt::Object* root = RootNamed(path.substr(0, slash));
  return root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
}

class FirstPlayable : public TitleTest {
 protected:
  /// A finger down and up again on what the camera that draws `target` shows at `world`.
  void Tap(rt::Object* target, const glm::vec3& world) {
    ASSERT_NE(target, nullptr);
    rt::Camera* cam = Scene::FindCameraForObject(target);
    ASSERT_NE(cam, nullptr) << target->Name();
    const glm::vec2 at = cam->WorldToScreen(world);
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
    For(0.1);
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
    For(0.1);
  }
  void Tap(const std::string& path) {
    rt::Object* target = Find(path);
    ASSERT_NE(target, nullptr) << path;
    Tap(target, target->Position());
  }
  /// Drags a finger from one world point to another, in a few steps, as a player swipes.
  void Drag(rt::Camera& cam, const glm::vec3& from, const glm::vec3& to) {
    constexpr int kSteps = 6;
    const glm::vec2 a = cam.WorldToScreen(from), b = cam.WorldToScreen(to);
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, a});
    Step();
    for (int i = 1; i <= kSteps; ++i) {
      rt::Input::PushPointer(
          {rt::PointerAction::Move, rt::PointerButton::Left, a + (b - a) * (float(i) / kSteps)});
      Step();
    }
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, b});
    Step();
  }
  static std::string TopPopup() {
    rt::Object* top = Scene::CurrentPopup();
    return top ? top->Name() : std::string();
  }
  static std::string SceneName() {
    rt::Object* scene = Scene::CurrentScene();
    return scene ? scene->Name() : std::string();
  }
  static std::string Label(const std::string& path) {
    rt::Object* o = Find(path);
    rt::Label* l = o ? o->Get<rt::Label>() : nullptr;
    return l ? l->Text() : "<none>";
  }
  static GameManager* GM() {
    rt::Object* board = Find("GameScene/PlayScene/Stage/Board");
    if (!board) board = Find("GameScene/Stage/Board");
    return board ? board->Get<GameManager>() : nullptr;
  }
  /// Steps until `done` holds, for `seconds` at most; false when it never did.
  template <class F>
  bool Until(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  /// From the first start to the lobby: the consent step and the title's start, each pressed.
  void StartNewPlayer() {
    Enter();
    ASSERT_NE(Scene::CurrentPopup(), nullptr) << "a new player is asked for consent";
    rt::Object* dialog = Scene::CurrentPopup();
    for (const char* toggle : {"Panel/Terms", "Panel/Privacy"})
      if (rt::Object* t = dialog->Find(toggle)) Tap(t, t->Position());
    Tap(dialog->Find("Panel/Start"), dialog->Find("Panel/Start")->Position());
    For(1.0);
    ASSERT_EQ(TopPopup(), "") << "the consent dialog has closed";
    Tap("GameScene/Title/Form/Start");
    ASSERT_TRUE(Until([] { return SceneName() == "WorldMapScene" && !Scene::IsChangingEngineScene(); }, 10));
    For(1.5);
  }
};

TEST_F(FirstPlayable, ANewPlayerGoesFromTheConsentToTheFirstMove) {
  StartNewPlayer();
  constexpr const char* kContent = "UIOverlay/WorldOverlay/MainPage/Content/";
  EXPECT_EQ(Label(std::string(kContent) + "PlayButton/Label"), "LEVEL 1");
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("heart"), 5);

  Tap(std::string(kContent) + "PlayButton");
  For(1.0);
  ASSERT_EQ(TopPopup(), "LevelReadyPopup");
  EXPECT_FALSE(Find(std::string(kContent) + "PlayButton")->ActiveInHierarchy())
      << "the ready popup hides the lobby's play button";
  Tap("PopupWnd/LevelReadyPopup/Body/PlaySpot/Play");
  ASSERT_TRUE(Until([] { return SceneName() == "PlayScene" && !Scene::IsChangingEngineScene(); }, 15));
  // The ribbon tells the goal and goes by itself.
  ASSERT_TRUE(Until([] { return GM() && GM()->IsStable() && TopPopup().empty(); }, 15));
  For(1.0);

  GameManager* gm = GM();
  ASSERT_NE(gm, nullptr);
  std::vector<GameManager::SuggestableCell> moves = gm->GetSuggestablePieces();
  ASSERT_FALSE(moves.empty());
  const int before = gm->Moves();
  const glm::vec3 from = gm->Obj().TransformPoint(moves.front().cell->LocalPosition());
  const glm::vec3 to = gm->Obj().TransformPoint(moves.front().candidates.front()->LocalPosition());
  rt::Camera* cam = Scene::FindCameraForObject(&gm->Obj());
  ASSERT_NE(cam, nullptr);
  Drag(*cam, from, to);
  For(2.0);
  EXPECT_NE(gm->Moves(), before) << "the drag made a move";
}

}  // namespace
}  // namespace boot_test

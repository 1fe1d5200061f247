// The play screen as it ships, with its own overlay and popups.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "match/support/drawn_level.h"
#include "play/play_overlay_handler.h"
#include "play/play_scene_handler.h"
#include "play/support/play_scene_fixture.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "support/expect_errors.h"

namespace play_test {
namespace {

const std::vector<std::string> kShortBoard = {"y r y", "r y r", "b g b"};
/// Cells of the drawn board that are no hole.
constexpr size_t kShortBoardCells = 9;

class PlayScreen : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    shippedMembers_ = true;
  }

  /// Draws the short board into global level 1 with `moves` moves and a goal of `reds` red pieces.
  Data::Level& ShortLevel(int moves, int reds) {
    test::Level drawn{kShortBoard[0], kShortBoard[1], kShortBoard[2]};
    Data::Level& level = Global(1);
    level.pieces = drawn.data.pieces;
    level.panels = drawn.data.panels;
    level.colors = drawn.data.colors;
    level.backlayers = drawn.data.backlayers;
    level.startPieces = drawn.data.startPieces;
    level.lineCakeDir = drawn.data.lineCakeDir;
    level.allowedMoves = moves;
    level.numToGet = std::vector<int32_t>{reds, 0, 0, 0, 0, 0};
    return level;
  }

  glm::vec2 PixelOf(Point cell) {
    return Handler().cam->WorldToScreen(GM().Obj().TransformPoint(GM().Item(cell)->LocalPosition()));
  }

  static PlayOverlayHandler* Overlay() {
    for (rt::Object* root : rt::Engine::Roots())
      if (root->Name() == Scene::kUIOverlayName)
        if (rt::Object* overlay = root->Find(PlaySceneHandler::kOverlayName))
          return overlay->Get<PlayOverlayHandler>();
    return nullptr;
  }
};

// Disabled until the engine error that some runs end with is found: "TaskRunner on TaskManager
// cannot start a task: its object is inactive", logged once play has started on this screen.
TEST_F(PlayScreen, DISABLED_TheOverlayFramesItsMasksWithTheBoardAndLetsPressesThroughToIt) {
  // The framed camera stands off the world's centre, where the overlay's camera looks.
  Enter(ShortLevel(1, 3));
  For(2.0);  // the ribbon closes itself and play starts
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Handler().playOverlayhandler.Get(), Overlay());
  EXPECT_EQ(KXPool::GetUsingItems("mask2").size(), kShortBoardCells) << "one mask per cell in play";
  {
    test::ExpectErrors errors;
    Scene::SendMessage<IUIOverlay>("UpdateMaskPositionAndSize", std::any(3));
    EXPECT_TRUE(errors.Saw("UpdateMaskPositionAndSize wants the play scene's mask framing"));
  }
  EXPECT_EQ(KXPool::GetUsingItems("mask2").size(), kShortBoardCells) << "a wrong framing moves nothing";
  for (Point cell : {Point{0, 0}, Point{1, 1}, Point{2, 2}}) {
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, PixelOf(cell)});
    Step();
    rt::Object* target = rt::Input::PressTarget();
    ASSERT_NE(target, nullptr);
    const glm::vec3 at = GM().Obj().TransformPoint(GM().Item(cell)->LocalPosition());
    const float half = GM().Size() / 2;
    EXPECT_NE(target->Name().find("NORMAL_"), std::string::npos) << "a piece, not " << target->Name();
    EXPECT_LT(std::abs(target->Position().x - at.x), half) << cell.X << "," << cell.Y;
    EXPECT_LT(std::abs(target->Position().y - at.y), half) << cell.X << "," << cell.Y;
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, PixelOf(cell)});
    Step();
  }
}

}  // namespace
}  // namespace play_test

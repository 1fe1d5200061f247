// The play screen as it ships, with its own overlay and popups.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "data/model.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/engine/game_manager.h"
#include "match/support/drawn_level.h"
#include "play/continue_popup_handler.h"
#include "play/play_overlay_handler.h"
#include "play/play_scene_handler.h"
#include "play/support/play_scene_fixture.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "support/expect_errors.h"

namespace play_test {
namespace {

/// A creator in the engine's default panel table.
constexpr int32_t kCreatorCode = 3;
const std::vector<std::string> kShortBoard = {"y r y", "r y r", "b g b"};
/// Cells of the drawn board that are no hole.
constexpr size_t kShortBoardCells = 9;

class PlayScreen : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    shippedMembers_ = true;
  }

  /// Draws the short board into global level 12 (no tutorial stage) with `moves` moves and a goal of `reds`
  /// red pieces.
  Data::Level& ShortLevel(int moves, int reds) {
    test::Level drawn{kShortBoard[0], kShortBoard[1], kShortBoard[2]};
    Data::Level& level = Global(12);
    drawn.LayOnto(level);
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

// Also: the masks the overlay hands back when the engine is reset after play make no new pool (its
// recycle task could not start on the runner being torn down, an engine error).
TEST_F(PlayScreen, TheOverlayFramesItsMasksWithTheBoardAndLetsPressesThroughToIt) {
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

TEST_F(PlayScreen, APressDraggedOntoTheNeighbourSwapsThePiecesAndTheyMatch) {
  // Swapping the top middle red with the yellow below it makes a row of yellows and one of reds.
  Enter(ShortLevel(1, 3));
  For(2.0);
  ASSERT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
  std::map<int32_t, int32_t> left;  // colour -> pieces of the goal still to collect
  auto counting = QRVRelay::OnCollectJewel.Subscribe([&](int32_t colour, int32_t n) { left[colour] = n; });
  std::optional<bool> won;
  auto over = QRVRelay::OnGameOver.Subscribe([&](bool isWin, int32_t, int32_t) { won = isWin; });
  const glm::vec2 from = PixelOf({1, 2});
  const glm::vec2 to = PixelOf({1, 1});
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, from});
  Step();
  for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
    rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left, from + (to - from) * t});
    Step();
  }
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, to});
  Step();
  For(1.0);
  EXPECT_EQ(GM().Moves(), 1) << "the drag made a move";
  for (int wait = 0; wait < 20 && !won; ++wait) For(0.5);
  ASSERT_TRUE(left.contains(0)) << "no red was collected";
  EXPECT_EQ(left[0], 0) << "the three reds matched";
  EXPECT_EQ(won, std::optional<bool>(true));
}

// A level lost and continued plays on with a full board: the continue leaves no cell without a
// piece, and the only cell that holds none is a creator's, which never holds one (the board's text
// reads one digit short in its row).
TEST_F(PlayScreen, AContinueRefillsTheBoardAndOnlyTheCreatorHoldsNoPiece) {
  test::Level drawn{"y . y", "r y r", "y r y", "b g b"};
  constexpr Point kCreator{1, 3};
  drawn.PanelAt(kCreator, kCreatorCode);
  Data::Level& level = Global(12);
  drawn.LayOnto(level);
  level.allowedMoves = 1;
  level.numToGet = std::vector<int32_t>{99, 0, 0, 0, 0, 0};
  Kestrune::Wallet::Gain("coin", 30, "test");
  Enter(level);
  For(2.0);
  ASSERT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
  auto everyCellFilled = [&] {
    std::string empty;
    for (const auto& bd : GM().boards) {
      const bool hole = bd->PND() && bd->PND()->Type().Name() == "EmptyPanel";
      if (!hole && bd->PT() != kCreator && !bd->IsFilled())
        empty += " (" + std::to_string(bd->PT().X) + "," + std::to_string(bd->PT().Y) + ")";
    }
    return empty;
  };
  EXPECT_EQ(everyCellFilled(), "");
  EXPECT_FALSE(GM().Item(kCreator)->IsFilled()) << "a creator holds no piece of its own";

  // The one move lines up reds and yellows, the creator feeds its column, and the level is lost.
  const glm::vec2 from = PixelOf({1, 2}), to = PixelOf({1, 1});
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, from});
  Step();
  for (float t : {0.5f, 1.0f}) {
    rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left, from + (to - from) * t});
    Step();
  }
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, to});
  for (int wait = 0; wait < 20 && TopPopup() != "ContinuePopup"; ++wait) For(0.5);
  ASSERT_EQ(TopPopup(), "ContinuePopup");
  EXPECT_EQ(GM().Moves(), 1);
  EXPECT_EQ(everyCellFilled(), "") << "the lost board was full";

  rt::Object* popup = Scene::CurrentPopup();
  ASSERT_NE(popup, nullptr);
  popup->Get<ContinuePopupHandler>()->OnClickContinue({});
  for (int wait = 0; wait < 10 && !TopPopup().empty(); ++wait) For(0.5);
  ASSERT_EQ(TopPopup(), "");
  // A random refill may match again; the side columns then fill by sliding pieces in from the
  // creator's column, which takes a while.
  for (int wait = 0; wait < 40 && !GM().CanMove(); ++wait) For(0.5);
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
  EXPECT_EQ(GM().AllowedMoves() - GM().Moves(), 5) << "the continue's extra moves";
  EXPECT_TRUE(GM().CanMove()) << "the continued board rests and takes a move";
  EXPECT_EQ(everyCellFilled(), "");
  EXPECT_FALSE(GM().Item(kCreator)->IsFilled());
  // The board's text gives a cell without a piece nothing: the creator's row is one digit short.
  std::vector<std::string> rows;
  std::istringstream text(GM().ToString());
  for (std::string row; std::getline(text, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 9u);
  for (int y = 8; y >= 0; --y)
    EXPECT_EQ(rows[static_cast<size_t>(8 - y)].size(), y == kCreator.Y ? 8u : 9u) << "row " << y;
}

TEST_F(PlayScreen, TheCoinButtonOpensTheStoreOverAPausedLevelOnlyInPlay) {
  Enter(ShortLevel(5, 3));
  For(2.0);
  ASSERT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
  PlayOverlayHandler* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  rt::Object* coin = overlay->Obj().Find("BottomBarUI/Coin");
  ASSERT_NE(coin, nullptr);
  const glm::vec2 at = overlay->cam->WorldToScreen(coin->Position());
  auto press = [&] {
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
    Step();
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
    Step();
  };
  press();
  For(1.0);
  EXPECT_EQ(TopPopup(), "StorePopup");
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PAUSE);
  Close("StorePopup");
  EXPECT_EQ(TopPopup(), "");
  EXPECT_EQ(GM().State(), QRV_GAMESTATE::PLAY) << "the store's close resumes the level";

  // Out of play the button does nothing.
  GM().Pause();
  overlay->OnClickCoin({});
  For(1.0);
  EXPECT_EQ(TopPopup(), "");
  GM().Resume();
}

}  // namespace
}  // namespace play_test

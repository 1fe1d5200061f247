/*
 * Drives the pointer handlers of PieceTracker over a drawn three by three board, and checks the
 * fields a DefaultPanel reads from its template. A swipe is static state shared by the trackers:
 * pressing a piece stores its cell as the origin and raises the dragging flag, and later enter,
 * tap or release events decide whether the flag drops. SetUp lowers the flag because it outlives a
 * single test.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "match/board/qrv_relay.h"
#include "match/board/touch_trackers.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/draw/sprite_renderer.h"

namespace {

using board_test::DrawnBoard;

class Trackers : public DrawnBoard {
 protected:
  void SetUp() override {
    DrawnBoard::SetUp();
    Draw({"r g b", "y p o", "r g b"});
    PieceTracker::isBeingDragged = false;
  }
  // Makes a new view on each call, even for a cell used before. That works because the swipe lives
  // in static members and the tracker knows its cell through PT.
  PieceTracker& On(Point pt) {
    rt::Object* view = rt::Object::Create("tracker");
    auto* tracker = view->Add<PieceTracker>();
    tracker->PT = pt;
    return *tracker;
  }
  rt::PointerEventData e;
};

TEST_F(Trackers, ASwipeEndsAtTheFirstOtherPieceItEnters) {
  On({1, 1}).OnPointerDown(e);
  EXPECT_TRUE(PieceTracker::isBeingDragged);
  EXPECT_EQ(PieceTracker::dragOrigin, (Point{1, 1}));
  // Re-entering the origin keeps the swipe going.
  On({1, 1}).OnPointerEnter(e);
  EXPECT_TRUE(PieceTracker::isBeingDragged);
  // A diagonal cell is no neighbour: the swipe ends without a move.
  On({2, 2}).OnPointerEnter(e);
  EXPECT_FALSE(PieceTracker::isBeingDragged);
}

TEST_F(Trackers, PenguinsAreNeitherSwipedNorSwipedOnto) {
  At(1, 1)->ResetPiece(penguin, 0);
  On({1, 1}).OnPointerDown(e);
  EXPECT_FALSE(PieceTracker::isBeingDragged);

  // The swipe starts from the penguin's left neighbour, so it is the penguin and not the distance
  // that keeps the move from happening.
  On({0, 1}).OnPointerDown(e);
  ASSERT_TRUE(PieceTracker::isBeingDragged);
  On({1, 1}).OnPointerEnter(e);
  EXPECT_TRUE(PieceTracker::isBeingDragged);  // nothing happened, the swipe stays
}

TEST_F(Trackers, ATapEndsTheSwipeAndIsAnnounced) {
  // Starts outside the board, so a handler that did not run cannot pass for a tap on the corner
  // cell.
  Point clicked{-1, -1};
  auto sub = QRVRelay::OnClickPiece.Subscribe([&](Point pt) { clicked = pt; });
  On({0, 0}).OnPointerDown(e);
  On({0, 0}).OnPointerTap(e);
  EXPECT_FALSE(PieceTracker::isBeingDragged);
  EXPECT_EQ(clicked, (Point{0, 0}));

  // A release with no tap before it ends the swipe too.
  On({2, 0}).OnPointerDown(e);
  On({2, 0}).OnPointerUp(e);
  EXPECT_FALSE(PieceTracker::isBeingDragged);
}

TEST_F(Trackers, ADefaultTilesExtraPartsComeFromItsTemplate) {
  // The path "." names the tile itself, so both references resolve to the one SpriteRenderer on
  // it, and the direction is read by its enum name. The file has to exist before Instantiate asks
  // for it by name.
  assets->Write("templates/default_tile.yaml",
                "object:\n  name: tile\n  components:\n    - {type: SpriteRenderer}\n"
                "    - {type: DefaultPanel, directionImage2: ., spriteRenderer2: ., direction2: LEFT}\n");
  rt::Object* tile = rt::SceneLoader::Instantiate("default_tile");
  ASSERT_NE(tile, nullptr);
  const auto* view = tile->Get<DefaultPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->direction2, QRV_DIRECTION::LEFT);
  EXPECT_EQ(view->directionImage2.Get(), tile->Get<rt::SpriteRenderer>());
  EXPECT_EQ(view->spriteRenderer2.Get(), tile->Get<rt::SpriteRenderer>());
}

}  // namespace

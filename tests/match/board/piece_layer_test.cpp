// The piece layer and its pooled view on loose cells: colours stored and drawn alike, views given
// back once whatever happens to them, counters across a replay, and the time bomb's countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/pool/kx_pool.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_relay.h"
#include "match/effects/shining.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/expect_errors.h"
#include "view_fixture.h"

namespace {

using test::ViewTest;

// Meant for cells that hold a piece with a view; the whole chain is dereferenced to reach the
// Block.
Block& BlockOf(Board& bd) { return *bd.Piece()->GO()->Get<Block>(); }
std::string Shown(Board& bd) { return BlockOf(bd).pieceImage->Sprite(); }

class PieceLayer : public ViewTest {};

TEST_F(PieceLayer, AColouredKindIsStoredAndDrawnInTheSameClampedColour) {
  auto* normal = Kind<NormalPiece>();
  struct Case {
    int given, stored;
    const char* sprite;
    const char* name;
  };
  // The six colours run from 0 to 5, so -1 is stored as 0 and 9 as 5. The picture and the object's
  // name must follow the stored colour, not the given one.
  for (Case c : {Case{2, 2, "block_green", "NORMAL_GREEN"}, Case{-1, 0, "block_red", "NORMAL_RED"},
                 Case{9, 5, "block_orange", "NORMAL_ORANGE"}}) {
    Board& bd = Cell();
    bd.ResetPiece(normal, c.given);
    EXPECT_EQ(bd.Piece()->ColorIndex(), c.stored) << c.given;
    EXPECT_EQ(Shown(bd), c.sprite) << c.given;
    EXPECT_EQ(bd.Piece()->GO()->Name(), c.name) << c.given;
  }
}

TEST_F(PieceLayer, AColourlessKindIgnoresItsColourAndKeepsItsBareName) {
  Board& bd = Cell();
  bd.ResetPiece(Kind<GoldPiece>(), -1);
  // The given -1 is stored as 0, yet neither the picture nor the name carries a colour.
  EXPECT_EQ(bd.Piece()->ColorIndex(), 0);
  EXPECT_EQ(Shown(bd), "hidden_block");
  EXPECT_EQ(bd.Piece()->GO()->Name(), "HIDDEN_BLOCK");
}

TEST_F(PieceLayer, DestroyingAnEmptyPieceStillCompletesTheHit) {
  Board& bd = Cell();
  // Built from its cell alone, this piece has no kind and no view to destroy.
  bd.SetPiece(std::make_shared<GamePiece>(&bd));
  // Raised by hand in place of a running hit; Destroy has to take it down again, or the cell would
  // never be stable.
  bd.SetUnstableCount(1);
  int done = 0;
  EXPECT_EQ(bd.Piece()->Destroy(false, true, false, -1, [&] { ++done; }), 0);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(bd.IsStable());
}

TEST_F(PieceLayer, ADestroyedPiecesViewGoesBackOnceAndComesBackVisible) {
  auto* gold = Kind<GoldPiece>();
  Board& bd = Cell();
  bd.ResetPiece(gold, 0);
  rt::Ref<rt::Object> view = bd.Piece()->GO();
  const glm::vec3 fitted = view->LocalScale();
  // Makes sure the view starts at a visible size, so that the later check for a scale below 0.01
  // proves a shrink.
  ASSERT_GT(fitted.x, 0.1f);

  int done = 0;
  bd.Piece()->Destroy(false, false, false, -1, [&] { ++done; });
  // The cell counts as empty at once, while the old view still plays its shrink and stays lent.
  EXPECT_FALSE(bd.IsFilled());
  EXPECT_EQ(Lent("Piece"), 1u) << "the old view plays out its shrink first";
  Step(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Lent("Piece"), 0u);
  EXPECT_LT(view->LocalScale().x, 0.01f) << "the pool holds it at the shrink's scale";

  // The same view, lent again for a kind of no fixed size, is fitted to a cell again.
  Step(2);
  bd.ResetPiece(gold, 0);
  // It has to be the very same view: it went back shrunk to almost nothing, and without a new fit
  // the next piece could not be seen.
  EXPECT_EQ(bd.Piece()->GO(), view);
  EXPECT_FLOAT_EQ(view->LocalScale().x, fitted.x);
  EXPECT_EQ(Lent("Piece"), 1u);
}

TEST_F(PieceLayer, ARainbowsPictureTurnsOnItsOwnChildAndAReusedViewDrawsPlainAgain) {
  Board& bd = Cell();
  bd.ResetPiece(Kind<SpecialFive>(), 0);
  rt::Ref<rt::Object> view = bd.Piece()->GO();
  rt::Object* image = view->Find("Image");
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->Get<Shining>(), nullptr) << "the hint straightens this picture";
  EXPECT_TRUE(image->ActiveSelf());
  EXPECT_EQ(image->Get<rt::SpriteRenderer>()->Sprite(), "block_rainbow");
  EXPECT_FALSE(BlockOf(bd).pieceImage->Enabled()) << "drawn once, by the turning picture";
  Step(60);
  // The sign is dropped because the direction of the turn does not matter here.
  EXPECT_GT(std::abs(image->LocalEuler().z), 5.0f) << "the picture turns";
  EXPECT_FLOAT_EQ(view->LocalEuler().z, 0.0f) << "the view itself stays upright";

  Block& block = *view->Get<Block>();
  // Reset and Init put the same view to its next use. The turning picture has to go off and
  // pieceImage on again, or the rainbow would still show on a plain yellow piece.
  block.Reset();
  block.Init(PIECETYPE::NORMAL, 1);
  EXPECT_FALSE(image->ActiveSelf());
  EXPECT_TRUE(block.pieceImage->Enabled());
  EXPECT_EQ(block.pieceImage->Sprite(), "block_yellow");
}

TEST_F(PieceLayer, ARestartBeforeADestroyEndsLeavesTheNewPieceAlone) {
  auto* mystery = Kind<MysteryPiece>();
  auto* gold = Kind<GoldPiece>();
  Board& bd = Cell();
  bd.ResetPiece(mystery, 1);
  int done = 0;
  bd.Piece()->Destroy(false, false, false, -1, [&] { ++done; });
  // The reset comes while the mystery piece is still being destroyed, so the end of that destroy
  // arrives when the cell already holds the gold piece.
  bd.ResetBoard();
  bd.ResetPiece(gold, 0);
  rt::Ref<rt::Object> fresh = bd.Piece()->GO();
  Step(30);
  EXPECT_EQ(bd.Piece()->GO(), fresh);
  EXPECT_EQ(bd.Piece()->GetPieceType(), PIECETYPE::HIDDEN_BLOCK);
  EXPECT_EQ(Lent("Piece"), 1u) << "the destroyed view went back all the same";
  // The mystery view counted itself once when it was lent and has to count itself down when it
  // goes, even though its cell was reset in between.
  EXPECT_EQ(Block::TotalCount_RandomChanger, 0);
}

TEST_F(PieceLayer, CountersFollowTheViewsAndSurviveAReplay) {
  auto* mystery = Kind<MysteryPiece>();
  Board& a = Cell(0, 0);
  Board& b = Cell(1, 0);
  a.ResetPiece(mystery, 1);
  b.ResetPiece(mystery, 2);
  EXPECT_EQ(Block::TotalCount_RandomChanger, 2);

  // A replay zeroes the counters before the old views are gone; those never count down after it.
  Block::ResetCount();
  Board& c = Cell(2, 0);
  c.ResetPiece(mystery, 3);
  EXPECT_EQ(Block::TotalCount_RandomChanger, 1);
  a.Piece()->Remove();
  b.Piece()->Remove();
  Step(2);
  // Just c is counted. Had the views of a and b counted down as well, 1 - 2 would have left -1.
  EXPECT_EQ(Block::TotalCount_RandomChanger, 1);

  // A lent view destroyed with the pool counts down once, and never again.
  rt::Ref<rt::Object> view = c.Piece()->GO();
  // Clearing the pool destroys views that are still lent, so the reference turns false and the
  // last mystery view leaves the count.
  KXPool::Clear();
  Step(1);
  EXPECT_FALSE(view);
  EXPECT_EQ(Block::TotalCount_RandomChanger, 0);
}

class TimeBombView : public ViewTest {
 protected:
  // Init adds the bomb to TotalCount_MoveBomb and has it listen for player moves; the moves left
  // are set after that.
  Block& Bomb(int moves) {
    rt::Object* view = KXPool::GetItem("Piece");
    Block& b = *view->Get<Block>();
    b.Init(PIECETYPE::MOVEBOMB, 1);
    b.SetTimeBombFallBackTime(moves);
    return b;
  }
  static bool Warning(Block& b) {
    // A view without a warning sprite counts as not warning.
    return b.movebombWarningSprite && b.movebombWarningSprite->Obj().ActiveSelf();
  }
  /// The danger pulse raises the bomb while it plays.
  static bool Pulsing(Block& b) { return b.movebomb->LocalPosition().z < 0.0f; }
};

TEST_F(TimeBombView, EachMoveCountsDownAndPulsesOnceInDanger) {
  Block& bomb = Bomb(7);
  EXPECT_EQ(Block::TotalCount_MoveBomb, 1);
  EXPECT_FALSE(Warning(bomb));
  EXPECT_EQ(bomb.movebombText->Text(), "7");

  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(bomb.TimeBombFallBackTime(), 6);
  EXPECT_FALSE(Warning(bomb));
  EXPECT_FALSE(Pulsing(bomb));

  // The danger zone starts at 5: the move from 7 to 6 changes only the count, and the one from 6
  // to 5 brings both the warning and the pulse.
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(bomb.movebombText->Text(), "5");
  EXPECT_TRUE(Warning(bomb)) << "the countdown itself shows the warning";
  EXPECT_TRUE(Pulsing(bomb));
  // Long enough for the pulse to end, so that a new one can be told from the old.
  Step(70);
  EXPECT_FALSE(Pulsing(bomb));

  // Setting the count again within the same move does not pulse a second time.
  bomb.SetTimeBombFallBackTime(4);
  EXPECT_FALSE(Pulsing(bomb));
  // A new move allows a new pulse, now as the count goes from 4 to 3.
  QRVRelay::FireOnPlayerMove();
  EXPECT_TRUE(Pulsing(bomb));
}

TEST_F(TimeBombView, AGivenBackOrDestroyedBombNoLongerListens) {
  Block& released = Bomb(9);
  Block& destroyed = Bomb(9);
  // Taken while both bombs listen, so each one that goes must lower it by one: first to before -
  // 1, then to before - 2.
  const size_t before = QRVRelay::OnPlayerMove.ListenerCount();
  KXPool::Abandon(&released.Obj());
  Step(2);
  EXPECT_EQ(QRVRelay::OnPlayerMove.ListenerCount(), before - 1);
  EXPECT_EQ(Block::TotalCount_MoveBomb, 1);

  rt::Object::Destroy(&destroyed.Obj());
  Step(1);
  EXPECT_EQ(QRVRelay::OnPlayerMove.ListenerCount(), before - 2);
  // A move fired after both are gone must find no bomb left to count down.
  QRVRelay::FireOnPlayerMove();
  EXPECT_EQ(Block::TotalCount_MoveBomb, 0);
}

TEST_F(TimeBombView, ANegativeCountIsReportedAndShown) {
  // Has to exist before the bomb is made, since the error is raised while Bomb sets the count.
  test::ExpectErrors errors;
  Block& bomb = Bomb(-1);
  EXPECT_TRUE(errors.Saw("Timebomb.FallBackTime"));
  // The count is reported but not clamped, so the text shows the negative number.
  EXPECT_EQ(bomb.movebombText->Text(), "-1");
}

}  // namespace

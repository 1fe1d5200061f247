// The lava cake and the pancake fountain on drawn boards: one hit a move counts, the lava cake
// turns plain pieces into the level's kind on its fourth, and the fountain hands out pancakes.
#include <gtest/gtest.h>

#include "app/pool/kx_pool.h"
#include "app/pool/kx_recycler.h"
#include "match/board/board_panel.h"
#include "match/board/panel.h"
#include "match/elements/element_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/engine/game_manager.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"
#include "support/expect_errors.h"

namespace {

constexpr int32_t kLavaCake = 30;
constexpr int32_t kFountain = 33;
constexpr int32_t kBomb = 3;
constexpr int kSpreadFrames = 60 * 2;

class Plates : public test::DrawnLevelTest {
 protected:
  static LavaCake* Spreader(test::Level& level) {
    auto* view = level.At(0, 0).Panel()->GO()->Get<Panel>();
    return view->_4matchSpreader ? view->_4matchSpreader->Get<LavaCake>() : nullptr;
  }
  /// A hit on the plate's top-right cell, as a splash of a match would give it, and `frames`
  /// frames; answers how many hits have completed by then.
  int HitPlate(test::Level& level, int frames) {
    level.At(1, 1).Hit({.isSplashHit = true, .onComplete = [this] { ++completed; }});
    level.Step(frames);
    return completed;
  }
  int completed = 0;
};

TEST_F(Plates, TheLavaCakeCountsOneHitAMoveAndOnItsFourthTurnsFourPlainPieces) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?", "? ? ? ?"};
  level.SetPlate({0, 0}, kLavaCake);
  level.data.blockSpreaderGeneratePiece = kBomb;
  level.data.blockSpreaderGenerateColor = 2;
  level.Start();
  LavaCake* lava = Spreader(level);
  ASSERT_TRUE(lava);
  EXPECT_EQ(lava->Durability(), 4);
  EXPECT_EQ(HitPlate(level, 1), 1);
  EXPECT_EQ(HitPlate(level, 1), 2) << "a second hit in the same move completes and counts nothing";
  EXPECT_EQ(lava->Durability(), 3);
  for (int move = 0; move < 2; ++move) {
    level.GM().SetAvailableDestroyForLavaCake();
    EXPECT_EQ(HitPlate(level, 1), 3 + move);
  }
  EXPECT_EQ(lava->Durability(), 1);
  const int bombs = level.Count<BombPiece>();
  level.GM().SetAvailableDestroyForLavaCake();
  EXPECT_EQ(HitPlate(level, 30), 4) << "the spread completes at its end";
  level.Step(kSpreadFrames);
  EXPECT_EQ(completed, 5) << "and once";
  EXPECT_EQ(lava->Durability(), 4);
  EXPECT_EQ(level.Count<BombPiece>() - bombs, 4);
}

TEST_F(Plates, TheSpreadsFlyingPiecesGoBackWhenThePlateGoesOnTheWay) {
  // A game that ends during the spread releases the plate's view; the worker's next game must not
  // find the flying pieces still lent.
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?"};
  level.SetPlate({0, 0}, kLavaCake);
  level.data.blockSpreaderGeneratePiece = kBomb;
  level.Start();
  Spreader(level)->SetDurability(1);
  level.GM().SetAvailableDestroyForLavaCake();
  auto lentPieces = [] { return std::ssize(KXPool::GetUsingItems("Piece")); };
  const auto onBoard = lentPieces();
  level.At(1, 1).Hit({.isSplashHit = true, .onComplete = [this] { ++completed; }});
  level.Step(35);  // past the 0.5 s wind-up: the pieces are in the air
  ASSERT_EQ(lentPieces(), onBoard + 4);
  level.At(0, 0).Panel()->RemovePanel();
  level.Step(kSpreadFrames);
  EXPECT_EQ(lentPieces(), onBoard);
  EXPECT_EQ(completed, 1);
}

TEST_F(Plates, ALavaCakeTargetThatNoLongerHoldsAPlainPieceKeepsIt) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?", "? ? ? ?"};
  level.SetPlate({0, 0}, kLavaCake);
  level.data.blockSpreaderGeneratePiece = kBomb;
  level.Start();
  LavaCake* lava = Spreader(level);
  lava->SetDurability(1);
  level.GM().SetAvailableDestroyForLavaCake();
  level.At(1, 1).Hit({.isSplashHit = true});
  // The targets are chosen at 0.5 s and turned at 1.2 s; meanwhile every plain piece became a line
  // piece, as falling pieces may bring.
  level.Step(40);
  auto* line = level.GM().GetPieceType<HorizontalPiece>();
  for (const auto& bd : level.GM().boards)
    if (bd->PD() != nullptr && bd->PD()->Is<NormalPiece>()) bd->ResetPiece(line, bd->ColorIndex());
  level.Step(kSpreadFrames);
  EXPECT_EQ(level.Count<BombPiece>(), 0);
}

TEST_F(Plates, ALavaCakeWithFewerThanFourPlainPiecesTurnsThemAll) {
  // Two plain cells beside the plate: the pick runs over the candidates and no further.
  test::Level level{"? ? ?", "? ? ?"};
  level.SetPlate({0, 0}, kLavaCake);
  level.data.blockSpreaderGeneratePiece = kBomb;
  level.Start();
  Spreader(level)->SetDurability(1);
  level.GM().SetAvailableDestroyForLavaCake();
  EXPECT_EQ(HitPlate(level, kSpreadFrames), 1);
  EXPECT_EQ(level.Count<BombPiece>(), 2);
}

TEST_F(Plates, ALavaCakeWithoutAPieceKindConvertsNothingAndStillCompletes) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?"};
  level.SetPlate({0, 0}, kLavaCake);
  level.data.blockSpreaderGeneratePiece = 999;
  level.Start();
  Spreader(level)->SetDurability(1);
  level.GM().SetAvailableDestroyForLavaCake();
  test::ExpectErrors errors;
  const int normals = level.Count<NormalPiece>();
  EXPECT_EQ(HitPlate(level, kSpreadFrames), 1);
  EXPECT_EQ(level.Count<NormalPiece>(), normals);
  EXPECT_FALSE(errors.Errors().empty());
}

TEST_F(Plates, APlateCellWhosePlateLiesOffTheBoardAssertsAndTakesTheHitWithoutEffect) {
  struct Case {
    int32_t code;
    const char* text;
  };
  for (const Case& c :
       {Case{kLavaCake, "CakePanel.GetRootCake_:_BL_board_is_null."},
        Case{kFountain, "PancakeFountainPlatePanel.GetRootPancakeFountainPlate_:_BL_board_is_null."}}) {
    SCOPED_TRACE(c.code);
    // A top-right plate cell on the left edge: its root would lie off the board.
    test::Level level{"? ? ?", "? ? ?", "? ? ?"};
    level.SetPanel({0, 1}, c.code, -1, R"({"Index": 3})");
    test::ExpectErrors errors;
    level.Start();
    level.GM().SetAvailableDestroyForLavaCake();
    level.GM().SetAvailableDestroyForPancakeFountain();
    const int normals = level.Count<NormalPiece>();
    const int64_t score = level.GM().Score();
    int done = 0;
    level.At(0, 1).Hit({.isSplashHit = true, .onComplete = [&done] { ++done; }});
    level.Step(kSpreadFrames);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(level.Count<NormalPiece>(), normals);
    EXPECT_EQ(level.GM().Score(), score);
    bool asserted = false;
    for (const std::string& e : errors.Errors()) asserted |= e.find(c.text) != std::string::npos;
    EXPECT_TRUE(asserted);
  }
}

TEST_F(Plates, TheFountainHandsOutOnePancakeAHitAndGrowsItBack) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?"};
  level.SetPlate({0, 0}, kFountain).Start();
  auto* view = level.At(0, 0).Panel()->GO()->Get<Panel>();
  ASSERT_TRUE(view->pancakeFountain);
  auto* fountain = view->pancakeFountain->Get<PancakeFountain>();
  rt::Ref<rt::Object> first = fountain->GetPancake();
  level.GM().SetAvailableDestroyForPancakeFountain();
  const int64_t before = level.GM().Score();
  EXPECT_EQ(HitPlate(level, 1), 0) << "the hit completes after half a second";
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(level.GM().Score() - before, 50);
  EXPECT_EQ(HitPlate(level, 30), 2) << "without a new drop step the second hit does nothing";
  EXPECT_EQ(fountain->GetPancakeIndex(first), 0);
  level.Step(60);
  EXPECT_TRUE(first->ActiveSelf()) << "the pancake grew back";
}

TEST_F(Plates, AHitCompletesExactlyOnceWhenTheFountainsViewGoesMidway) {
  test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?"};
  level.SetPlate({0, 0}, kFountain).Start();
  level.GM().SetAvailableDestroyForPancakeFountain();
  EXPECT_EQ(HitPlate(level, 5), 0);
  // The plate is replaced while the pancake is out; its root view goes back to the pool.
  level.At(0, 0).Panel()->RemovePanel();
  EXPECT_EQ(completed, 1);
  level.Step(90);
  EXPECT_EQ(completed, 1);
}

TEST_F(Plates, ANewAttemptGivesThePlatesViewBackAndThePoolLendsOneAgain) {
  // A lost level played again sets its board up anew on the same game: the view of the last attempt
  // goes back to the pool, and the pool can still make one (its mold lives under the game's object).
  for (const int32_t plate : {kLavaCake, kFountain}) {
    SCOPED_TRACE(plate);
    test::Level level{"? ? ? ?", "? ? ? ?", "? ? ? ?"};
    level.SetPlate({0, 0}, plate).Start();
    auto held = [&] {
      auto* view = level.At(0, 0).Panel()->GO()->Get<Panel>();
      return plate == kFountain ? view->pancakeFountain : view->_4matchSpreader;
    };
    rt::Ref<rt::Object> first = held();
    ASSERT_TRUE(first);
    level.GM().Reset(&level.data, false);
    level.GM().StartGame();
    level.Settle();
    ASSERT_TRUE(first) << "given back, not destroyed";
    EXPECT_NE(first->Get<KXRecycler>()->State(), RecycleState::InUse);
    ASSERT_TRUE(held()) << "the new attempt has its view";
    EXPECT_EQ(held()->Get<KXRecycler>()->State(), RecycleState::InUse);
  }
}

}  // namespace

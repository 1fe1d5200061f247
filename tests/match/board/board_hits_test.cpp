/*
 * Draws small boards from text rows, hits, splashes or empties their cells, and checks what is
 * left once the animations are over. Draw builds the board, At picks a cell, and Hit, SplashHit or
 * RemovePiece starts the work, which Finish then lets run out by stepping the engine. Assertions
 * placed before Finish look at a cell in flight, for example one in WAIT_DESTROY. Those placed
 * after it look for a settled cell: STABLE, with no unstable count left and its callbacks run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "match/board/qrv_relay.h"
#include "runtime/anim/particle_system.h"
#include "support/expect_errors.h"

namespace {

using board_test::DrawnBoard;

class Hits : public DrawnBoard {
 protected:
  /// Lets the hits' animations finish.
  void Finish() { Step(240); }
  /// A broken layer leaves the engine's own plain kind.
  static bool IsPlain(const Board& bd) {
    // The type records are compared by address, so the kind has to be exactly BasicPanel, and a
    // cell with no kind answers false.
    return bd.PND() != nullptr && &bd.PND()->Type() == &BasicPanel::StaticType();
  }
};

TEST_F(Hits, APlainHitDestroysAPieceAndTheCellSettles) {
  Draw({"r g"});
  Board& bd = *At(0, 0);
  int completions = 0;
  Board::HitParams params;
  params.onComplete = [&] { ++completions; };
  bd.Hit(params);
  // Read before any step: Hit itself has to put the cell into WAIT_DESTROY.
  EXPECT_EQ(bd.State(), Board::STATE::WAIT_DESTROY);
  Finish();
  EXPECT_FALSE(bd.IsFilled());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(bd.State(), Board::STATE::STABLE);
  EXPECT_TRUE(bd.IsNeedDropCheck);
}

TEST_F(Hits, ADeferredHitAnswersNothingAndWaits) {
  Draw({"r g"});
  Board& bd = *At(1, 0);
  Board::HitParams params;
  params.delay = 0.5f;
  // The answer is given at once, before the delayed hit has acted, so it is 0 although the piece
  // goes later.
  EXPECT_EQ(bd.Hit(params), 0);
  // Fifteen steps must fall short of the 0.5 s delay, so the piece is still there while the cell
  // already waits.
  Step(15);
  EXPECT_TRUE(bd.IsFilled());
  EXPECT_EQ(bd.State(), Board::STATE::WAIT_DESTROY);
  Finish();
  EXPECT_FALSE(bd.IsFilled());
  EXPECT_EQ(bd.UnstableCount(), 0);
}

TEST_F(Hits, TwoHitsOnOnePieceBothComplete) {
  // The second reaches a piece the first is already destroying; the cell must not stick.
  Draw({"r g"});
  Board& bd = *At(0, 0);
  int completions = 0;
  Board::HitParams params;
  params.onComplete = [&] { ++completions; };
  bd.Hit(params);
  bd.Hit(params);
  Finish();
  // Both hits carry the same callback, so the hit that finds the piece already going has to report
  // too.
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(bd.UnstableCount(), 0);
  EXPECT_EQ(bd.State(), Board::STATE::STABLE);
}

TEST_F(Hits, DestroyingAPieceWithoutAKindStillCompletesThePendingHit) {
  Draw({"r g"});
  Board& bd = *At(0, 0);
  std::shared_ptr<GamePiece> piece = bd.Piece();
  Board::HitParams params;
  params.delay = 0.5f;
  bd.Hit(params);
  // The kind goes while the delayed hit is still pending. Destroy then has nothing to play out and
  // must complete inside the call, which is why completed is read before any step.
  piece->SetPD(nullptr);
  bool completed = false;
  piece->Destroy(false, true, false, -1, [&] { completed = true; });
  EXPECT_TRUE(completed);
  Finish();
  EXPECT_EQ(bd.UnstableCount(), 0);
  EXPECT_EQ(bd.State(), Board::STATE::STABLE);
}

TEST_F(Hits, LayersLoseOneLifePerHitAndLeaveAPlainCell) {
  struct Case {
    std::string token;
    int hits;  // hits until the cell is plain
    bool pieceStays;
  };
  // The digit in a token is the number of hits it takes: F2r needs two, S3 three. S3 and I2b end
  // with an empty cell; the others uncover the piece drawn with them.
  const std::vector<Case> cases{
      {"F2r", 2, true}, {"S3", 3, false}, {"L1g", 1, true}, {"C2r", 2, true}, {"I2b", 2, false}};
  for (const Case& c : cases) {
    Draw({c.token + " ."});
    Board& bd = *At(0, 0);
    for (int i = 0; i < c.hits; ++i) {
      // Checked before each hit, so a layer that goes too early fails with the number of the hit.
      EXPECT_FALSE(IsPlain(bd)) << c.token << " hit " << i;
      bd.Hit();
      Finish();
    }
    EXPECT_TRUE(IsPlain(bd)) << c.token;
    EXPECT_EQ(bd.IsFilled(), c.pieceStays) << c.token;
    EXPECT_EQ(bd.State(), Board::STATE::STABLE) << c.token;
  }
}

TEST_F(Hits, SplashRulesOfTheLayers) {
  // Frost, snow and icing take splash hits; a lock does not, nor a cage over a normal piece, which
  // takes no splash itself.
  Draw({"F2r S2 L1g C2r I2b"});
  for (int32_t x = 0; x < 5; ++x) At(x, 0)->SplashHit(2);
  Finish();
  // Durability counts from zero, so a layer drawn with 2 starts at 1. One splash brings it to 0,
  // while the cage that took none still reads 1.
  EXPECT_EQ(At(0, 0)->Panel()->Durability(), 0);
  EXPECT_EQ(At(1, 0)->Panel()->Durability(), 0);
  EXPECT_EQ(At(2, 0)->PND(), lock);
  EXPECT_EQ(At(3, 0)->Panel()->Durability(), 1);
  EXPECT_TRUE(At(3, 0)->IsFilled());
  EXPECT_EQ(At(4, 0)->Panel()->Durability(), 0);
}

TEST_F(Hits, IceBurstsIntoShardsWhereItIsHit) {
  assets->Write(
      "templates/pool/icecrash.yaml",
      "object:\n  name: icecrash\n  components:\n    - {type: ParticlePlayer, particleSystems: [/S]}\n"
      "  children:\n    - {name: S, components: [{type: ParticleSystem, duration: 0.4}]}\n");
  Draw({". F2r"});
  At(1, 0)->Hit();
  // A single step, so that the burst is found while its 0.4 s are still running.
  Step();
  const std::vector<rt::ParticleSystem*> shards = gm->Obj().GetAllInChildren<rt::ParticleSystem>();
  ASSERT_EQ(shards.size(), 1u);
  EXPECT_TRUE(shards[0]->IsPlaying());
  // The particle system sits on the child S, so its parent, the root of the burst, is what must
  // stand on the cell.
  EXPECT_EQ(shards[0]->Obj().Parent()->LocalPosition(), At(1, 0)->LocalPosition());
}

TEST_F(Hits, TheLastCageAndIcingReportWhatIsLeft) {
  Draw({"C1r C1g I1b I1y"});
  std::vector<int32_t> cages;
  std::vector<int32_t> icings;
  auto cageSub = QRVRelay::OnChangeRemainCage.Subscribe([&](int32_t n) { cages.push_back(n); });
  auto icingSub = QRVRelay::OnChangeRemainIcing.Subscribe([&](int32_t n) { icings.push_back(n); });
  EXPECT_EQ(CagePanel::TotalCount(), 2);
  EXPECT_EQ(ColorIcingPanel::TotalCount(), 2);
  for (int32_t x = 0; x < 4; ++x) {
    At(x, 0)->Hit();
    Finish();
  }
  // Subscribing after Draw leaves just the hits' reports: with two cages, 1 when the first goes
  // and 0 when the second does.
  EXPECT_EQ(cages, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(icings, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(CagePanel::TotalCount(), 0);
  EXPECT_EQ(ColorIcingPanel::TotalCount(), 0);
}

TEST_F(Hits, UnderLayerTakesDirectHitsOnAnEmptyCellButNoSplash) {
  Draw({". r"});
  Board& bd = *At(0, 0);
  bd.SetShadedDurability(1);
  // The splash is tried and finished first, so the later fall from 1 to 0 belongs to the direct
  // hit.
  bd.SplashHit(0);
  Finish();
  EXPECT_EQ(bd.ShadedDurability(), 1);
  bd.Hit();
  Finish();
  EXPECT_EQ(bd.ShadedDurability(), 0);
  EXPECT_TRUE(bd.IsNeedDropCheck);
  EXPECT_EQ(bd.State(), Board::STATE::STABLE);
}

TEST_F(Hits, SpecialHittingKinds) {
  EXPECT_FALSE(Board::IsSpecialHitPD(nullptr));
  EXPECT_FALSE(Board::IsSpecialHitPD(normal));
  EXPECT_FALSE(Board::IsSpecialHitPD(lineCake));
}

TEST_F(Hits, RemovingAPieceEmptiesTheCellAfterItsDelay) {
  Draw({"r g"});
  Board& bd = *At(1, 0);
  bool removed = false;
  bd.RemovePiece(true, 0.2f, [&] { removed = true; });
  EXPECT_EQ(bd.State(), Board::STATE::WAIT_DESTROY);
  Finish();
  EXPECT_TRUE(removed);
  EXPECT_FALSE(bd.IsFilled());
  EXPECT_EQ(bd.State(), Board::STATE::STABLE);
  test::ExpectErrors errors;
  // The cell is empty by now, and removing from an empty cell is reported as an error.
  bd.RemovePiece();
  EXPECT_TRUE(errors.Saw("Board.RemovePiece_:_Board_is_not_filled."));
}

}  // namespace

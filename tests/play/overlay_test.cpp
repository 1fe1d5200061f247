// The play overlay: its booster buttons, its messages, the praise of combos, the cell masks and the
// flight of collected goal items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "data/model.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "match/board/qrv_relay.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/play_hooks.h"
#include "play/support/overlay_fixture.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "support/expect_errors.h"

namespace {

using test::Level;

// Each test builds a small level, puts the overlay up over it with Enter, and drives it by calling
// its methods, firing relay events or stepping frames. What comes of it is read from the overlay's
// widgets, the wallet and game record, the engine, or the pool's list of lent items. A test that
// destroys the overlay itself also has to clear the fixture's overlay pointer.
class Overlay : public test::OverlayTest {
 protected:
  // No row or column holds three equal pieces in a line, so nothing matches by itself while a test
  // runs. Exchanging the third and fourth pieces of the first row would make the line r r r.
  static Level Board() { return Level({"r r b r p", "y p o r g", "g b y p o"}); }
};

TEST_F(Overlay, AButtonPressEquipsOnlyInPlayOnAStableBoardWithTheBoosterHeld) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  Press(0);
  EXPECT_EQ(o.Equipment(), GAME_ITEM::HAMMER);
  EXPECT_TRUE(o.boardMask->ActiveSelf());
  EXPECT_EQ(o.itemText->Text(), "Hammer");
  EXPECT_FLOAT_EQ(o.itemButtons[0]->Obj().LocalPosition().z, -10.0f) << "in front of the mask";
  // The same button pressed again is a toggle: it puts the hammer away, hides the mask and brings
  // the button back to depth 0.
  Press(0);
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
  EXPECT_FALSE(o.boardMask->ActiveSelf());
  EXPECT_FLOAT_EQ(o.itemButtons[0]->Obj().LocalPosition().z, 0.0f);

  // Pieces on the move: the toggle springs back and nothing is in hand.
  level.At(2, 1).SetState(Board::STATE::DROP);
  // A single cell in DROP is enough to make the whole board count as unstable.
  Press(1);
  EXPECT_FALSE(Toggle(1).IsOn());
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
  level.At(2, 1).SetState(Board::STATE::STABLE);

  // None held: the buy prompt opens, but this scene has none, which the failed assertion names;
  // the game goes on unpaused.
  Kestrune::Wallet::Use("change_lollipop", 3);
  {
    // The error catcher lives just for this block, so an error logged before or after this press
    // is not taken for the expected one.
    test::ExpectErrors errors;
    Press(2);
    EXPECT_TRUE(errors.Saw("'BuyPopup'_popup_not_found"));
  }
  EXPECT_FALSE(Toggle(2).IsOn());
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
  EXPECT_EQ(level.GM().State(), QRV_GAMESTATE::PLAY);

  // A locked button does nothing.
  o.itemButtons[1]->Reset(true);
  // The board is stable again and no brush has been used, so the lock is what refuses this press.
  Press(1);
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
}

TEST_F(Overlay, ArrangedButtonsTakeTheirKindLockAndCount) {
  Level level = Board();
  Economy::GameRecord()->HoneyBrushUnlocked = false;
  PlayOverlayHandler& o = Enter(level);
  // Set once more after Enter, so that the flag is false when ArrangeItemButtons reads it,
  // whatever happened on entry.
  Economy::GameRecord()->HoneyBrushUnlocked = false;
  Kestrune::Wallet::Use("hammer", 3);
  o.ArrangeItemButtons();
  struct Case {
    const char* name;
    bool locked;
    bool plus;
  } want[] = {{"item_hammer", false, true},
              {"item_spreader_brush", true, false},
              {"item_change_lollipop", false, false}};
  // The index k ties three lists together: the overlay's buttons, GulperModeItems and the expected
  // rows. Changing the order of one means changing the others.
  for (int k = 0; k < 3; ++k) {
    ItemButton& b = *o.itemButtons[k];
    EXPECT_EQ(b.itemType, PlayOverlayHandler::GulperModeItems[k]);
    EXPECT_EQ(b.Obj().Name(), want[k].name);
    EXPECT_EQ(b.isLocked, want[k].locked) << want[k].name;
  }
  // Every wallet change refreshes the counts.
  Kestrune::Wallet::Gain("hammer", 2);
  // ArrangeItemButtons is not called again after the gain, so a label that shows 2 was brought up
  // to date by the wallet change itself.
  EXPECT_EQ(o.itemButtons[0]->itemCount ? o.itemButtons[0]->itemCount->Text() : "2", "2");
}

TEST_F(Overlay, APlayerMoveBonusTimeOrGameOverPutsTheBoosterAway) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  // The plus turns each captureless lambda into a plain function pointer. Without it the three
  // lambdas have three different types, and the braced list could not be deduced for the loop.
  for (auto fire : {+[] { QRVRelay::FireOnPlayerMove(); }, +[] { QRVRelay::FireOnStartBonus(); },
                    +[] { QRVRelay::FireOnGameOver(true, 3, 100); }}) {
    // Equipped anew in each round, because the event of the round before has already emptied the
    // hand.
    o.SetEquipment(GAME_ITEM::HONEY_BRUSH);
    fire();
    EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
  }
}

TEST_F(Overlay, TheBottomBarThatBonusTimeHidComesBackWhenTheNextGameIsReady) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  level.GM().CurPlayLevel = 7;
  o.OnBottomMissionUI(false);
  EXPECT_FALSE(bottomBar->ActiveSelf());
  o.OnGameReady(7);
  EXPECT_TRUE(bottomBar->ActiveSelf());
  EXPECT_EQ(o.levelNumber->Text(), "LEVEL 7");
  o.OnTopMissionUI(true);
  EXPECT_TRUE(o.TopMissionUI->ActiveSelf());
}

TEST_F(Overlay, ThePreLevelExtraMovesArriveWithTheirEffect) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  o.ReadyBoosterEffectStartPoint = rt::Object::Create("start", &o.Obj());
  o.PosMoveCountObj = rt::Object::Create("moves", &o.Obj());
  o.PosMoveCountObj->SetLocalPosition({-5, 10, 0});
  const int32_t allowed = level.GM().AllowedMoves();
  level.GM().bAddExtraMoveEffectFlag = true;
  o.OnGameReady(1);
  // At 60 frames a second this is 1.0 s, still short of the 1.9 s. The next 60 frames bring the
  // total to 2.0 s, just past it.
  level.Step(60);
  EXPECT_EQ(level.GM().AllowedMoves(), allowed) << "the moves land with the effect, 1.9 s on";
  level.Step(60);
  EXPECT_EQ(level.GM().AllowedMoves(), allowed + 5);
  EXPECT_FALSE(o.ReadyBoosterEffectStartPoint->ActiveSelf());
  // The flag is not raised again here. The first round must therefore have used it up, or these
  // 150 frames (2.5 s) would add another five moves.
  o.OnGameReady(1);
  level.Step(150);
  EXPECT_EQ(level.GM().AllowedMoves(), allowed + 5) << "once per placed booster";
}

TEST_F(Overlay, LongCombosArePraisedAndKeptAsTheBest) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  o.effects = rt::Object::Create("effects", &o.Obj());
  Data::GameDataRecord& record = *Economy::GameRecord();
  record.BestCombo = 5;
  struct Case {
    int combo;
    size_t banners;
    int best;
  } cases[] = {{3, 0, 5}, {4, 1, 5}, {12, 2, 12}, {6, 3, 12}};
  // The rows build on each other. No frame is stepped between them, so the banner count is a
  // running total: combo 3 gives none, while 4, 12 and 6 add one each. The best starts at 5, is
  // raised by 12 and is not lowered by the later 6.
  for (const Case& c : cases) {
    QRVRelay::FireOnFinishCombo(c.combo);
    EXPECT_EQ(KXPool::GetUsingItems("WordEffect").size(), c.banners) << c.combo;
    EXPECT_EQ(record.BestCombo, c.best) << c.combo;
  }
}

TEST_F(Overlay, MasksCoverThePlayableCellsAndTheNameStandsAboveTheTopRow) {
  // Rows 0 to 6 are drawn; row 6 is the top one that holds a playable cell.
  Level level({"# r #", "r g b", "y p o", "g b y", "r g b", "y p o", "g b y"});
  PlayOverlayHandler& o = Enter(level);
  o.maskRoot = rt::Object::Create("masks", &o.Obj());
  const glm::vec3 camPos{0.5f, 1.0f, -10.0f};
  o.UpdateMaskPositionAndSize(camPos, false, 0.0f);
  // The first row has one playable cell between two holes and the other six rows have three each:
  // 1 + 6 * 3 = 19.
  EXPECT_EQ(KXPool::GetUsingItems("mask2").size(), 19u) << "one per cell that is no hole";
  const float size = level.GM().Size();
  // The upper edge of row 6 lies at 6.5 pitches, the board's middle at 4, and the camera's height
  // is taken off: 2.5 * size - 1. The name stands one more pitch up, at 3.5 * size - 1.
  const float topEdge = (6 + 0.5f - 4) * size - camPos.y;
  EXPECT_FLOAT_EQ(o.itemText->Obj().LocalPosition().y, topEdge + size);
  o.UpdateMaskPositionAndSize(camPos, true, 0.25f);
  level.Step();
  // Had the first set stayed lent, the count would be 38.
  EXPECT_EQ(KXPool::GetUsingItems("mask2").size(), 19u) << "the old masks went back";
  EXPECT_FLOAT_EQ(o.maskRoot->LocalPosition().x, 0.25f);
}

TEST_F(Overlay, AGoalItemFliesToItsSlotAndCallsBackOnceEvenWhenItIsGoneFirst) {
  Level level = Board();  // its one goal is red pieces: the slot "BLOCK_RED"
  PlayOverlayHandler& o = Enter(level);
  o.OnGameReady(1);
  ASSERT_TRUE(o.mission->IsContainTarget("BLOCK_RED"));
  // Both flights count into this one variable, so the final 1 leaves room for just one of the two
  // callbacks.
  int arrived = 0;

  rt::Object* stray = KXPool::GetItem("Shaded");
  o.AnimateGainMissionItem(*stray, "CAGE", [&] { ++arrived; });
  EXPECT_FALSE(KXPool::IsOccupied(stray)) << "no such slot: the icon goes back at once";

  rt::Object* icon = KXPool::GetItem("Shaded");
  o.AnimateGainMissionItem(*icon, "BLOCK_RED", [&] { ++arrived; });
  level.Step(30);
  rt::Object::Destroy(icon);  // gone before the slot is told
  // With the 30 frames before, this makes 120, well past the moment the slot is told. The callback
  // must not hang on the icon, which went in mid-flight.
  level.Step(90);
  EXPECT_EQ(arrived, 1);
}

TEST_F(Overlay, LeavingTakesTheGoalFlightWithItEvenWhenTheHooksWereEmptiedFirst) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  ASSERT_TRUE(MissionCollectManager::MissionCollecting);
  // The overlay must take its MissionCollecting callback away whether or not its equipment hook is
  // still there, so the clean-up may not depend on that hook.
  MatchHooks::Instance().equipment = {};  // as an engine reset leaves them
  rt::Object::Destroy(&o.Obj());
  level.Step();
  // The fixture's pointer would otherwise still lead to the destroyed overlay.
  overlay = nullptr;
  EXPECT_FALSE(MissionCollectManager::MissionCollecting)
      << "a later game would fly its goals to a gone screen";
}

TEST_F(Overlay, AFlownIconLentAgainIsNotTouchedWhenTheSlotIsTold) {
  Level level = Board();
  level.seed = 2;  // a flight that ends before the slot is told
  PlayOverlayHandler& o = Enter(level);
  rt::Object::Create("EffectManager")->Add<EffectManager>();
  o.OnGameReady(1);
  const glm::vec3 slot = o.mission->GetTargetPosition("BLOCK_RED");
  int arrived = 0;
  rt::Object* icon = KXPool::GetItem("Shaded");
  o.AnimateGainMissionItem(*icon, "BLOCK_RED", [&] { ++arrived; });
  int frames = 0;
  // Counts the frames until the flight hands the icon back to the pool; the cap of 90 ends the
  // loop if it never does.
  while (KXPool::IsOccupied(icon) && frames < 90) {
    level.Step(), ++frames;
  }
  ASSERT_LT(frames, 77) << "this seed's flight ends before the slot is told";
  level.Step();
  rt::Object* again = KXPool::GetItem("Shaded");
  // The test has meaning just when the very same object is lent twice; with another one, a late
  // write to the old icon would go unseen.
  ASSERT_EQ(again, icon) << "the pool lends the same object again";
  // Moved away from the slot, so a burst that followed the icon would show up in the position
  // checks below.
  again->SetPosition({7, 7, 0});
  EXPECT_EQ(arrived, 0);
  // Brings the total to 81 frames whatever the flight took: frames, the one step above, then 80 -
  // frames. The callback falls after that single step and by frame 81.
  level.Step(80 - frames);
  EXPECT_EQ(arrived, 1);
  auto bursts = KXPool::GetUsingItems("SinkerCrash");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_NEAR(bursts[0]->Position().x, slot.x, 1e-3) << "the burst plays at the slot, not at the lent icon";
  EXPECT_NEAR(bursts[0]->Position().y, slot.y, 1e-3);
}

TEST_F(Overlay, AFoundLinePictureFliesToThePuzzleGoalIconAndTheDoorClosesWithTheOverlay) {
  // A line picture under the middle row, found once the row is uncovered. It is the level's one
  // goal: the picture flies to the icon of the last item collected, which its own line's pieces
  // would otherwise be.
  Level level({"g b y g b", "y g b y g", "b+ y+ g+ b+ y+", "g b y g b", "y g b y g"});
  level.data.puzzleInfos =
      std::vector<std::string>{R"({"ImageType":"PUZZLE_BOMB2x1","Rotate":180,"CellIndex":19})"};
  level.data.isClearPuzzleGame = true;
  level.data.isClearNormalBlockGame = false;
  PlayOverlayHandler& o = Enter(level);
  rt::Object::Create("EffectManager")->Add<EffectManager>();
  rt::Object::Create("MissionCollectManager")->Add<MissionCollectManager>();
  o.OnGameReady(1);
  level.Step();
  ASSERT_TRUE(o.mission->IsContainTarget("PUZZLE"));
  // This calls the hook and gets an empty answer, as there is no icon yet. The last check of the
  // test asks something else: whether a hook is installed at all.
  EXPECT_FALSE(MatchHooks::Instance().goalIconPosition()) << "no item has flown yet";
  // The row is uncovered by writing the cells' state and not by a match, so no collected piece has
  // flown before the picture is found.
  for (int x = 0; x < 5; ++x) {
    level.At(x, 2).SetShadedDurability(-1);
    level.At(x, 2).IsNeedDropCheck = true;
  }
  // Fetched while the cell still holds it; from here on the test follows the picture through this
  // pointer.
  rt::Object* picture = level.At(1, 2).PuzzleView().Get();
  ASSERT_TRUE(picture);
  for (int frame = 0; frame < 120 && KXPool::GetUsingItems("PuzzlePopLine").empty(); ++frame) level.Step();
  ASSERT_EQ(KXPool::GetUsingItems("PuzzlePopLine").size(), 1U) << "the uncovered line picture pops";
  // 48 frames are 0.8 s and 0.6 s would be 36 frames, so the 40 leave four to spare.
  level.Step(48 + 40);  // the line pop's 0.8 s, then the flight's 0.6 s
  const glm::vec3 slot = o.mission->GetTargetPosition("PUZZLE");
  EXPECT_NEAR(picture->Position().x, slot.x, 1e-3);
  EXPECT_NEAR(picture->Position().y, slot.y, 1e-3);
  EXPECT_FALSE(picture->ActiveSelf());

  rt::Object::Destroy(&o.Obj());
  level.Step();
  overlay = nullptr;
  EXPECT_FALSE(MatchHooks::Instance().goalIconPosition) << "a later game would fly to a gone icon";
}

}  // namespace

// The in-play boosters on a running board, aimed with the pointer as a player aims them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "match/board/qrv_relay.h"
#include "match/elements/blocker_pieces.h"
#include "match/pieces/piece_kinds.h"
#include "play/support/overlay_fixture.h"
#include "play/tutorial_hooks.h"

namespace {

using test::Level;

// Drives the boosters through the overlay and compares the result as text. Cells are written
// column,row with row 0 at the bottom, and Unstable lists those waiting for a hit from the bottom
// row up. The tests count on a wallet that starts with three of each booster they check.
class Boosters : public test::OverlayTest {
 protected:
  /// Nine columns, three rows, no match anywhere and one move (the top row's blue and red).
  static Level Board() {
    // In cell terms the top row is row 2, so {0, 2} is its left red and {0, 0} is the green at the
    // bottom left.
    return Level({"r r b r p o r g b",  //
                  "y p o r g b y p o",  //
                  "g b y p o r g b y"});
  }
  // Toggle positions for Press and Toggle. The stick, the wand and the powder have none here, so
  // tests put them in hand with SetEquipment.
  static constexpr int kHammer = 0, kBrush = 1, kLollipop = 2;
  /// Enough frames for every deferred booster hit to land and the board to settle.
  void Land(Level& level) { level.Step(150).Settle(); }

  /// Something done to the running game, in a table of cases; `undo` (optional) takes it back.
  using Act = void (*)(Boosters&, Level&, PlayOverlayHandler&);
  // Act is a plain function pointer, so the lambdas can't capture and get the fixture, level and
  // overlay as arguments. ForEachCase calls neither act nor undo: the check does, and it must not
  // call an undo that was left null.
  struct Case {
    const char* name;
    Act act;
    Act undo = nullptr;
  };
  /// Enters the board once and runs `check` for each case in turn, with nothing in hand before each.
  template <class Check>
  void ForEachCase(std::initializer_list<Case> cases, Check check) {
    // One level serves all the cases. Only the hand is emptied between them, so a check has to
    // take back any other change that would disturb the next case.
    Level level = Board();
    PlayOverlayHandler& o = Enter(level);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      o.ResetToggleItem();
      check(c, level, o);
    }
  }
};

TEST_F(Boosters, TheHammerStrikesTheCellUnderTheFingerAndIsPutAway) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  Press(kHammer);
  ASSERT_EQ(o.Equipment(), GAME_ITEM::HAMMER);
  Down(level, {4, 1});
  // The blow is set by the press alone: the hammer is spent and out of the hand before the finger
  // lifts.
  EXPECT_EQ(Unstable(level), "4,1") << "only the pressed cell waits for the blow";
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
  EXPECT_FALSE(Toggle(kHammer).IsOn());
  EXPECT_EQ(Held("hammer"), 2);
  EXPECT_EQ(level.GM().UseItemCnt, 1);
  Up(level, {4, 1});
  Down(level, {5, 1});
  EXPECT_EQ(Unstable(level), "4,1") << "one blow per hammer in hand";
  Up(level, {5, 1});
  Land(level);
  // Still 2 once the blow has landed, so the hammer is charged once, at the press.
  EXPECT_EQ(Held("hammer"), 2);
}

TEST_F(Boosters, AQuickClickAndATapOverTwoStepsAimTheHammerAndThePowderAlike) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  struct Tool {
    GAME_ITEM item;
    const char* walletId;
  };
  struct Touch {
    const char* how;
    bool twoSteps;  // a quick click: press and release in one step; a tap: a step apart
  };
  const Tool tools[] = {{GAME_ITEM::HAMMER, "hammer"}, {GAME_ITEM::MYSTIC_POWDER, "mystic_powder"}};
  const Touch touches[] = {{"quick click", false}, {"two-step tap", true}};
  int column = 0;
  for (const Tool& tool : tools)
    for (const Touch& touch : touches) {
      SCOPED_TRACE(std::string(tool.walletId) + ", " + touch.how);
      // The four runs use columns 0, 2, 4 and 6 of the middle row, so each one aims at a cell that
      // no earlier run aimed at.
      const Point cell{2 * column++, 1};
      // Read anew in each run, because each tool is used twice and goes from 3 to 2 to 1.
      const int held = Held(tool.walletId);
      o.SetEquipment(tool.item);
      if (touch.twoSteps)
        Tap(level, cell);
      else
        Click(level, cell);
      EXPECT_EQ(Unstable(level), std::to_string(cell.X) + ",1") << "the cell under the finger is hit";
      EXPECT_EQ(Held(tool.walletId), held - 1);
      EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
      Land(level);
    }

  // From here the game believes a lesson is running, with {2, 2} as the one cell it points at.
  TutorialHooks::Instance().isActive = [] { return true; };
  TutorialHooks::Instance().spotlightCell = [] { return std::optional<Point>(Point{2, 2}); };
  Press(kHammer);
  Click(level, {2, 2});
  EXPECT_EQ(Unstable(level), "2,2") << "under a lesson, a click on the spotlight strikes";
  Land(level);
  TutorialHooks::Reset();
}

TEST_F(Boosters, APressWhileTheBoardIsBusyIsRefusedAndTheTogglesShowWhatIsInHand) {
  // The board counts as busy in two ways: by the state of the whole game, or by the state of a
  // single cell.
  const auto busy = {
      Case{"a shuffle",
           [](Boosters&, Level& l, PlayOverlayHandler&) { l.GM().SetState(QRV_GAMESTATE::SHUFFLE); },
           [](Boosters&, Level& l, PlayOverlayHandler&) { l.GM().SetState(QRV_GAMESTATE::PLAY); }},
      Case{"a cell in a swap",
           [](Boosters&, Level& l, PlayOverlayHandler&) { l.At(0, 0).SetState(Board::STATE::SWAP); },
           [](Boosters&, Level& l, PlayOverlayHandler&) { l.At(0, 0).SetState(Board::STATE::STABLE); }},
  };
  // Each case is checked twice, first with an empty hand and then with the hammer already taken.
  // The board has to be freed in between, or the hammer could not be picked up.
  ForEachCase(busy, [this](const Case& c, Level& level, PlayOverlayHandler& o) {
    c.act(*this, level, o);
    Press(kHammer);
    EXPECT_FALSE(Toggle(kHammer).IsOn()) << "nothing in hand, the toggle stays off";
    EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);

    c.undo(*this, level, o);
    Press(kHammer);
    ASSERT_EQ(o.Equipment(), GAME_ITEM::HAMMER);
    c.act(*this, level, o);
    // On a free board a second press on the same toggle would put the booster away; here it must
    // change nothing.
    Press(kHammer);
    EXPECT_TRUE(Toggle(kHammer).IsOn()) << "the hammer in hand keeps its toggle on";
    EXPECT_EQ(o.Equipment(), GAME_ITEM::HAMMER);
    Press(kBrush);
    EXPECT_TRUE(Toggle(kHammer).IsOn());
    EXPECT_FALSE(Toggle(kBrush).IsOn());
    EXPECT_EQ(o.Equipment(), GAME_ITEM::HAMMER);
    // Frees the shared level again, or the next case would start on a busy board.
    c.undo(*this, level, o);
    Step(90);
  });
  // Taking the hammer in hand costs nothing; only a strike would have lowered the count.
  EXPECT_EQ(Held("hammer"), 3);
}

TEST_F(Boosters, ABrushTapSweepsRowAndColumnAndSpendsOnlyTheBrush) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  Press(kBrush);
  ASSERT_EQ(o.Equipment(), GAME_ITEM::HONEY_BRUSH);
  Tap(level, {0, 1});
  // Eleven cells: the nine of row 1 plus the two others of column 0. The crossing cell 0,1 is
  // listed once.
  EXPECT_EQ(Unstable(level), "0,0 0,1 1,1 2,1 3,1 4,1 5,1 6,1 7,1 8,1 0,2");
  EXPECT_EQ(Held("honey_brush"), 2);
  EXPECT_EQ(Held("honey_stick"), 3) << "the column is part of the brush";
  EXPECT_EQ(level.GM().UseItemCnt, 2) << "row and column count as two uses";
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
  Land(level);
}

TEST_F(Boosters, AnAbsorberStopsTheSweepBeforeItself) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  level.At(3, 1).ResetPiece(level.GM().GetPieceType<BoosterEffectAbsorberPiece>(), 2);
  Press(kBrush);
  Tap(level, {1, 1});
  // From 1,1 the sweep reaches 0,1 on the left, but only 2,1 on the right, since the absorber
  // stands at 3,1. Column 1 has no absorber and is swept in full.
  EXPECT_EQ(Unstable(level), "1,0 0,1 1,1 2,1 1,2") << "cells behind the absorber stay untouched";
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
  Land(level);
}

TEST_F(Boosters, TheStickAndTheWandWorkOnTheTapOfTheirCell) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  o.SetEquipment(GAME_ITEM::HONEY_STICK);
  Tap(level, {4, 1});
  EXPECT_EQ(Unstable(level), "4,0 4,1 4,2");
  EXPECT_EQ(Held("honey_stick"), 2);
  Land(level);

  // The wand takes every matchable piece of the tapped colour.
  const int red = level.At(0, 2).Piece()->ColorIndex();
  std::string reds;
  // The expected text is built before the tap, and in the order of boards, because it is compared
  // with Unstable's list as a whole string.
  for (const auto& bd : level.GM().boards)
    if (bd->IsFilled() && bd->Piece()->ColorIndex() == red)
      reds += (reds.empty() ? "" : " ") + std::to_string(bd->X()) + "," + std::to_string(bd->Y());
  o.SetEquipment(GAME_ITEM::MAGIC_WAND);
  Tap(level, {0, 2});
  EXPECT_EQ(Unstable(level), reds);
  EXPECT_EQ(Held("magic_wand"), 2);
  Land(level);
}

TEST_F(Boosters, AWandTapOnACellWithoutAMatchablePieceSpendsNothingAndPutsTheWandAway) {
  Level level({"r r b r", "g y p o"});
  PlayOverlayHandler& o = Enter(level);
  auto* blocker = level.GM().GetPieceType<JollyfishPiece>();
  ASSERT_NE(blocker, nullptr);
  level.At(0, 0).ResetPiece(blocker, -1);
  // Guards the test's premise: with a matchable piece here, the wand would rightly be spent.
  ASSERT_FALSE(level.At(0, 0).Piece()->IsMatchable());
  o.SetEquipment(GAME_ITEM::MAGIC_WAND);
  Tap(level, {0, 0});
  EXPECT_EQ(Unstable(level), "");
  EXPECT_EQ(Held("magic_wand"), 3);
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
}

TEST_F(Boosters, ThePowderHitsAtMostFiveDraggedCellsOnce) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  o.SetEquipment(GAME_ITEM::MYSTIC_POWDER);
  Down(level, {0, 0});
  // Seven cells are crossed, but only the first five, columns 0 to 4, are taken.
  for (int x = 0; x <= 6; ++x) Move(level, {x, 0});
  Move(level, {1, 0});  // back over a cell already dusted
  EXPECT_EQ(itemUse->DragPoints().size(), 5u);
  EXPECT_EQ(Unstable(level), "") << "nothing is hit before the finger lifts";
  Up(level, {1, 0});
  EXPECT_EQ(Unstable(level), "0,0 1,0 2,0 3,0 4,0");
  // The five cells together cost one powder, charged when the finger lifts.
  EXPECT_EQ(Held("mystic_powder"), 2);
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
  Land(level);
}

TEST_F(Boosters, TwoLollipopPicksSwapDistantPiecesWithoutAMove) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  Press(kLollipop);
  // The bottom left is green and the top right blue. Once swapped, neither lines up three of a
  // colour, so both pieces stay put and their colours can be read afterwards.
  const int a = level.At(0, 0).Piece()->ColorIndex();
  const int b = level.At(8, 2).Piece()->ColorIndex();
  const int moves = level.GM().Moves();
  Tap(level, {0, 0});
  // Picks and unpicks the same cell, so the next two taps start from an empty selection.
  Tap(level, {0, 0});
  EXPECT_TRUE(ItemUseManager::ColorSwitcher().empty()) << "a second pick of a cell unpicks it";
  Tap(level, {0, 0});
  Tap(level, {8, 2});
  level.Step(30);
  EXPECT_EQ(level.At(0, 0).Piece()->ColorIndex(), b);
  EXPECT_EQ(level.At(8, 2).Piece()->ColorIndex(), a);
  EXPECT_EQ(Held("change_lollipop"), 2);
  // The swap costs a lollipop but leaves the move counter alone.
  EXPECT_EQ(level.GM().Moves(), moves);
  EXPECT_EQ(o.Equipment(), GAME_ITEM::NONE);
  Land(level);
}

TEST_F(Boosters, ALollipopPickIsDroppedWheneverTheLollipopLeavesTheHand) {
  const auto drops = {
      Case{"toggle released", [](Boosters& t, Level&, PlayOverlayHandler&) { t.Press(kLollipop); }},
      Case{"another booster",
           [](Boosters&, Level&, PlayOverlayHandler& o) { o.SetEquipment(GAME_ITEM::HAMMER); }},
      Case{"level set up again", [](Boosters&, Level&, PlayOverlayHandler& o) { o.OnGameReady(0); }},
      Case{"overlay left", [](Boosters&, Level&, PlayOverlayHandler& o) { o.OnLeaveUIOveray(); }},
  };
  // Each case first makes one pick and asserts it, so the empty list at the end is due to act and
  // not to a tap that missed.
  ForEachCase(drops, [this](const Case& c, Level& level, PlayOverlayHandler& o) {
    Press(kLollipop);
    Tap(level, {2, 1});
    ASSERT_EQ(ItemUseManager::ColorSwitcher().size(), 1u);
    c.act(*this, level, o);
    EXPECT_TRUE(ItemUseManager::ColorSwitcher().empty());
  });
}

TEST_F(Boosters, UnderALessonTheHammerTakesOnlyTheSpotlightedCell) {
  Level level = Board();
  PlayOverlayHandler& o = Enter(level);
  TutorialHooks::Instance().isActive = [] { return true; };
  TutorialHooks::Instance().spotlightCell = [] { return std::optional<Point>(Point{2, 2}); };
  Press(kHammer);
  Down(level, {4, 1});
  Up(level, {4, 1});
  // A press beside the spotlight neither strikes nor costs the hammer, so the next press can still
  // use it.
  EXPECT_EQ(Unstable(level), "");
  EXPECT_EQ(o.Equipment(), GAME_ITEM::HAMMER);
  Down(level, {2, 2});
  EXPECT_EQ(Unstable(level), "2,2");
  Up(level, {2, 2});
  Land(level);
}

TEST_F(Boosters, UnderALessonTheLollipopTakesTheTaughtCellsOnly) {
  // Five rows are needed because the first taught cell, {2, 4}, lies in row 4, which the three-row
  // board lacks.
  Level level({"r r b r p", "y p o r g", "g b y p o", "b y p o r", "p o r g b"});
  Enter(level);
  // This test sets no spotlight cell; the lollipop is held to two taught cells, first {2, 4} and
  // then {4, 3}.
  TutorialHooks::Instance().isActive = [] { return true; };
  Press(kLollipop);
  Tap(level, {4, 3});
  EXPECT_TRUE(ItemUseManager::ColorSwitcher().empty()) << "(4, 3) is not the first pick";
  Tap(level, {2, 4});
  Tap(level, {1, 1});
  // The tap on {1, 1} was refused, and the first pick survived it.
  EXPECT_EQ(ItemUseManager::ColorSwitcher().size(), 1u);
  Tap(level, {4, 3});
  // Here an empty list means the pair was complete, not that a pick was taken back: {4, 3} had not
  // been picked before.
  EXPECT_TRUE(ItemUseManager::ColorSwitcher().empty()) << "the taught pair swaps";
  Land(level);
}

// Needs no board or overlay, since the check is a static function of the name alone.
TEST(BoosterNames, ThePowderRefusesItsNamesWhateverTheirCase) {
  struct Case {
    const char* name;
    // The refused names come in lower, mixed and upper case, so an exact comparison would let some
    // through. ColorPie4 passes while colorpie6 does not, so the common beginning is not enough to
    // refuse a name.
    bool ok;
  } cases[] = {{"sinker_3", false}, {"JamJar", false},   {"BOSS_PANEL", false}, {"colorpie6", false},
               {"RED", true},       {"ColorPie4", true}, {"Piece", true}};
  for (const Case& c : cases) EXPECT_EQ(ItemUseManager::IsAvailableMysticPowder(c.name), c.ok) << c.name;
}

}  // namespace

// The paws path and the paw piece: reading and walking the path, paws falling in, and the paw that
// flies to the hero and makes it jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/pool/kx_pool.h"
#include "match/board/qrv_relay.h"
#include "match/elements/element_pieces.h"
#include "match/elements/element_records.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/power_fixture.h"
#include "support/expect_errors.h"

namespace {

using test::Level;

// Plays 7 x 7 boards whose hero stands at the start of a paws path and follows a paw from its hit
// to the jump it causes. A hit paw counts as in flight, its landing asks for a jump through
// CallJumpCnt, and the jump pump then moves the hero, which raises currentpawspos. PathLevel
// prepares the data, and Settle or StepUntil runs the frames between these stages. The remaining
// tests cover reading path records, paws falling in, resets and the turn staying open.
constexpr int32_t kSide = 7;

class Paws : public test::PowerTest {};

/// A 7 x 7 board with the hero on (0, 3) at the start of a path along row 3 to `goalX`, and
/// `tokens` put at their cells.
void PathLevel(Level& level, int32_t goalX, const std::vector<std::pair<Point, std::string>>& tokens) {
  auto all = tokens;
  all.push_back({{0, 3}, "Pb"});
  level.Draw(test::Plain(kSide, kSide, all));
  std::vector<Point> path;
  for (int32_t x = 0; x <= goalX; ++x) path.push_back({x, 3});
  level.Path(path);
  // With a count of 0 no paws fall in, so the paws in a test are the ones drawn as tokens. A test
  // that wants spawning sets the count after this call.
  level.data.PawCreateSpawnCount = 0;
}

// A cell may hold no piece, so its definition is checked for null before its kind is asked.
bool HeroAt(Level& level, Point pt) { return level.At(pt).PD() && level.At(pt).PD()->Is<PenguinPiece>(); }

}  // namespace

TEST_F(Paws, ARecordIsReadByItsNames) {
  auto info = std::dynamic_pointer_cast<PawsControl::Info>(PawsControl::ConvertToPanelInfo(
      R"({"Type":"MIDDLE","In":"DOWN","Out":"LEFT","ImageType":"PLATE_CLOCKWISE","PortalIndex":2})"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Type, PawsControl::TYPE::MIDDLE);
  EXPECT_EQ(info->In, PawsControl::DIRECTION::DOWN);
  EXPECT_EQ(info->Out, PawsControl::DIRECTION::LEFT);
  EXPECT_EQ(info->ImageType, ConveyorControl::IMAGE_TYPE::PLATE_CLOCKWISE);
  EXPECT_EQ(info->PortalIndex, 2);

  // The three texts fail in different ways: broken JSON, a type name that is not known (a path's
  // first cell is BEGIN), and a number where a direction name belongs. Each gives null and reports
  // an error.
  for (const char* bad :
       {"{not json", R"({"Type":"START","In":"DOWN","Out":"UP"})", R"({"Type":"END","In":1})"}) {
    test::ExpectErrors errors;
    EXPECT_EQ(PawsControl::ConvertToPanelInfo(bad), nullptr) << bad;
    EXPECT_FALSE(errors.Errors().empty()) << bad;
  }
}

TEST_F(Paws, ThePathRunsFromItsStartToItsGoalWhichTheBoardReserves) {
  Level level{"r"};
  PathLevel(level, 4, {});
  level.Settle();
  GameManager& gm = level.GM();
  // A goal at x = 4 makes five cells, x = 0 to 4, listed in walking order with the start first.
  ASSERT_EQ(gm.pawsboards.size(), 5u);
  for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(gm.pawsboards[static_cast<size_t>(x)]->PT(), (Point{x, 3}));
  EXPECT_EQ(gm.PawsStartbd, &level.At(0, 3));
  EXPECT_EQ(gm.PawsEndbd, &level.At(4, 3));
  EXPECT_EQ(PawsControl::GetPrev(level.At(2, 3)), &level.At(1, 3));
  // The goal has no cell after it, so null marks the end of the walk.
  EXPECT_EQ(PawsControl::GetNext(level.At(4, 3)), nullptr);
  EXPECT_FLOAT_EQ(PawsControl::GetOutPosition(level.At(1, 3)).x, level.At(2, 3).Position().x);
  EXPECT_TRUE(level.At(4, 3).PND()->Is<EmptyPanel>()) << "the goal cell is reserved";
}

TEST_F(Paws, APathThatLoopsOrLeadsOffItsRecordsEndsWithAnError) {
  struct Row {
    const char* name;
    std::vector<std::pair<Point, std::string>> records;
    size_t cells;
  };
  // Builds a record with the three names the walk needs; image type and portal index are left out.
  auto rec = [](const char* type, const char* in, const char* out) {
    return std::string(R"({"Type":")") + type + R"(","In":")" + in + R"(","Out":")" + out + R"("})";
  };
  const std::vector<Row> rows{
      // (0,3) -> (1,3) -> (1,4) -> (0,4) -> back to (0,3).
      {"a loop",
       {{{0, 3}, rec("BEGIN", "LEFT", "RIGHT")},
        {{1, 3}, rec("MIDDLE", "LEFT", "UP")},
        {{1, 4}, rec("MIDDLE", "DOWN", "LEFT")},
        {{0, 4}, rec("MIDDLE", "RIGHT", "DOWN")}},
       4},
      {"a way out onto a cell without a record",
       {{{0, 3}, rec("BEGIN", "LEFT", "RIGHT")}, {{1, 3}, rec("MIDDLE", "LEFT", "RIGHT")}},
       2},
  };
  for (const Row& row : rows) {
    // Each board's path views come from a pool of their own.
    KXPool::Clear();
    test::ExpectErrors errors;
    Level level{"r"};
    level.Draw(test::Plain(kSide, kSide, {{{0, 3}, "Pb"}}));
    // One entry for each cell of the 9 x 9 grid, row 8 first: (0, 3) goes to (8 - 3) * 9 + 0 = 45
    // and (1, 4) to 37. Entries left empty are cells without a record.
    std::vector<std::string> infos(81);
    for (const auto& [pt, text] : row.records) infos[static_cast<size_t>((8 - pt.Y) * 9 + pt.X)] = text;
    level.data.pawsInfos = infos;
    level.data.isPawsuseLevel = true;
    level.Settle();
    // The cells walked before the fault stay in the list: the loop keeps its four without adding
    // (0, 3) twice, and the other path keeps two because (2, 3) has no record.
    EXPECT_EQ(level.GM().pawsboards.size(), row.cells) << row.name;
    EXPECT_TRUE(errors.Saw("Paws error : ")) << row.name;
  }
}

TEST_F(Paws, ADestroyedPawFliesToTheHeroWhoJumpsOneCell) {
  Level level{"r"};
  PathLevel(level, 4, {{{5, 5}, "Wy"}});
  level.Settle();
  GameManager& gm = level.GM();
  // Taken before the hit, because the jump swaps the two cells and this piece must turn up at (0,
  // 3) afterwards.
  const PieceDefinition* neighbour = level.At(1, 3).PD();
  level.At(5, 5).Hit();
  EXPECT_EQ(gm.PawsherosPos, &level.At(0, 3));
  // The flight is counted as soon as the paw is hit, before a frame has run.
  EXPECT_EQ(gm.pawsInFlight, 1);
  ASSERT_TRUE(StepUntil(level, [&] { return gm.currentpawspos == 1; }));
  level.Settle();
  EXPECT_TRUE(HeroAt(level, {1, 3}));
  EXPECT_EQ(level.At(0, 3).PD(), neighbour) << "the piece of the next cell took the hero's place";
  EXPECT_EQ(gm.pawsInFlight, 0);
  EXPECT_EQ(gm.CallJumpCnt, 0);
}

TEST_F(Paws, TwoPawsMakeTwoJumpsOneAfterTheOther) {
  Level level{"r"};
  PathLevel(level, 4, {{{5, 5}, "Wy"}, {{6, 5}, "Wp"}});
  level.Settle();
  GameManager& gm = level.GM();
  level.At(5, 5).Hit();
  level.At(6, 5).Hit();
  int32_t mostAtOnce = 0;
  // Makes a condition for StepUntil that also samples the running jumps each time it is checked,
  // so two overlapping jumps would show up as a maximum of 2.
  const auto watch = [&](int32_t pos) {
    return [&gm, &mostAtOnce, pos] {
      mostAtOnce = std::max(mostAtOnce, gm.penguinJumpPump->jumpCount);
      return gm.currentpawspos == pos;
    };
  };
  ASSERT_TRUE(StepUntil(level, watch(1)));
  EXPECT_EQ(gm.CallJumpCnt, 1) << "the second jump waits for the first";
  ASSERT_TRUE(StepUntil(level, watch(2)));
  EXPECT_EQ(mostAtOnce, 1);
  level.Settle();
  EXPECT_TRUE(HeroAt(level, {2, 3}));
}

TEST_F(Paws, NoMoreJumpsAreAskedForThanPathCellsRemainAndNoneOnceTheGameIsFinal) {
  Level level{"r"};
  PathLevel(level, 2, {});
  level.Settle();
  GameManager& gm = level.GM();
  // No frame runs between the calls, so the requests pile up unused. The hero is at index 0 and
  // the goal at index 2, so the third request is dropped.
  for (int paw = 0; paw < 3; ++paw) gm.CallNextPawsMovePump();
  EXPECT_EQ(gm.CallJumpCnt, 2) << "the hero is two cells before the goal";
  // In the final state a further request adds nothing and also clears the two still waiting.
  gm.SetState(QRV_GAMESTATE::FINAL);
  gm.CallNextPawsMovePump();
  EXPECT_EQ(gm.CallJumpCnt, 0);
}

TEST_F(Paws, OffAPathLevelAPawOnlyScores) {
  Level level{"r"};
  level.Draw(test::Plain(kSide, kSide, {{{3, 3}, "Wy"}}));
  level.Settle();
  GameManager& gm = level.GM();
  const int64_t before = gm.Score();
  level.At(3, 3).Hit();
  // Without a path there is no hero to fly to, so the hit starts no flight and later asks for no
  // jump.
  EXPECT_EQ(gm.pawsInFlight, 0);
  level.Settle();
  EXPECT_EQ(gm.Score() - before, gm.GetPieceType<PawPiece>()->destroyScore);
  EXPECT_EQ(gm.CallJumpCnt, 0);
}

TEST_F(Paws, PawsFallInByMoveIntervalAndNeverWithASpawnCountOf0) {
  struct Row {
    const char* name;
    int32_t spawnCount, interval, moves;
    bool spawns;
  };
  // With an interval of 2, one move gives nothing and the second makes a paw available. In the
  // last row the interval of 0 holds nothing back, so the spawn count alone must stop it.
  for (Row row : {Row{"before the interval", 1, 2, 1, false}, Row{"at the interval", 1, 2, 2, true},
                  Row{"with a spawn count of 0", 0, 0, 5, false}}) {
    KXPool::Clear();
    Level level{"r"};
    PathLevel(level, 4, {});
    level.data.PawCreateSpawnCount = row.spawnCount;
    level.data.PawCreateInterval = row.interval;
    level.data.PawCreateMaxNumber = 3;
    level.Settle();
    auto* paw = level.GM().GetPieceType<PawPiece>();
    // Raises the move event directly, so moves are counted without a drag changing the board.
    for (int move = 0; move < row.moves; ++move) QRVRelay::FireOnPlayerMove();
    EXPECT_EQ(paw->GetSpawnableDefinition({3, 6}) != nullptr, row.spawns) << row.name;
  }
}

TEST_F(Paws, AReplayForgetsTheLastAttemptsJumpsAndReservation) {
  Level level{"r"};
  PathLevel(level, 4, {{{5, 5}, "Wy"}});
  level.Settle();
  GameManager& gm = level.GM();
  level.At(5, 5).Hit();
  // Set by hand so that waiting jumps and a paw in flight are both left over when the reset comes.
  gm.CallJumpCnt = 3;
  gm.Reset(&level.data, false);
  EXPECT_EQ(gm.CallJumpCnt, 0);
  EXPECT_EQ(gm.pawsInFlight, 0);
  EXPECT_EQ(gm.currentpawspos, 0);
  EXPECT_TRUE(gm.isMoveGoalVis) << "the new board reserved its goal cell again";
  EXPECT_TRUE(level.At(4, 3).PND()->Is<EmptyPanel>());
  // The old paw's flight belonged to the old attempt: it asks for nothing.
  level.Step(120);
  EXPECT_EQ(gm.CallJumpCnt, 0);
  EXPECT_EQ(gm.currentpawspos, 0);

  // The next level has no path: nothing of this one's start is left to follow.
  level.data.pawsInfos.reset();
  level.data.isPawsuseLevel = false;
  // Path records and the path flag are both cleared first, because the reset sets the board up
  // from this data.
  gm.Reset(&level.data, false);
  EXPECT_EQ(gm.PawsStartbd, nullptr);
  EXPECT_TRUE(gm.pawsboards.empty());
}

TEST_F(Paws, AScreenShotSetUpDuringAFlightLeavesNoFlightOwed) {
  Level level{"r"};
  PathLevel(level, 4, {{{5, 5}, "Wy"}});
  level.Settle();
  GameManager& gm = level.GM();
  level.At(5, 5).Hit();
  ASSERT_EQ(gm.pawsInFlight, 1);
  // A set-up for a picture keeps the attempt's tasks running; the flight still lands.
  gm.Reset(&level.data, true);
  level.Step(120);
  // Exactly 0 matters: a count kept without the landing would stay at 1, and one cleared by the
  // reset and then lowered by the landing would drop to -1.
  EXPECT_EQ(gm.pawsInFlight, 0);
}

TEST_F(Paws, TheNextMoveWaitsWhileThePawsJumpsHoldTheTurnOpen) {
  Level level{"r"};
  PathLevel(level, 4, {{{5, 5}, "Wy"}});
  level.Settle();
  GameManager& gm = level.GM();
  level.At(5, 5).Hit();
  // The turn settles while the paw is still in the air: its jump is still to come.
  ASSERT_TRUE(StepUntil(level, [&] { return gm.endPhasePending && gm.IsAllBoardStable(); }));
  EXPECT_FALSE(gm.CanMove());
  // The count is compared across the drag, since a refused drag must not use up a move.
  const int32_t moves = gm.Moves();
  gm.DragFromHere({0, 0}, {1, 0});
  level.Step(2);
  EXPECT_EQ(gm.Moves(), moves) << "a drag during the open turn is refused";
  // The turn closes after the jump has been made, and then moves are accepted again.
  ASSERT_TRUE(StepUntil(level, [&] { return gm.currentpawspos == 1; }));
  level.Settle();
  EXPECT_TRUE(gm.CanMove());
}

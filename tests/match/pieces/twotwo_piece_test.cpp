// The 2 x 2 piece on drawn boards: which cell its flight goes to, what it carries there, and how a
// flight with nowhere to go ends.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "data/data_container.h"
#include "match/board/qrv_relay.h"
#include "match/effects/effect_manager.h"
#include "match/effects/pool_assets.h"
#include "match/elements/element_records.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/treasure_pieces.h"
#include "match/pieces/twotwo_speed_controller.h"
#include "match/support/drawn_level.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/core/value.h"

namespace {

using Cells = std::set<std::pair<int32_t, int32_t>>;
using Combination = TwotwoPiece::Combination_type;

// Fixture for the flight tests. A test draws a board, starts the level, fills the static goal list
// and asks the piece kind, or plays a move, to see where the flight goes. Goals and candidates
// live in static lists that no level owns, so every test that uses them has to leave them empty.
class Twotwo : public test::DrawnLevelTest {
 protected:
  void TearDown() override {
    // These lists are static and outlive the level, so goals or candidates left here would still
    // be there when the next test starts.
    Mission::missionInfoList.clear();
    TwotwoPiece::candidateBlocks.clear();
    TwotwoPiece::candidateNormalBlocks.clear();
    test::DrawnLevelTest::TearDown();
  }

  /// A full board of plain pieces with no line of three and no square: colour (x + 2y) mod 6.
  static std::vector<std::string> PlainBoard() {
    // Neighbours along a row differ by 1 and up a column by 2, so no two touching cells share a
    // colour: (4, 5) gets 14 mod 6 = 2, (5, 5) gets 3 and (4, 6) gets 4.
    std::vector<std::string> rows;
    // The top row goes in first because a drawn board is read from the top down, so cell (x, y)
    // ends up in rows[8 - y].
    for (int32_t y = 8; y >= 0; --y) {
      std::string row;
      for (int32_t x = 0; x < 9; ++x) row += std::string(1, test::Level::kColours[(x + 2 * y) % 6]) + " ";
      rows.push_back(row);
    }
    return rows;
  }
  /// Replaces the token of cell (x, y) of a board drawn by `PlainBoard`.
  static void Put(std::vector<std::string>& rows, int32_t x, int32_t y, const std::string& token) {
    // The row is split at its spaces, one token is exchanged and the row is joined again. Tokens
    // differ in length, so a character position would not find cell x once a longer token stands
    // before it. Both x and y must be from 0 to 8.
    std::vector<std::string> tokens;
    std::string t;
    // The added space ends the last token, which would otherwise be lost if the row did not end in
    // one.
    for (char c : rows[static_cast<size_t>(8 - y)] + ' ') {
      if (c != ' ') {
        t += c;
      } else if (!t.empty()) {
        tokens.push_back(t);
        t.clear();
      }
    }
    tokens[static_cast<size_t>(x)] = token;
    std::string row;
    for (const std::string& tok : tokens) row += tok + " ";
    rows[static_cast<size_t>(8 - y)] = row;
  }
  /// The pool's molds belong to the last level's engine: a loop over levels starts each afresh.
  static void NextLevel() { KXPool::Clear(); }
  /// A red 2 x 2 piece in the corner and the one goal cell, at (4, 5), that its flight aims at.
  static void StartOneFlightBoard(test::Level& level) {
    std::vector<std::string> rows = PlainBoard();
    Put(rows, 0, 0, "Tr");
    // The cell keeps the colour the pattern gives it, 14 mod 6 = 2, so that only the shade is new
    // and no match can arise from the change. The plus sign raises the cell's back layer from -1
    // to 0.
    Put(rows, 4, 5, std::string(1, test::Level::kColours[(4 + 10) % 6]) + "+");
    level.Draw(rows);
    level.Start();
  }
  // The kind is one object held by the level's engine. Asking for it starts the level if that has
  // not happened yet.
  static TwotwoPiece& Kind(test::Level& level) { return *level.GM().GetPieceType<TwotwoPiece>(); }
};

// Cells within the given number of steps along rows and columns, without the centre and cut off at
// the board's edges. Around (4, 5) with reach 2 that is a whole diamond of 4 + 8 = 12 cells.
Cells Around(int32_t cx, int32_t cy, int32_t reach) {
  Cells cells;
  for (int32_t x = 0; x < 9; ++x)
    for (int32_t y = 0; y < 9; ++y)
      if (std::abs(x - cx) + std::abs(y - cy) <= reach && (x != cx || y != cy)) cells.insert({x, y});
  return cells;
}

}  // namespace

// Asks for targets directly, without launching flights, so the board stays as drawn and a cell is
// passed over only because it was chosen before. The allowed cells are sets because several cells
// can serve equally well.
TEST_F(Twotwo, TheFlightGoesToTheUnmetGoalsFirstThenToPlainPieces) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::vector<MissionInfo> goals;
    bool boss;
    // One set for each call in turn. In the first case three calls use up the three shaded cells
    // in some order, and the fourth has to fall back on the six plain cells without shade.
    std::vector<Cells> targets;  // the cells allowed for each flight in turn
  };
  // The six cells of the 3 x 3 board off the diagonal that carries the shade.
  const Cells plainOutsideShade{{1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}};
  Cells everyCell = plainOutsideShade;
  // With the goal already met the shade no longer matters, and the three diagonal cells count as
  // ordinary plain pieces too.
  everyCell.insert({{0, 0}, {1, 1}, {2, 2}});
  auto cleared = [](MissionInfo info) {
    info.isCleared = true;
    return info;
  };
  const std::vector<Case> cases{
      {"under-layer cells, each once, then the plain pieces",
       {"r y b+", "g b+ r", "b+ r g"},
       {MissionInfo(MISSION_TYPE::UNDER_LAYER, false)},
       false,
       {{{2, 2}, {1, 1}, {0, 0}}, {{2, 2}, {1, 1}, {0, 0}}, {{2, 2}, {1, 1}, {0, 0}}, plainOutsideShade}},
      {"a met goal is passed over",
       {"r y b+", "g b+ r", "b+ r g"},
       {cleared(MissionInfo(MISSION_TYPE::UNDER_LAYER, false))},
       false,
       {everyCell}},
      {"a colour goal asks for the plain pieces of its colour",
       {"r y b", "g b r", "b r g"},
       {MissionInfo(MISSION_TYPE::BLOCK_BLUE, true)},
       false,
       {{{2, 2}, {1, 1}, {0, 0}}}},
      {"a special-piece goal asks for the pieces of that sort",
       {"r y g", "g Bb r", "Hb r Vg"},
       {MissionInfo(MISSION_TYPE::BOOSTER_LINE, false)},
       false,
       {{{0, 0}, {2, 0}}, {{0, 0}, {2, 0}}, {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {2, 1}, {1, 0}}}},
      {"a sinker goal asks for the first destroyable cell below the sinker",
       {"r S1 g", "g # r", "y b y"},
       {MissionInfo(MISSION_TYPE::SINKER1, false)},
       false,
       {{{1, 0}}}},
      {"on a boss level a goal cell may be chosen again",
       {"r y g", "g b+ r", "y r g"},
       {MissionInfo(MISSION_TYPE::UNDER_LAYER, false)},
       true,
       {{{1, 1}}, {{1, 1}}, {{1, 1}}}},
      {"no goal: the plain pieces, each once",
       {"r y", "Bg g"},
       {},
       false,
       {{{0, 1}, {1, 1}, {1, 0}}, {{0, 1}, {1, 1}, {1, 0}}, {{0, 1}, {1, 1}, {1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextLevel();
    // A one-cell start that Draw replaces. Drawing only fills the level's data, and the engine is
    // built from it at Start, so the board has to be drawn before that.
    test::Level level{"r"};
    level.Draw(c.board);
    level.Start();
    level.data.isBossGame = c.boss;
    Mission::missionInfoList = c.goals;
    // Emptied together with the change of goals, so that this case does not begin with what the
    // last one left in the static lists.
    TwotwoPiece::candidateBlocks.clear();
    TwotwoPiece::candidateNormalBlocks.clear();
    // Remembers the targets handed out so far in this case, to catch a cell that is given twice.
    std::set<Board*> chosen;
    for (size_t i = 0; i < c.targets.size(); ++i) {
      Board* target = Kind(level).GetDestroyTarget();
      ASSERT_NE(target, nullptr) << "flight " << i;
      EXPECT_TRUE(c.targets[i].contains({target->X(), target->Y()}))
          << "flight " << i << " went to " << target->X() << "," << target->Y();
      // Left out for the boss case, whose one shaded cell (1, 1) is expected three times in a row.
      if (!c.boss) EXPECT_TRUE(chosen.insert(target).second) << "flight " << i << " repeated a target";
    }
    Mission::missionInfoList.clear();
  }
}

// Each goal kind that counts a piece sends the flight to that kind's cell and to no other goal's.
TEST_F(Twotwo, EachPieceGoalSendsTheFlightToItsOwnKind) {
  // The letter the plain board already has at that cell, so a coloured special takes over its
  // neighbourhood without making a line. Kinds with a single look, such as SN or J1, take no
  // letter.
  auto colour = [](int32_t x, int32_t y) { return std::string(1, test::Level::kColours[(x + 2 * y) % 6]); };
  struct Case {
    MISSION_TYPE goal;
    std::pair<int32_t, int32_t> cell;
    std::string token;
  };
  const std::vector<Case> cases{
      {MISSION_TYPE::DEFAULT_BLOCKER, {2, 6}, "SN"},
      {MISSION_TYPE::MULTI_BLOCKER, {4, 6}, "J1"},
      {MISSION_TYPE::INCREASER_HOLDER, {6, 6}, "CC"},
      {MISSION_TYPE::CHANGER_TO_NORMALBLOCK, {2, 4}, "SC"},
      {MISSION_TYPE::MOVING_MOLE, {4, 4}, "CM"},
      {MISSION_TYPE::RANDOM_CHANGER, {6, 4}, "M" + colour(6, 4)},
      {MISSION_TYPE::TIMEBOMB, {2, 2}, "@" + colour(2, 2) + "5"},
      {MISSION_TYPE::BOOSTER_BOMB, {4, 2}, "B" + colour(4, 2)},
      {MISSION_TYPE::BOOSTER_X, {6, 2}, "X" + colour(6, 2)},
  };
  std::vector<std::string> rows = PlainBoard();
  for (const Case& c : cases) Put(rows, c.cell.first, c.cell.second, c.token);
  test::Level level{"r"};
  level.Draw(rows);
  level.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.goal));
    // One goal at a time on the same board. Only the target is asked for and no flight starts, so
    // the pieces stay in place for the next goal.
    Mission::missionInfoList = {MissionInfo(c.goal, false)};
    TwotwoPiece::candidateBlocks.clear();
    TwotwoPiece::candidateNormalBlocks.clear();
    Board* target = Kind(level).GetDestroyTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(std::make_pair(target->X(), target->Y()), c.cell);
  }
}

// A picture covers its own cell and the ones to the right and below. The picture at (0, 1) reaches
// down to the shaded (1, 0), while the one at (8, 0) has only its own cell on the board.
TEST_F(Twotwo, APictureGoalAsksForItsShadedCellsAndPassesOverThoseOffTheBoard) {
  test::Level level{"r y g b p o r y g", "y g+ b p o r y g b+"};
  level.Start();
  auto picture = [](int32_t x, int32_t y) {
    auto info = std::make_shared<PuzzleControl::Info>();
    info->ImageType = PuzzleControl::IMAGE_TYPE::PUZZLE2x2;
    // Counted along the rows from the bottom: (0, 1) gives 9 and (8, 0) gives 8. The picture
    // placed second therefore has the lower index, and its cell comes first in the expected list.
    info->CellIndex = x + 9 * y;
    return info;
  };
  // One picture on the board, one hanging over its right and bottom edges.
  level.At(0, 1).SetupPuzzle(picture(0, 1));
  level.At(8, 0).SetupPuzzle(picture(8, 0));
  std::vector<Point> cells;
  for (Board* bd : Kind(level).GetPuzzleBoard()) cells.push_back(bd->PT());
  // By the pictures' cells in index order: (8, 0) holds the second picture.
  EXPECT_EQ(cells, (std::vector<Point>{{8, 0}, {1, 0}}));
  Mission::missionInfoList = {MissionInfo(MISSION_TYPE::PUZZLE, false)};
  Board* target = Kind(level).GetDestroyTarget();
  ASSERT_NE(target, nullptr);
  // Either shaded picture cell will do, as the choice between them is left open.
  EXPECT_TRUE(target == &level.At(1, 0) || target == &level.At(8, 0));
}

// The only goal cell is the shaded (0, 8), so a first flight to (4, 4) can come only from the
// level's own rule, and the second call shows that the rule holds for one flight.
TEST_F(Twotwo, TheFirstFlightOfEachAttemptAtLevelElevenGoesToTheCentre) {
  std::vector<std::string> rows = PlainBoard();
  Put(rows, 0, 8, "r+");
  test::Level level{"r"};
  level.Draw(rows);
  // The index counts from 0, so 10 is level eleven. It has to be set before Start, which hands the
  // data to the engine.
  level.data.Index = 10;
  level.Start();
  Mission::missionInfoList = {MissionInfo(MISSION_TYPE::UNDER_LAYER, false)};
  EXPECT_EQ(Kind(level).GetDestroyTarget(), &level.At(4, 4));
  EXPECT_EQ(Kind(level).GetDestroyTarget(), &level.At(0, 8));
  // A new attempt clears the mark.
  level.GM().Reset(&level.data, false);
  EXPECT_EQ(Kind(level).GetDestroyTarget(), &level.At(4, 4));
}

TEST_F(Twotwo, OnLevelThirtyOneOfTheCSetTheFlightsTryTheFourBottomCellsOnceEachRun) {
  using Container = DataContainer<Data::Root>;
  // The postfix is shared by the whole process. It is kept here and put back on the last line,
  // which a failing ASSERT in between would skip; the checks in this test are EXPECTs, which carry
  // on.
  const std::string before = Container::GetPostfix().value_or("");
  Container::SetPostfix("C");
  // Of the bottom row's cells 0, 8, 2 and 6 only 8 is shaded; (4, 6) is the level's other goal cell.
  std::vector<std::string> rows = PlainBoard();
  Put(rows, 8, 0, std::string(1, test::Level::kColours[8 % 6]) + "+");
  Put(rows, 4, 6, std::string(1, test::Level::kColours[(4 + 12) % 6]) + "+");
  test::Level level{"r"};
  level.Draw(rows);
  // Level thirty-one, counted from 0.
  level.data.Index = 30;
  level.Start();
  Mission::missionInfoList = {MissionInfo(MISSION_TYPE::UNDER_LAYER, false)};
  // A reference, so each later check reads the engine's current marks and not a copy. The four
  // marks stand for the bottom cells in the order 0, 8, 2, 6.
  auto& flags = level.GM().isChkBrokeShadeBlock;
  // The walk passes cell 0, marks it, and takes cell 8.
  EXPECT_EQ(Kind(level).GetDestroyTarget(), &level.At(8, 0));
  EXPECT_EQ(flags, (std::array<bool, 4>{true, true, false, false}));
  // The next walk marks 2 and 6, finds neither shaded, and leaves the choice to the goals.
  const Board* second = Kind(level).GetDestroyTarget();
  EXPECT_EQ(flags, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_TRUE(second == &level.At(8, 0) || second == &level.At(4, 6));
  // The marks outlive a new attempt: from now on the goals alone choose.
  level.GM().Reset(&level.data, false);
  EXPECT_EQ(flags, (std::array<bool, 4>{true, true, true, true}));
  const Board* third = Kind(level).GetDestroyTarget();
  EXPECT_TRUE(third == &level.At(8, 0) || third == &level.At(4, 6));
  Container::SetPostfix(before);
}

// Each round plays one move and gathers what the flight destroys at its target. A partner that
// fired by itself would show up as destroys credited to a kind other than the 2 x 2.
TEST_F(Twotwo, EachPartnerLendsItsPowerToTheFlightAndGoesWithoutFiringItself) {
  struct Case {
    const char* partner;
    Cells hit;  // by the flight, at the target (4, 5)
  };
  // The set of diagonals starts with the target itself, because the loop below begins one step
  // away from it. Cut off at the edges, they hold 1 + 3 + 3 + 4 + 4 = 15 cells.
  Cells row, column, diagonals{{4, 5}};
  for (int32_t i = 0; i < 9; ++i) {
    row.insert({i, 5});
    column.insert({4, i});
  }
  for (int32_t d = 1; d < 9; ++d)
    for (auto [dx, dy] : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}})
      if (4 + dx * d >= 0 && 4 + dx * d < 9 && 5 + dy * d >= 0 && 5 + dy * d < 9)
        diagonals.insert({4 + dx * d, 5 + dy * d});
  const std::vector<Case> cases{
      {"Hg", row},
      {"Vg", column},
      {"Xg", diagonals},
      // The carried bomb spares the target itself.
      {"Bg", Around(4, 5, 2)},
      {"g", {{4, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partner);
    NextLevel();
    std::vector<std::string> rows = PlainBoard();
    Put(rows, 0, 0, "Tr");
    Put(rows, 1, 0, c.partner);
    // The one goal cell: the target.
    Put(rows, 4, 5, std::string(1, test::Level::kColours[(4 + 10) % 6]) + "+");
    test::Level level{"r"};
    level.Draw(rows);
    level.Start();
    Mission::missionInfoList = {MissionInfo(MISSION_TYPE::UNDER_LAYER, false)};
    // Declared before the subscription, whose handler holds references to it and to the counter,
    // so both outlive it at the end of the round.
    Cells hit;
    int partnerFired = 0;
    // A destroy names the kind that caused it, or null when there is none. Those by the 2 x 2 are
    // recorded by cell, and a piece that no longer has a cell is left out.
    auto sub = QRVRelay::OnPieceDestroy.Subscribe([&](GamePiece* gp, PieceDefinition* by) {
      if (by != nullptr && by->Is<TwotwoPiece>() && gp->Owner() != nullptr)
        hit.insert({gp->Owner()->X(), gp->Owner()->Y()});
      if (by != nullptr && !by->Is<TwotwoPiece>()) ++partnerFired;
    });
    if (std::string(c.partner) == "g") {
      // A plain neighbour makes no combination: the 2 x 2 piece goes by a hit.
      level.At(0, 0).Hit();
    } else {
      level.Swap({0, 0}, {1, 0});
    }
    level.Settle();
    EXPECT_EQ(hit, c.hit);
    EXPECT_EQ(partnerFired, 0);
    // The combination is kept on the kind and not on the single piece, so it has to be back at
    // NONE once the flight is over. The count of flights in the air is static and has to return to
    // 0 as well.
    EXPECT_EQ(Kind(level).comboType, Combination::NONE);
    EXPECT_EQ(GameManager::howManyFlyingTwotwo, 0);
    Mission::missionInfoList.clear();
  }
}

// Counts destroys, not launches. A plain flight destroys just its target, so three destroys stand
// for three flights, and a power carried along would push the number higher.
TEST_F(Twotwo, TwoTwoByTwoPiecesMakeThreePlainFlights) {
  std::vector<std::string> rows = PlainBoard();
  Put(rows, 0, 0, "Tr");
  Put(rows, 1, 0, "Tg");
  test::Level level{"r"};
  level.Draw(rows);
  level.Start();
  int flights = 0;
  auto sub = QRVRelay::OnPieceDestroy.Subscribe([&](GamePiece*, PieceDefinition* by) {
    if (by != nullptr && by->Is<TwotwoPiece>()) ++flights;
  });
  level.Swap({0, 0}, {1, 0}).Settle();
  EXPECT_EQ(flights, 3);
}

// Match is handed the runs and the square directly. The cells of this square are drawn b, r, r and
// y, so the board holds no real match that could form a piece by itself.
TEST_F(Twotwo, ASquareMakesOneUnlessARunThroughTheBaseIsLonger) {
  test::Level level{"r y g b", "g b r y", "b r y g"};
  level.Start();
  using Run = std::vector<Board*>;
  Board* b = &level.At(1, 1);
  const Run square{&level.At(1, 1), &level.At(2, 1), &level.At(1, 0), &level.At(2, 0)};
  struct Refused {
    const char* name;
    // The runs leave out the base cell: three entries mean three cells besides (1, 1).
    Run linkX, linkY;
  };
  const std::vector<Refused> refused{
      {"a row run of three", {&level.At(0, 1), &level.At(2, 1), &level.At(3, 1)}, {}},
      {"a column run of three", {}, {&level.At(1, 0), &level.At(1, 2), &level.At(1, 0)}},
      {"both runs of two", {&level.At(0, 1), &level.At(2, 1)}, {&level.At(1, 0), &level.At(1, 2)}},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.name);
    // Copies, so that whatever Match does to its lists cannot reach the shared square or the next
    // case.
    Run x = c.linkX, y = c.linkY, sq = square;
    // Starts at -1, so that a 0 afterwards proves a refused match sets the score too.
    int32_t score = -1;
    EXPECT_FALSE(Kind(level).Match(b, x, y, sq, score));
    EXPECT_EQ(score, 0);
  }
  Run none, sq = square;
  int32_t score = 0;
  // Three of the four cells: a square that is short of one is refused even with no run against it.
  Run fewer(square.begin(), square.begin() + 3);
  EXPECT_FALSE(Kind(level).Match(b, none, none, fewer, score));
  ASSERT_TRUE(Kind(level).Match(b, none, none, sq, score));
  EXPECT_GE(score, Kind(level).createScore);
  // The new piece is looked for after some frames and not straight after Match. It has to stand on
  // the base cell and have that cell's colour.
  level.Step(30);
  ASSERT_NE(level.At(1, 1).PD(), nullptr);
  EXPECT_TRUE(level.At(1, 1).PD()->Is<TwotwoPiece>());
  EXPECT_EQ(level.At(1, 1).ColorIndex(), 3);
}

TEST_F(Twotwo, ASquareOnMysteryPiecesThatConvertToNothingMakesNoPieceAndNoMark) {
  // Every conversion draws an index past the table's rows: the cells are left empty.
  test::Level level{"Mr Mr y", "Mr Mr b"};
  // Every weight is 0 except the last of the twenty, so index 19 is the only one a draw can give.
  // The table is set before Start because the level's first settle already plays the square.
  level.data.randomchangerConvertProbability = std::vector<int32_t>(20, 0);
  (*level.data.randomchangerConvertProbability)[19] = 1;
  level.Start().Settle();
  EXPECT_EQ(level.Count<TwotwoPiece>(), 0);
  // Shows that the square really went off. Without this check, a board on which nothing happened
  // would pass the one above.
  EXPECT_EQ(level.Count<MysteryPiece>(), 0);
}

// Measures a flight in frames, from the destroy of the 2 x 2 piece to the destroy it causes at its
// target.
TEST_F(Twotwo, AFlightLandsAfterLiftOffHoverAndApproachAsTheScenesControllerSetsThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, rt::Value>> fields;  // written as a scene file does
    double seconds;                                         // from the 2 x 2's destroy to the landing
  };
  const std::vector<Case> cases{
      {"no controller: the defaults", {}, 0.15 + 0.7 + 0.3},
      {"the scene's values",
       {{"fromStart2NextPos_Min", 0.25},
        {"fromStart2NextPos_Max", 0.25},
        {"stayTime", 1.0},
        {"fromNextPosToTarget_Min", 0.5},
        {"fromNextPosToTarget_Max", 0.5},
        {"easeFromStart2NextPos", "OutQuad"},
        {"easeFromNextPos2Target", "InQuad"}},
       0.25 + 1.0 + 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextLevel();
    test::Level level{"r"};
    StartOneFlightBoard(level);
    rt::Object* speeds = nullptr;
    if (!c.fields.empty()) {
      speeds = rt::Object::Create("Speeds");
      auto* controller = speeds->Add<TwotwoSpeedController>();
      for (const auto& [name, value] : c.fields) {
        // The values go through the type's field table, as for a loaded scene, which also tests
        // the field names and the reading of an ease from its text. An empty result means the
        // value was accepted.
        const rt::FieldInfo* field = TwotwoSpeedController::StaticType().FindField(name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_EQ(field->read(*controller, value, {}), "") << name;
      }
      EXPECT_EQ(TwotwoSpeedController::Current().easeFromStart2NextPos, rt::Ease::OutQuad);
      EXPECT_EQ(TwotwoSpeedController::Current().easeFromNextPos2Target, rt::Ease::InQuad);
    }
    Mission::missionInfoList = {MissionInfo(MISSION_TYPE::UNDER_LAYER, false)};
    // Both start at -1 because 0 is a real answer: the hit below comes before the first frame is
    // stepped, so a lift-off during it is recorded as frame 0.
    int frame = 0, liftOff = -1, landing = -1;
    auto sub = QRVRelay::OnPieceDestroy.Subscribe([&](GamePiece* gp, PieceDefinition* by) {
      if (gp->PD() != nullptr && gp->PD()->Is<TwotwoPiece>()) liftOff = frame;
      if (by != nullptr && by->Is<TwotwoPiece>()) landing = frame;
    });
    level.At(0, 0).Hit();
    // One frame at a time, so the handler notes the exact frame. The limit of 600 ends the loop if
    // the flight never lands, and the assertions below then report it.
    for (; frame < 600 && landing < 0; ++frame) level.Step(1);
    ASSERT_GE(liftOff, 0);
    ASSERT_GE(landing, 0);
    // Two frames of slack, as each stretch can end only on a whole frame.
    EXPECT_NEAR((landing - liftOff) * rt::time::kStep, c.seconds, 2 * rt::time::kStep);
    level.Settle();
    // Removed before the next round or test, which would otherwise find this controller's times in
    // place of the defaults.
    if (speeds != nullptr) rt::Object::Destroy(speeds);
    Mission::missionInfoList.clear();
  }
}

namespace {

/// With the effect manager and the flight's and the mark's templates.
class TwotwoLooks : public Twotwo {
 protected:
  void SetUp() override {
    // The base comes first, as it prepares the engine in which the templates are then set up.
    Twotwo::SetUp();
    assets = std::make_unique<test::PoolAssets>();
    assets->Effect("twotwo");
    assets->Effect("maketwotwo");
    assets->Effect("swipeeffect");
    assets->Effect("smokeeffect");
  }
  void TearDown() override {
    // Taken down from the user to the source: the effect manager, then the pooled objects, then
    // the assets behind them, and the base last. A test that has destroyed the manager itself must
    // have set the pointer to null.
    if (effects != nullptr) rt::Object::Destroy(effects);
    KXPool::Clear();
    assets.reset();
    Twotwo::TearDown();
  }
  // Called once the level has started. It overwrites the pointer, so a test that loops has to
  // destroy the old manager before calling this again.
  void StartEffects() {
    effects = rt::Object::Create("Effects");
    effects->Add<EffectManager>();
  }
  static int Lent(const std::string& lowerName) {
    int n = 0;
    // The pool's list can also hold objects in another state, so each one's own state decides.
    // Names are looked up in lower case.
    for (rt::Object* o : KXPool::GetUsingItems(lowerName))
      if (o->Get<KXRecycler>()->State() == RecycleState::InUse) ++n;
    return n;
  }
  std::unique_ptr<test::PoolAssets> assets;
  rt::Object* effects = nullptr;
};

}  // namespace

// The board has two cells and both go into the combination, so no piece is left to aim at. Two
// frames are enough to see that the count, the combination and the effect are given back at once
// and not after a hover.
TEST_F(TwotwoLooks, AFlightWithNowhereToGoGivesItsEffectBackAndCarriesNothingOn) {
  // No plain piece and no goal: the flight the bomb's combination starts finds no target.
  test::Level level{"Tr Bg"};
  level.Start();
  StartEffects();
  level.Swap({0, 0}, {1, 0}).Step(2);
  EXPECT_EQ(GameManager::howManyFlyingTwotwo, 0);
  EXPECT_EQ(Kind(level).comboType, Combination::NONE);
  EXPECT_EQ(Lent("twotwo"), 0);
  level.Settle();
}

TEST_F(TwotwoLooks, TheCreationMarkNeedsAPieceOnTheCell) {
  test::Level level{"r y", "g b"};
  level.Start();
  StartEffects();
  level.At(0, 0).RemovePiece();
  // A single frame and not a settle, which would give the board time to fill the cell again.
  level.Step(1);
  Kind(level).CallEffect(level.At(0, 0));
  EXPECT_EQ(Lent("maketwotwo"), 0);
  Kind(level).CallEffect(level.At(1, 1));
  EXPECT_EQ(Lent("maketwotwo"), 1);
  level.Settle();
}

// Both endings have to give back the same two things, the count of flights and the pooled effect.
// They differ in the landing, which must not happen after a new attempt.
TEST_F(TwotwoLooks, AFlightGivesItsEffectBackWhenItLandsAndWhenANewAttemptStopsItInTheAir) {
  struct Case {
    const char* name;
    bool newAttempt;  // a new attempt starts while the flight hovers
  };
  for (const Case c : {Case{"it lands", false}, Case{"a new attempt stops it", true}}) {
    SCOPED_TRACE(c.name);
    NextLevel();
    test::Level level{"r"};
    StartOneFlightBoard(level);
    StartEffects();
    Mission::missionInfoList = {MissionInfo(MISSION_TYPE::UNDER_LAYER, false)};
    int landings = 0;
    auto sub = QRVRelay::OnPieceDestroy.Subscribe([&](GamePiece*, PieceDefinition* by) {
      if (by != nullptr && by->Is<TwotwoPiece>()) ++landings;
    });
    level.At(0, 0).Hit();
    level.Step(20);  // lifted off, not yet there
    ASSERT_EQ(GameManager::howManyFlyingTwotwo, 1);
    ASSERT_EQ(Lent("twotwo"), 1);
    if (c.newAttempt) {
      // The checks follow with no frame in between, so the reset itself has to stop the flight and
      // return its effect.
      level.GM().Reset(&level.data, false);
      EXPECT_EQ(GameManager::howManyFlyingTwotwo, 0);
      EXPECT_EQ(Lent("twotwo"), 0);
      // Longer than a default flight of 1.15 s, so a flight that was still running would have
      // landed by now.
      level.Step(120);
      EXPECT_EQ(landings, 0) << "the stopped flight must not land on the new board";
    } else {
      level.Settle();
      EXPECT_EQ(landings, 1);
    }
    EXPECT_EQ(GameManager::howManyFlyingTwotwo, 0);
    EXPECT_EQ(Lent("twotwo"), 0);
    // Done by hand in each round, as the next one makes a new manager. The null keeps TearDown
    // from destroying this one a second time.
    rt::Object::Destroy(effects);
    effects = nullptr;
    Mission::missionInfoList.clear();
  }
}

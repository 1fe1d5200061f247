// Hidden pictures: found once their cells have lost the under layer, scored and counted, with the
// power of their type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/game_piece.h"
#include "match/effects/default_effect.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_records.h"
#include "match/elements/element_views.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/destroy_log.h"
#include "match/support/drawn_level.h"
#include "support/expect_errors.h"

namespace {

using test::Level;

// Level scenarios are drawn as text with the top row first, so y counts up from the bottom line.
// In a three-row drawing the point (1, 2) is the second cell of the first string.
class PuzzleTest : public test::DrawnLevelTest {
 protected:
  void TearDown() override {
    // The collector is held in a static, while the component itself hangs on one test's
    // GameManager object. Without this reset the next test would start with the collector of this
    // one.
    MissionCollectManager::SetIns(nullptr);
    test::DrawnLevelTest::TearDown();
  }
  /// The play screen's goal collector and effects, so that a line picture is counted by its line-pop.
  static void WithGoalsAndEffects(Level& level) {
    // This only stores a hook that receives the GameManager, so it has to be called before the
    // level is started or settled. The lambda captures nothing and may outlive this call.
    level.configure = [](GameManager& gm) {
      MissionCollectManager::SetIns(gm.Obj().Add<MissionCollectManager>());
      rt::Object::Create("Effects")->Add<EffectManager>();
    };
  }
};

// The anchor is packed as X + 9 * Y: (1, 2) becomes 1 + 18 = 19. The type name goes into the JSON
// unescaped, so it must not contain quotes.
std::string Picture(const char* type, int rotate, Point anchor) {
  return std::string(R"({"ImageType":")") + type + R"(","Rotate":)" + std::to_string(rotate) +
         R"(,"CellIndex":)" + std::to_string(anchor.X + 9 * anchor.Y) + "}";
}

// Replaces the whole list, so the level holds exactly this picture. The flag and the record go
// together, and both must be set before the level is started.
void OnePicture(Level& level, const std::string& record) {
  level.data.puzzleInfos = std::vector<std::string>{record};
  level.data.isClearPuzzleGame = true;
}

bool Has(const std::vector<Point>& cells, Point p) { return std::ranges::find(cells, p) != cells.end(); }

// Keeps the order of destruction and any repeats; the line test depends on that order.
std::vector<Point> Cells(const test::DestroyLog& log) {
  std::vector<Point> out;
  for (const auto& e : log.entries) out.push_back(e.cell);
  return out;
}

}  // namespace

TEST_F(PuzzleTest, APictureIsFoundOnceItsLastCoveredCellIsUncovered) {
  // The picture covers (1, 2), (2, 2), (1, 1) and (2, 1). Only the last is drawn with "+", an
  // under layer, so that one cell holds the picture back.
  Level level{"g b y g", "y g b+ y", "b y g b"};
  OnePicture(level, Picture("PUZZLE2x2", 0, {1, 2}));
  level.Settle();
  GameManager& gm = level.GM();
  ASSERT_EQ(gm.PuzzleCount, 1) << "one cell still covers it";
  // Read after the first settle, so that the difference below holds only what finding the picture
  // adds.
  const int64_t before = gm.Score();
  // -1 means no under layer is left; 0 is still one layer. Writing the value directly destroys no
  // piece, which lets the score be checked as exactly 1000.
  level.At(2, 1).SetShadedDurability(-1);
  level.At(2, 1).IsNeedDropCheck = true;
  level.Settle();
  EXPECT_EQ(gm.PuzzleCount, 0);
  EXPECT_EQ(gm.Score() - before, 1000);
  EXPECT_TRUE(gm.puzzlePump->puzzles.empty());
}

// The turn picks the direction as seen from the anchor: 0 left, 90 down, 180 right, 270 up.
TEST_F(PuzzleTest, ALinePictureFiresTheWayItsTurnSaysNearestFirst) {
  struct Row {
    int rotate;
    std::vector<Point> line;
  };
  // The anchor is the middle of a 5 x 5 board, so two cells lie on each side of it. The anchor
  // itself is not expected at the head of the line.
  const std::vector<Row> rows{
      {0, {{1, 2}, {0, 2}}},
      {90, {{2, 1}, {2, 0}}},
      {180, {{3, 2}, {4, 2}}},
      {270, {{2, 3}, {2, 4}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rotate);
    // Four levels are built within one test, so the pool is emptied by hand for each of them and
    // no view is carried over from the turn before.
    KXPool::Clear();
    Level level{"g b y g b", "y g b y g", "b y g b y", "g b y g b", "y g b y g"};
    OnePicture(level, Picture("PUZZLE_BOMB2x1", row.rotate, {2, 2}));
    WithGoalsAndEffects(level);
    // Nothing covers the picture: it is found at the first settle, and its line is the first thing
    // destroyed.
    const test::DestroyLog log;
    level.Start();
    const std::vector<Point> destroyed = Cells(log);
    // Guards the iterator range below, which would otherwise run past a short log. The 2 used
    // there is the length of each row's line and has to change with it.
    ASSERT_GE(destroyed.size(), row.line.size());
    EXPECT_EQ(std::vector<Point>(destroyed.begin(), destroyed.begin() + 2), row.line);
    EXPECT_EQ(level.GM().PuzzleCount, 0) << "counted when the line starts";
  }
}

// Fired to the right from (1, 1), the line meets the hero at (2, 1), then the absorber at (3, 1),
// and must not reach (4, 1).
TEST_F(PuzzleTest, TheLineSparesTheHeroAndEndsAfterAnAbsorber) {
  Level level{"g b Py A b", "y g b  y g"};
  OnePicture(level, Picture("PUZZLE_BOMB2x1", 180, {1, 1}));
  const test::DestroyLog log;
  level.Start();
  const std::vector<Point> destroyed = Cells(log);
  EXPECT_FALSE(Has(destroyed, {2, 1})) << "the hero is spared";
  EXPECT_FALSE(Has(destroyed, {4, 1})) << "the absorber at (3, 1) stops the line";
}

TEST_F(PuzzleTest, ALinePictureStraightOffTheBoardIsCountedAtOnce) {
  Level level{"g b y", "y g b"};
  // Turned 0, it fires to the left of the left column: there is no cell to hit.
  OnePicture(level, Picture("PUZZLE_BOMB2x1", 0, {0, 1}));
  WithGoalsAndEffects(level);
  level.Settle();
  // The count has to fall even though no cell is hit; a picture that waited for a first hit would
  // stay uncounted and the goal could not be reached.
  EXPECT_EQ(level.GM().PuzzleCount, 0);
}

TEST_F(PuzzleTest, ARainbowPictureOnAnEmptyAnchorFiresNothingButIsCounted) {
  // The anchor (0, 2) is a hole and (1, 2) has an under layer. The hole does not keep the picture
  // covered; the layer on its other cell does.
  Level level{"# b+ y g", "y g  b y", "g y  g b"};
  OnePicture(level, Picture("PUZZLE_RAINBOW2x1", 0, {0, 2}));
  level.Settle();
  ASSERT_EQ(level.GM().PuzzleCount, 1);
  const int64_t before = level.GM().Score();
  level.At(1, 2).Hit();
  level.Settle();
  ASSERT_EQ(level.At(1, 2).ShadedDurability(), -1);
  EXPECT_EQ(level.GM().PuzzleCount, 0);
  // A lower bound, unlike the exact 1000 of the first test, because the real hit on the cell and
  // what follows from it may score too.
  EXPECT_GE(level.GM().Score() - before, 1000);
}

TEST_F(PuzzleTest, ABombPictureHitsTheDiamondAroundItsAnchor) {
  Level level{"g b y g b", "y g b y g", "b y g b y", "g b y g b", "y g b y g"};
  OnePicture(level, Picture("PUZZLE_BOMB2x2", 0, {2, 2}));
  const test::DestroyLog log;
  level.Settle();
  EXPECT_EQ(level.GM().PuzzleCount, 0);
  const std::vector<Point> destroyed = Cells(log);
  // These are the twelve cells at a distance |dx| + |dy| of 1 or 2 from (2, 2): (1, 1) is 1 + 1
  // and (4, 2) is 2 + 0. Each is looked up in the log rather than compared as a list, since
  // cascades may add further entries.
  for (Point p : std::vector<Point>{
           {2, 0}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {2, 4}})
    EXPECT_TRUE(Has(destroyed, p)) << p.X << "," << p.Y;
}

TEST_F(PuzzleTest, RecordsAreReadByNameAndRefusedOffTheBoard) {
  auto info = std::dynamic_pointer_cast<PuzzleControl::Info>(
      PuzzleControl::ConvertToPuzzleInfo(R"({"ImageType":"PUZZLE2x3","Rotate":90,"CellIndex":30})"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->ImageType, PuzzleControl::IMAGE_TYPE::PUZZLE2x3);
  EXPECT_EQ(info->Rotate, 90);
  EXPECT_EQ(info->CellIndex, 30);
  // Created after the good record has been read, so it spans only the refusals.
  test::ExpectErrors errors;
  // Indices on the 9 x 9 board run from 0 to 80, so 81 is the first one outside it.
  EXPECT_FALSE(PuzzleControl::ConvertToPuzzleInfo(R"({"ImageType":"PUZZLE2x3","CellIndex":81})"));
  EXPECT_FALSE(PuzzleControl::ConvertToPuzzleInfo(R"({"ImageType":"SQUARE","CellIndex":3})"));
  EXPECT_FALSE(PuzzleControl::ConvertToPuzzleInfo("not a record"));
}

TEST_F(PuzzleTest, AFoundPicturesPopPlaysWithThePictureOfItsType) {
  struct Row {
    const char* type;
    size_t pop;          ///< the pop shown: 0 plain, 1 bomb
    const char* sprite;  ///< the picture the pop is handed, when it draws one
  };
  for (const Row& row : {Row{"PUZZLE2x2", 0, nullptr}, Row{"PUZZLE_BOMB2x2", 1, "puzzle_bomb_2x2"}}) {
    SCOPED_TRACE(row.type);
    auto info = PuzzleControl::ConvertToPuzzleInfo(std::string(R"({"ImageType":")") + row.type +
                                                   R"(","Rotate":0,"CellIndex":3})");
    rt::Object* view = KXPool::GetItem("Puzzle");
    ASSERT_TRUE(view);
    auto* puzzle = view->Get<Puzzle>();
    ASSERT_TRUE(puzzle && puzzle->pops.size() == 2);
    // The type has to be set before the pop is played, because it decides which of the two pops is
    // shown and what picture it gets.
    puzzle->SetSpriteRenderer(info);
    puzzle->MissionTopActionRot();
    EXPECT_FALSE(puzzle->picture->Obj().ActiveSelf());
    ASSERT_TRUE(puzzle->pops[row.pop]->ActiveSelf());
    // 1 - pop names the other entry, which works only because the size was checked to be 2 above.
    EXPECT_FALSE(puzzle->pops[1 - row.pop]->ActiveSelf());
    auto* fx = puzzle->pops[row.pop]->Get<DefaultEffect>();
    ASSERT_TRUE(fx && fx->_effect);
    EXPECT_TRUE(fx->_effect->IsPlaying());
    if (row.sprite) {
      ASSERT_TRUE(fx->spriteRenderer);
      EXPECT_EQ(fx->spriteRenderer->Sprite(), row.sprite);
    }
    // The view goes back to the pool and two steps pass before the next row asks for one.
    KXPool::Abandon(view);
    rt::Engine::Steps(2);
  }
}

TEST_F(PuzzleTest, ThePopOfATallPictureIsBackToItsSizeWhenTheViewIsLentAgain) {
  auto info = PuzzleControl::ConvertToPuzzleInfo(R"({"ImageType":"PUZZLE2x3","Rotate":0,"CellIndex":3})");
  rt::Object* view = KXPool::GetItem("Puzzle");
  ASSERT_TRUE(view);
  auto* puzzle = view->Get<Puzzle>();
  ASSERT_TRUE(puzzle && !puzzle->pops.empty());
  // The scale as first lent is the reference; every later lending is compared with it, so a slow
  // drift would show as well as a single wrong size.
  const glm::vec3 made = puzzle->pops[0]->LocalScale();
  for (int lending = 0; lending < 3; ++lending) {
    puzzle->SetSpriteRenderer(info);
    puzzle->MissionTopActionRot();
    EXPECT_NE(puzzle->pops[0]->LocalScale(), made);
    KXPool::Abandon(view);
    rt::Engine::Steps(2);
    // The pool must lend the very same object, or the scale check would look at a view that is no
    // longer lent. This lending is also the one the next pass uses, and the last is given back
    // after the loop.
    ASSERT_EQ(KXPool::GetItem("Puzzle"), view);
    EXPECT_EQ(puzzle->pops[0]->LocalScale(), made) << "lending " << lending;
  }
  KXPool::Abandon(view);
}

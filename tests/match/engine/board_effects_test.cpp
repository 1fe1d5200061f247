// The engine's board-wide effects on a drawn board: the cells of a puzzle picture, drop lines,
// the reverse-gravity divider, the shock wave and the time-bomb explosion's completion.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "match/board/game_piece.h"
#include "match/effects/pool_assets.h"
#include "match/elements/element_records.h"
#include "match/engine/drawn_board.h"
#include "runtime/core/task.h"

namespace {

// Must agree with the steps the engine takes per second, or the timed checks below would look at
// the wrong moment.
constexpr int kFps = 60;

class BoardEffects : public test::DrawnBoard {
 protected:
  void SetUp() override {
    DrawnBoard::SetUp();
    assets->View("puzzle", "KXRecycler");
    test::UseGameLooks();
  }
  void TearDown() override {
    // The row is a static of GameManager, so a value set by one test would reach the next. Rows up
    // to it rise; -1 lies below row 0 and includes none.
    GameManager::reverseGravityY = -1;
    DrawnBoard::TearDown();
  }
  void DrawFalling(const std::vector<std::string>& rows) {
    Draw(rows);
    // Set after Draw, and again for each new drawing, because a drop line is followed through the
    // directions of its cells.
    for (auto& bd : gm->boards) bd->dropDirection = QRV_DIRECTION::DOWN;
  }
  // Adding 0.5 rounds to the nearest step, so a product that comes out just under a whole number
  // does not lose one: 0.75 s is 45 steps.
  static void StepSeconds(float s) { Step(static_cast<int>(s * kFps + 0.5f)); }
  /// The coordinates of a puzzle's cells; an off-board entry reads as nullopt.
  static std::vector<std::optional<Point>> Cells(const std::vector<Board*>& cells) {
    std::vector<std::optional<Point>> out;
    for (const Board* bd : cells) out.push_back(bd ? std::optional<Point>(bd->PT()) : std::nullopt);
    return out;
  }
};

}  // namespace

TEST_F(BoardEffects, APuzzlePictureCoversTheCellsOfItsShapeFromItsTopLeftCell) {
  using IMAGE_TYPE = PuzzleControl::IMAGE_TYPE;
  using Cells_ = std::vector<std::optional<Point>>;
  const std::nullopt_t off = std::nullopt;
  struct Case {
    int32_t type, rotate;
    Point anchor;
    Cells_ cells;
  };
  // Cells are listed from the anchor to the right, then row by row downwards, where y falls. Type
  // 2 is two wide and three high; a turn of 90 makes it three wide and two high, while 180 keeps
  // the unturned shape. Cells off the board keep their slot, so type 2 at (3, 0) has two cells and
  // four empty entries.
  const Case cases[] = {
      {0, 0, {3, 4}, {Point{3, 4}, Point{4, 4}}},
      {5, 90, {3, 4}, {Point{3, 4}, Point{3, 3}}},
      {1, 270, {3, 4}, {Point{3, 4}, Point{4, 4}, Point{3, 3}, Point{4, 3}}},
      {4, 0, {8, 4}, {Point{8, 4}, off, Point{8, 3}, off}},
      {2, 0, {3, 0}, {Point{3, 0}, Point{4, 0}, off, off, off, off}},
      {2, 90, {3, 4}, {Point{3, 4}, Point{4, 4}, Point{5, 4}, Point{3, 3}, Point{4, 3}, Point{5, 3}}},
      {3, 180, {3, 4}, {Point{3, 4}, Point{4, 4}}},
      {3, 90, {3, 4}, {Point{3, 4}, Point{3, 3}}},
      {6, 0, {3, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " rotate " << c.rotate);
    auto info = std::make_shared<PuzzleControl::Info>();
    info->ImageType = static_cast<IMAGE_TYPE>(c.type);
    info->Rotate = c.rotate;
    Board& bd = At(c.anchor);
    bd.SetupPuzzle(info);
    EXPECT_EQ(Cells(gm->GetBoardsBelongedToPuzzle(bd)), c.cells);
    // Several cases share the anchor (3, 4), so the picture is removed before the next one is set
    // up.
    bd.ResetPuzzle();
  }
  EXPECT_TRUE(gm->GetBoardsBelongedToPuzzle(At(0, 0)).empty()) << "a cell without a picture covers nothing";
}

TEST_F(BoardEffects, ADropLineRunsUpTheCellsThatFeedItsBottomCell) {
  DrawFalling({"r", "g", "b"});
  // The line starts with the cell asked for and goes upward, so the order of the result matters.
  EXPECT_EQ(PointsOf(gm->GetDropLine(At(0, 0))), (std::vector<Point>{{0, 0}, {0, 1}, {0, 2}}));
  DrawFalling({"r #", "g #", "b y"});
  EXPECT_EQ(PointsOf(gm->GetDropLine(At(1, 0))), (std::vector<Point>{{1, 0}})) << "holes above feed nothing";
}

TEST_F(BoardEffects, TheDividerRisesARowPerGravityPieceUntilItsLimits) {
  Draw({"r"});
  rt::Object* divider = rt::Object::Create("divider", &gm->Obj());
  gm->gravityDivideBar = divider;
  GameManager::reverseGravityY = 2;
  gm->gravityUpCollectCount = 0;
  // Starting from 0 makes the call work the gap out itself; it is compared below with half the
  // distance between two rows.
  gm->blockGap = 0;
  ASSERT_EQ(gm->GravityUpCollectTargetCount(), 8);
  gm->MoveUpGravityEffect();
  EXPECT_EQ(gm->gravityUpCollectCount, 1);
  EXPECT_EQ(GameManager::reverseGravityY, 3);
  const float gap = (At(0, 1).LocalPosition().y - At(0, 0).LocalPosition().y) / 2;
  EXPECT_FLOAT_EQ(gm->blockGap, gap);
  // The divider glides to its new height, so its position is read only after the move has had time
  // to end.
  StepSeconds(0.75f);
  // Row 3 is the last one that rises, so the bar belongs on its upper edge: the cell's centre plus
  // half a row, less the fixed 0.2.
  EXPECT_NEAR(divider->LocalPosition().y, At(0, 3).LocalPosition().y + gap - 0.2f, 1e-4);
  EXPECT_FLOAT_EQ(divider->LocalPosition().z, GameManager::GRAVITYBAR_Z);

  gm->SetState(QRV_GAMESTATE::BONUS);
  gm->MoveUpGravityEffect();
  EXPECT_EQ(gm->gravityUpCollectCount, 2) << "bonus time still counts";
  EXPECT_EQ(GameManager::reverseGravityY, 3) << "but does not move the divider";

  gm->SetState(QRV_GAMESTATE::PLAY);
  // Rows run from 0 to 8, so the divider already stands at the top one.
  GameManager::reverseGravityY = 8;
  gm->MoveUpGravityEffect();
  EXPECT_EQ(GameManager::reverseGravityY, 8) << "never past the top row";
  // The count equals the target checked above. Row 4 leaves room to rise, so it can only be the
  // reached target that stops the move.
  gm->gravityUpCollectCount = 8;
  GameManager::reverseGravityY = 4;
  gm->MoveUpGravityEffect();
  EXPECT_EQ(gm->gravityUpCollectCount, 8) << "nothing once the target is reached";
  EXPECT_EQ(GameManager::reverseGravityY, 4);
}

TEST_F(BoardEffects, AShockWavePushesThePiecesAroundOutAndBack) {
  Draw({"r g b r g",  //
        "g b r g b",  //
        "b r g b r"});
  const float pitch = At(1, 0).Position().x - At(0, 0).Position().x;
  // Seen from the centre (2, 1), this piece is 1 pitch away, the diagonal one about 1.41, the far
  // one 2, and the moving one 1.
  rt::Object* near = At(3, 1).Piece()->GO().Get();
  rt::Object* diagonal = At(3, 2).Piece()->GO().Get();
  rt::Object* far = At(4, 1).Piece()->GO().Get();
  rt::Object* moving = At(2, 2).Piece()->GO().Get();
  ASSERT_TRUE(near && diagonal && far && moving);
  const glm::vec3 nearHome = near->Position(), farHome = far->Position(), movingHome = moving->Position();
  const glm::vec3 diagonalHome = diagonal->Position();
  moving->MoveTo(movingHome + glm::vec3(0, 5, 0), 10.0f);  // already falling: left alone
  gm->ShootShockWave({2, 1}, 0.5f * pitch, 0.5f, 1.0f);
  StepSeconds(0.4f);
  EXPECT_EQ(near->Position(), nearHome) << "a radius below the pitch moves nothing";

  // 1.7 pitches lies between 1.41 and 2, so the wave takes in the diagonal neighbour but not the
  // far piece.
  const float radius = 1.7f * pitch;
  gm->ShootShockWave({2, 1}, radius, 0.5f, 1.0f);
  // A neighbour waits 0.2 - 0.2 k, then is pushed out by pitch * force * k over 0.2 s.
  const float k = (radius - pitch) / radius * (radius - pitch) / radius;
  // Stops at the peak of the push. With k = (0.7 / 1.7) squared, about 0.17, the wait is about
  // 0.17 s and the push takes 0.2 s, 22 steps in all; the neighbour is then out by about 0.085 of
  // a pitch.
  StepSeconds(0.2f - 0.2f * k + 0.2f);
  EXPECT_NEAR(near->Position().x, nearHome.x + pitch * 0.5f * k, 0.01f * pitch);
  EXPECT_FLOAT_EQ(near->Position().y, nearHome.y);
  const float pushed = diagonal->Position().x - diagonalHome.x;
  EXPECT_GT(pushed, 0.0f);
  EXPECT_LT(pushed, pitch * 0.5f * k) << "the push fades towards the rim";
  EXPECT_EQ(far->Position(), farHome) << "beyond the radius";
  StepSeconds(0.9f);
  EXPECT_NEAR(near->Position().x, nearHome.x, 1e-3);
  // Only x is compared, because the piece is still on its own ten-second move along y.
  EXPECT_FLOAT_EQ(moving->Position().x, movingHome.x);
}

TEST_F(BoardEffects, AnExplosionWithoutSpentBombsCompletesAtOnce) {
  Draw({"r g"});
  int completed = 0;
  // No step is run, so the callback has to fire while the task is being started. It holds a
  // reference to a local, and the exact count of 1 also rules out a second call.
  gm->StartTask(gm->ShowExplosion([&completed] { ++completed; }));
  EXPECT_EQ(completed, 1);
}

// Level set-up from the record: where the cell arrays land, the start-match removal, the colour
// sequence, checked level data, and a restart in the middle of a cascade.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "app/pool/kx_pool.h"
#include "app/tools/kx_random.h"
#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/elements/panel_definition.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"
#include "runtime/core/describe.h"
#include "runtime/core/time.h"
#include "runtime/draw/sprite_frame.h"
#include "support/expect_errors.h"

namespace test {
namespace {

using BoardSetup = DrawnLevelTest;

/// The first accepted swap in cell order, to the right or upward.
std::optional<std::pair<Point, Point>> FirstMove(GameManager& gm) {
  for (const auto& bd : gm.boards)
    for (Board* to : {bd->Right(), bd->Top()}) {
      if (!to || !bd->IsFilled() || !to->IsFilled()) continue;
      if (gm.CanBeMatched(*bd, *to, bd->GetNeighborDirection(to)) ||
          gm.CanBeMatched(*to, *bd.get(), to->GetNeighborDirection(bd.get())))
        return std::pair{bd->PT(), to->PT()};
    }
  return std::nullopt;
}

TEST_F(BoardSetup, CellArraysRunFromTheTopRowAndAuthoredLinesSurvive) {
  Level level{"r y", "g b"};
  // Entry (8 - y) * 9 + x: the top drawn row is y = 1.
  EXPECT_EQ((*level.data.colors)[7 * 9 + 0], 1);
  EXPECT_EQ((*level.data.colors)[8 * 9 + 1], 4);
  EXPECT_EQ((*level.data.panels)[0], 1);
  EXPECT_EQ(level.Rows(), (std::vector<std::string>{"ry", "gb"}));
  EXPECT_EQ(level.At(0, 1).ColorIndex(), 0);
  EXPECT_EQ(level.At(1, 0).ColorIndex(), 3);
  EXPECT_EQ(level.At(2, 0).PND()->Type().Name(), "EmptyPanel");
}

TEST_F(BoardSetup, RandomColoursNeverStartInALine) {
  Level level{"? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?",
              "? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?",
              "? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?", "? ? ? ? ? ? ? ? ?"};
  level.data.hardProbability = std::vector<int32_t>{10, 10, 10, 0, 0, 0};
  // The start removes lines, not squares: without 2 x 2 pieces a square stays put.
  level.configure = [](GameManager& gm) { gm.isTwoTwoAvailiable = false; };
  const int score = static_cast<int>(level.Start().GM().Score());
  EXPECT_EQ(score, 0);
  for (const std::string& row : level.Rows())
    for (size_t x = 0; x + 2 < row.size(); ++x)
      EXPECT_FALSE(row[x] == row[x + 1] && row[x] == row[x + 2]) << row;
}

TEST_F(BoardSetup, TheColourSequenceFollowsTheWeights) {
  struct Case {
    std::vector<int32_t> weights;
    std::vector<int32_t> inUse;
    bool logged;
  };
  const Case cases[] = {
      {{0, 10, 10, 0, 10, 10}, {1, 2, 4, 5}, false},
      // Negative weights and entries past the sixth do not count; a missing entry stays in use
      // without ever being drawn.
      {{-4, 3, 0, 2, 1, 1, 9}, {1, 3, 4, 5}, false},
      {{2, 2}, {0, 1, 2, 3, 4, 5}, false},
      {{0, 0, 0}, {0, 1, 2, 3, 4, 5}, true},
  };
  for (const Case& c : cases) {
    Level level{"r g"};
    level.data.hardProbability = c.weights;
    ExpectErrors errors;
    GameManager& gm = level.GM();
    EXPECT_EQ(gm.ColorIndices(), c.inUse);
    EXPECT_EQ(errors.Saw("colour weights"), c.logged);
    std::map<int32_t, int32_t> drawn;
    for (int32_t c2 : gm.regenColors) ++drawn[c2];
    for (size_t colour = 0; colour < 6; ++colour) {
      const int32_t weight = c.logged ? 1 : colour < c.weights.size() ? std::max(0, c.weights[colour]) : 0;
      EXPECT_EQ(drawn[static_cast<int32_t>(colour)], weight) << colour;
    }
  }
}

TEST_F(BoardSetup, BadLevelDataIsLoggedAndTheDefaultUsed) {
  Level level{"r g b", "g b r"};
  (*level.data.pieces)[8 * 9 + 0] = 99;                 // no such kind: a normal piece
  (*level.data.panels)[8 * 9 + 1] = -3;                 // no such panel: a basic one
  level.data.strengths = std::vector<int32_t>(40, -1);  // short: the rest read as the default
  level.data.puzzleInfos = std::vector<std::string>{};
  level.data.isCollectSinkerGame = true;
  level.data.sinkerGoal = std::vector<int32_t>{20, 3, 1};  // off the board, and a lone coordinate
  level.data.isSpecialItemOfferGame = true;
  level.data.collectedBlockForSpecialOffer = 9;
  ExpectErrors errors;
  level.Start();
  EXPECT_TRUE(errors.Saw("goal cell (20,3) is off the board"));
  EXPECT_TRUE(errors.Saw("gauge colour 9"));
  EXPECT_EQ(level.GM().collectedBlockForSpecialOffer, -1);
  EXPECT_TRUE(errors.Saw("piece code 99"));
  EXPECT_TRUE(errors.Saw("panel code -3"));
  EXPECT_TRUE(errors.Saw("strengths holds 40"));
  EXPECT_TRUE(level.At(0, 0).PD()->Is<NormalPiece>());
  EXPECT_EQ(level.At(1, 0).PND()->Type().Name(), "BasicPanel");
  EXPECT_EQ(level.data.strengths->size(), 40u);
}

TEST_F(BoardSetup, MissingCellArraysReadAsTheirDefaultsAndTheRecordStaysAsItWas) {
  // The level set stays in memory for the whole run: arrays filled in by a set-up would stay with
  // every level ever played.
  Level level{"r g b", "g b r"};
  level.data.strengths.reset();
  level.data.backlayers.reset();
  level.data.startPieces.reset();
  level.data.fallBackTime.reset();
  level.data.lineCakeDir.reset();
  level.data.panelInfos.reset();
  level.data.conveyorInfos.reset();
  level.data.pawsInfos.reset();
  level.data.portalTypes.reset();
  level.data.portalIndices.reset();
  level.data.dropDirections.reset();
  auto missing = [&] {
    const Data::Level& d = level.data;
    return !d.strengths && !d.backlayers && !d.startPieces && !d.fallBackTime && !d.lineCakeDir &&
           !d.panelInfos && !d.conveyorInfos && !d.pawsInfos && !d.portalTypes && !d.portalIndices &&
           !d.dropDirections;
  };
  EXPECT_EQ(level.Start().Rows(), (std::vector<std::string>{"rgb", "gbr"}));
  EXPECT_TRUE(missing());
  GameManager& gm = level.GM();
  for (int32_t x = 0; x < 3; ++x)
    for (int32_t y = 0; y < 2; ++y) {
      const Board& bd = *gm.Item(x, y);
      EXPECT_EQ(bd.ShadedDurability(), -1) << x << "," << y;
      EXPECT_FALSE(bd.IsPortal());
      EXPECT_FALSE(bd.IsConveyor());
      EXPECT_EQ(bd.dropDirection, QRV_DIRECTION::DOWN);
    }
  level.Seed();
  gm.Reset(&level.data, false);
  EXPECT_TRUE(missing());
}

TEST_F(BoardSetup, RowsUpToTheReverseGravityRowRise) {
  Level level{"g b", ". r", "y p"};
  level.data.isReverseGravityUseLevel = true;
  level.data.reverseGravityStartHeight = 1;
  level.Start();
  EXPECT_EQ(GameManager::reverseGravityY, 1);
  // The yellow below the gap rises into it; the green above stays.
  EXPECT_EQ(level.At(0, 1).ColorIndex(), 1);
  EXPECT_EQ(level.At(0, 2).ColorIndex(), 2);
}

TEST_F(BoardSetup, TheGravityDividerIsPlacedFromThisLevelsOwnCells) {
  struct Case {
    std::vector<std::string> rows;
    float dividerY;
  };
  // Cells 1.47 apart, row 0 at -5.88: with an empty bottom row the divider sits above row 0.
  const Case cases[] = {
      {{"r g b", "g b r", "# # #"}, -5.88f + 0.735f - 0.25f},
      {{"r g b", "g b r", "b r g"}, -5.88f - 0.735f + 0.25f},
  };
  for (const Case& c : cases) {
    Level level{"r"};
    level.Draw(c.rows);
    level.data.isReverseGravityUseLevel = true;
    level.data.reverseGravityStartHeight = 0;
    rt::Object* divider = nullptr;
    level.configure = [&](GameManager& gm) {
      divider = rt::Object::Create("divider");
      gm.gravityDivideBar = rt::Ref<rt::Object>(divider);
    };
    level.Start();
    ASSERT_NE(divider, nullptr);
    EXPECT_NEAR(divider->LocalPosition().y, c.dividerY, 1e-4) << c.rows.back();
    EXPECT_TRUE(divider->ActiveSelf());
  }
}

TEST_F(BoardSetup, ARestartInTheMiddleOfACascadeLeavesNothingOfTheOldAttempt) {
  Level level{"b g y p o", "r r b p y", "g y r o g"};
  const std::vector<std::string> fresh = level.Start().Rows();
  GameManager& gm = level.GM();
  level.Swap({2, 0}, {2, 1});
  level.Step(static_cast<int>(gm.switchSpeed / rt::time::kStep) + 3);
  ASSERT_FALSE(level.Rested());
  gm.CallJumpCnt = 2;
  gm.isMoveGoalVis = true;
  gm.PawsStartbd = gm.Item(0, 0);

  level.Seed();
  gm.Reset(&level.data, false);
  for (const auto& bd : gm.boards) {
    EXPECT_TRUE(bd->IsStable());
    EXPECT_EQ(bd->UnstableCount(), 0);
  }
  EXPECT_EQ(gm.Score(), 0);
  EXPECT_EQ(gm.Moves(), 0);
  EXPECT_EQ(gm.CallJumpCnt, 0);
  EXPECT_FALSE(gm.isMoveGoalVis);
  EXPECT_EQ(gm.PawsStartbd, nullptr);
  EXPECT_EQ(gm.State(), QRV_GAMESTATE::PENDING);

  int64_t scored = 0;
  auto sub = QRVRelay::OnChangeScore.Subscribe([&](int64_t s) { scored = s; });
  gm.StartGame();
  level.Settle();
  EXPECT_EQ(scored, 0);
  EXPECT_EQ(gm.Score(), 0);
  EXPECT_EQ(level.Rows(), fresh);
}

TEST_F(BoardSetup, EverySetUpCountsTheLiveKindsOfItsOwnBoardOnly) {
  Level level{"Mr g y", "r y p"};
  GameManager& gm = level.Start().GM();
  ASSERT_EQ(Block::TotalCount_RandomChanger, 1);
  level.Seed();
  gm.Reset(&level.data, false);
  EXPECT_EQ(Block::TotalCount_RandomChanger, 1);
  // A set-up for a screenshot gives the old views back only cell by cell, after the reset.
  level.Seed();
  gm.Reset(&level.data, true);
  EXPECT_EQ(Block::TotalCount_RandomChanger, 1);
}

TEST_F(BoardSetup, ColourCodeSevenGivesTheOneColourTheSetUpDrewForTheLevel) {
  Level level{"? ? ?", "? ? ?"};
  constexpr int32_t kLevelColourCode = 7;
  level.data.hardProbability = std::vector<int32_t>{0, 0, 10, 0, 10, 0};
  // Cell (0, 0): the bottom row comes last in the level's arrays.
  (*level.data.colors)[(GameManager::HEIGHT - 1) * GameManager::WIDTH] = kLevelColourCode;
  GameManager& gm = level.Start().GM();
  // Panels that arrive with the code read the same colour from the engine.
  EXPECT_TRUE(gm.levelColorIndex == 2 || gm.levelColorIndex == 4) << gm.levelColorIndex;
  EXPECT_EQ(level.At(0, 0).ColorIndex(), gm.levelColorIndex);
}

TEST_F(BoardSetup, ANewAttemptGivesBackTheOpenedGoalMarkerAndDropsTheGoalIconsInFlight) {
  Level level{"b g y", "r y p"};
  level.data.isTwoTwoGame = true;
  level.data.twoTwoPieceCount = 5;
  GameManager& gm = level.Start().GM();
  gm.moveroadGoalView = KXPool::GetItem("Moveroad_goal");
  ASSERT_TRUE(gm.moveroadGoalView.Get());
  // The 2 x 2 goal icon's sprite comes with the goals' art, which this board does not load.
  rt::SpriteFrame icon;
  icon.name = "Twotwo";
  icon.pixelSize = {100, 100};
  rt::Sprites::Add(icon);
  auto* collector = gm.Obj().Add<MissionCollectManager>();
  MissionCollectManager::SetIns(collector);
  std::vector<Callback> flights;
  MissionCollectManager::MissionCollecting = [&](rt::Object&, const std::string&, Callback arrive) {
    flights.push_back(std::move(arrive));
  };
  collector->CollectTwotwo({0, 0, 0});
  ASSERT_EQ(flights.size(), 1u);

  level.Seed();
  gm.Reset(&level.data, false);
  level.Step(2);
  EXPECT_FALSE(gm.moveroadGoalView.Get());
  EXPECT_TRUE(KXPool::GetUsingItems("Moveroad_goal").empty());
  int raised = 0;
  auto sub = QRVRelay::OnChangeRemainTwotwo.Subscribe([&](int32_t) { ++raised; });
  flights[0]();
  EXPECT_EQ(raised, 0);
  MissionCollectManager::MissionCollecting = nullptr;
}

TEST_F(BoardSetup, OneSeedGivesOneSequenceOfBoards) {
  auto play = [](int seed) {
    Level level{"? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?", "? ? ? ? ? ? ?"};
    level.data.hardProbability = std::vector<int32_t>{10, 10, 10, 10, 0, 0};
    level.seed = seed;
    std::vector<std::vector<std::string>> boards{level.Start().Rows()};
    for (int move = 0; move < 3; ++move) {
      const auto found = FirstMove(level.GM());
      if (!found) break;
      level.Swap(found->first, found->second).Settle();
      boards.push_back(level.Rows());
    }
    return boards;
  };
  const auto first = play(7);

  EXPECT_GT(first.size(), 1u);
  EXPECT_EQ(play(7), first);
  EXPECT_NE(play(8), first);
}

}  // namespace
}  // namespace test

/*
 * Follows a collected goal from the counter to the screen: a Collect call raises the counter in
 * GameManager, takes an icon from the pool and passes it to the static MissionCollecting handler
 * together with an arrival callback, and that callback raises the QRVRelay event with the
 * remaining count. The fixture's handler stores these requests instead of animating them, so a
 * test calls the callbacks when and in what order it likes. The handler, the collector instance,
 * the pool, the sprites and the resource root are global state, set up and undone around each
 * test.
 */
#include "match/engine/mission_collect_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

/// A running game with the goal icon in the pool and a flight handler that keeps each request, so
/// that a test decides when an icon arrives.
class GoalCounting : public test::EngineTest {
 protected:
  // One stored request. The icon is a plain pointer that the test does not own, and nothing
  // arrives until the test calls `arrive`.
  struct Flight {
    rt::Object* icon;
    std::string mode;
    Callback arrive;
  };

  void SetUp() override {
    test::EngineTest::SetUp();
    QRVRelay::Reset();
    // The process id in the name keeps test processes that run side by side out of each other's
    // files.
    root_ = fs::temp_directory_path() / ("pebblo-goals-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "settings");
    fs::create_directories(root_ / "templates/pool");
    Write("settings/KXPoolSetting.yaml", "templates: []\ntemplatePath: pool\n");
    Write("templates/pool/gainedmissionitem2.yaml",
          "object:\n  name: GainedMissionItem2\n  components:\n    - type: KXRecycler\n"
          "    - type: SpriteRenderer\n  children:\n    - name: Fonduechoco\n");
    // The old root is kept for TearDown. The cache is cleared at both switches, so that a resource
    // loaded under one root is not served under the other.
    oldRoot_ = rt::Resources::Root();
    rt::Resources::SetRoot(root_);
    rt::Resources::ClearCache();
    // The icon tests compare sprite names, so empty frames registered under those names are enough
    // and no image files are needed.
    for (const char* name : {"obstacle_snow_01", "movingmole_closemouth", "Twotwo", "icon_goal_ch",
                             "icon_goal_colorpie5", "icon_goal_marsh"}) {
      rt::SpriteFrame frame;
      frame.name = name;
      frame.pixelSize = {100, 100};
      rt::Sprites::Add(frame);
    }

    rt::Object* engine = rt::Object::Create("engine");
    gm_ = engine->Add<GameManager>();
    QRVUtils::GM = gm_;
    gm_->SetCurrentLevel(&level_);
    collector_ = engine->Add<MissionCollectManager>();
    MissionCollectManager::SetIns(collector_);
    // The handler captures this fixture but is stored in a static, so TearDown has to reset it
    // before the fixture is destroyed.
    MissionCollectManager::MissionCollecting = [this](rt::Object& icon, const std::string& mode,
                                                      Callback arrive) {
      flights_.push_back({&icon, mode, std::move(arrive)});
    };
  }
  void TearDown() override {
    MissionCollectManager::MissionCollecting = nullptr;
    MissionCollectManager::SetIns(nullptr);
    QRVUtils::GM = nullptr;
    QRVRelay::Reset();
    KXPool::Clear();
    rt::Sprites::Clear();
    test::EngineTest::TearDown();
    rt::Resources::SetRoot(oldRoot_);
    rt::Resources::ClearCache();
    // The directory goes last, once the resource root points elsewhere again.
    fs::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(root_ / name) << text; }

  fs::path root_, oldRoot_;
  GameManager* gm_ = nullptr;
  MissionCollectManager* collector_ = nullptr;
  Data::Level level_;
  std::vector<Flight> flights_;
};

}  // namespace

TEST_F(GoalCounting, TheCounterMovesAtOnceAndTheSlotLearnsOnArrival) {
  level_.isClearFixedMultiBlocker = true;
  level_.fixedMultiBlockerTargetCount = 2;
  std::vector<int32_t> shown;
  auto sub = QRVRelay::OnChangeRemainSnow.Subscribe([&](int32_t remain) { shown.push_back(remain); });

  collector_->CollectFixedMultiBlocker({1, 2, 0});
  EXPECT_EQ(gm_->fixedMultiBlockerCount, 1);
  ASSERT_EQ(flights_.size(), 1u);
  EXPECT_EQ(flights_[0].mode, "FIXED_MULTI_BLOCKER");
  EXPECT_EQ(flights_[0].icon->Get<rt::SpriteRenderer>()->Sprite(), "obstacle_snow_01");
  EXPECT_FALSE(flights_[0].icon->Find("Fonduechoco")->ActiveSelf());
  // The counter already stands at 1, but the slot hears nothing while the icon is in the air.
  EXPECT_TRUE(shown.empty());

  collector_->CollectFixedMultiBlocker({0, 0, 0});
  // Beyond the target: still counted, nothing shown.
  collector_->CollectFixedMultiBlocker({0, 0, 0});
  EXPECT_EQ(gm_->fixedMultiBlockerCount, 3);
  ASSERT_EQ(flights_.size(), 2u);

  // Each arrival shows the count kept from its own collection.
  flights_[1].arrive();
  flights_[0].arrive();
  // With a target of 2, the first collection left 2 - 1 = 1 and the second 2 - 2 = 0. The second
  // icon lands first, so the slot is told 0 and then 1: the number is fixed at collection and not
  // worked out on landing.
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1}));
}

// The goals that count one kind of cell each: its own counter against its own target, its own icon
// and slot, and on arrival its own event with what remained at that collection.
TEST_F(GoalCounting, EachCountedGoalFliesItsOwnIconAndReportsWhatRemained) {
  // `askForTwo` sets both the goal's flag and a target of 2. `event` points at the relay's own
  // event, so one loop can subscribe to a different one in each row.
  struct Case {
    const char* goal;
    std::function<void(Data::Level&)> askForTwo;
    std::function<void(MissionCollectManager&, Board&)> collect;
    std::function<int32_t(const GameManager&)> counter;
    const char* sprite;
    const char* mode;
    QRVRelay::OnCount* event;
  };
  const std::vector<Case> cases{
      {"chameleon", [](Data::Level& lv) { lv.isClearChameleonGame = true, lv.chameleonTargetCount = 2; },
       [](MissionCollectManager& m, Board& cell) { m.CollectChameleon(cell); },
       [](const GameManager& gm) { return gm.ChameleonCount; }, "icon_goal_ch", "CHAMELEON",
       &QRVRelay::OnChangeRemainChameleon},
      {"colour pie",
       [](Data::Level& lv) { lv.isClearMultiColorBlocker = true, lv.multiColorBlockerTargetCount = 2; },
       [](MissionCollectManager& m, Board& cell) { m.CollectMultiColorBlocker(cell); },
       [](const GameManager& gm) { return gm.multiColorBlockerMatchCount; }, "icon_goal_colorpie5",
       "MULTI_COLOR_BLOCKER", &QRVRelay::OnChangeRemainPie},
      {"moving mole", [](Data::Level& lv) { lv.isMovingMoleGame = true, lv.movingMoleTargetCount = 2; },
       [](MissionCollectManager& m, Board& cell) { m.CollectMovingMole(cell.Position()); },
       [](const GameManager& gm) { return gm.movingMoleCount; }, "movingmole_closemouth", "MOVING_MOLE",
       &QRVRelay::OnChangeRemainCocoaMarshmallow},
  };
  gm_->colorIndices = {0, 1, 2, 3, 4};
  Board cell(gm_, {3, 4}, {0, 0, 0});
  cell.SetPosition({0.5f, -1.5f, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goal);
    Data::Level level;
    c.askForTwo(level);
    // The manager keeps a pointer to this loop's level, so the fixture's level is put back at the
    // end of the pass, before the local one goes out of scope.
    gm_->SetCurrentLevel(&level);
    // The requests of the previous row are dropped so that index 0 and 1 belong to this goal. The
    // counters need no reset, because each row uses its own and finds it at 0.
    flights_.clear();
    std::vector<int32_t> shown;
    auto sub = c.event->Subscribe([&](int32_t remain) { shown.push_back(remain); });

    c.collect(*collector_, cell);
    c.collect(*collector_, cell);
    EXPECT_EQ(c.counter(*gm_), 2);
    ASSERT_EQ(flights_.size(), 2u);
    EXPECT_EQ(flights_[0].mode, c.mode);
    EXPECT_EQ(flights_[0].icon->Get<rt::SpriteRenderer>()->Sprite(), c.sprite);
    // The icon starts its flight at the cell's world position, which was set apart from its grid
    // point {3, 4}.
    EXPECT_EQ(flights_[0].icon->Position(), cell.Position());
    EXPECT_TRUE(shown.empty());
    flights_[1].arrive();
    flights_[0].arrive();
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1}));

    // Beyond the target the counter still moves, and nothing more flies.
    c.collect(*collector_, cell);
    EXPECT_EQ(c.counter(*gm_), 3);
    EXPECT_EQ(flights_.size(), 2u);
    gm_->SetCurrentLevel(&level_);
  }
}

// A climber's icon counts nothing itself: it carries the remaining count its caller gives.
TEST_F(GoalCounting, AClimbersIconCarriesTheCountItWasGiven) {
  Board cell(gm_, {2, 6}, {0, 0, 0});
  cell.SetPosition({-1.0f, 2.0f, 0});
  GamePiece climber(&cell);
  std::vector<int32_t> shown;
  auto sub =
      QRVRelay::OnChangeRemainPenguinForDisplay.Subscribe([&](int32_t remain) { shown.push_back(remain); });

  // The level has no climber goal switched on, and the icon flies all the same with the 4 passed
  // through unchanged. The start position is that of the cell the piece sits on.
  collector_->CollectClimber(climber, 4);
  ASSERT_EQ(flights_.size(), 1u);
  EXPECT_EQ(flights_[0].mode, "CLIMBER");
  EXPECT_EQ(flights_[0].icon->Get<rt::SpriteRenderer>()->Sprite(), "icon_goal_marsh");
  EXPECT_EQ(flights_[0].icon->Position(), cell.Position());
  flights_[0].arrive();
  EXPECT_EQ(shown, (std::vector<int32_t>{4}));
}

TEST_F(GoalCounting, AGoalThatIsOffCountsNothing) {
  // A target alone does not switch the goal on: isMovingMoleGame is still false, so neither the
  // counter nor an icon moves.
  level_.movingMoleTargetCount = 3;
  collector_->CollectMovingMole({0, 0, 0});
  EXPECT_EQ(gm_->movingMoleCount, 0);
  EXPECT_TRUE(flights_.empty());
}

TEST_F(GoalCounting, ANewAttemptDropsTheIconsStillFlying) {
  level_.isTwoTwoGame = true;
  level_.twoTwoPieceCount = 5;
  int raised = 0;
  auto sub = QRVRelay::OnChangeRemainTwotwo.Subscribe([&](int32_t) { ++raised; });
  collector_->CollectTwotwo({0, 0, 0});
  // Cancelling affects the flights already under way and not later ones. The first callback can
  // still be called but raises nothing, while the icon collected after this line reports as usual.
  MissionCollectManager::CancelPending();
  collector_->CollectTwotwo({0, 0, 0});
  ASSERT_EQ(flights_.size(), 2u);
  flights_[0].arrive();
  EXPECT_EQ(raised, 0);
  flights_[1].arrive();
  EXPECT_EQ(raised, 1);
}

TEST_F(GoalCounting, WithoutAFlightHandlerTheIconGoesBackAndTheCountStands) {
  MissionCollectManager::MissionCollecting = nullptr;
  level_.isMovingMoleGame = true;
  level_.movingMoleTargetCount = 1;
  collector_->CollectMovingMole({0, 0, 0});
  EXPECT_EQ(gm_->movingMoleCount, 1);
  // One frame passes before the pool is asked, and by then the icon is no longer listed as in use.
  Step();
  EXPECT_TRUE(KXPool::GetUsingItems("GainedMissionItem2").empty());
}

// The type name has to match exactly, capitals included: "Cake" has its icon and "cake" does not
// find it.
TEST(MissionCollectManager, PanelGoalIconsByType) {
  EXPECT_EQ(MissionCollectManager::GetSpriteName("Snow"), "obstacle_snow_01");
  EXPECT_EQ(MissionCollectManager::GetSpriteName("Cage"), "wire_cage");
  EXPECT_EQ(MissionCollectManager::GetSpriteName("Cake"), "icon_goal_icecreamcake");
  EXPECT_EQ(MissionCollectManager::GetSpriteName("CocoaMarshmallow"), "obj_cocoamellow_marsh3");
  EXPECT_EQ(MissionCollectManager::GetSpriteName("BurstCake"), "icon_goal_burstcake");
  EXPECT_EQ(MissionCollectManager::GetSpriteName("cake"), "");
}

/*
 * Checks how level goals become icons, counts and check marks on the goal panel, and how events
 * then drive them. Plain tests cover the sprite-name lookups and the goal records. One fixture
 * builds a panel by hand and calls it directly. A second adds a game manager and a level, so that
 * UpdateMission picks the slots, writes the records and subscribes to the hub. From there a raised
 * event carries the remaining count to a slot, and zero checks the slot and clears its record. The
 * hub, the record list and the sprite table are shared between tests, so the fixtures reset them.
 */
#include "match/engine/mission.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/model.h"
#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/text/label.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

constexpr int kFramesPerSecond = 60;

/// A goal panel as the play overlay configures it: four slots, each with an icon (and its
/// chocolate coating), a count and a check mark.
class GoalPanel : public test::EngineTest {
 protected:
  // The hub and the record list outlive a test, so both are emptied before the panel exists;
  // otherwise handlers or records of an earlier test would be counted here.
  void SetUp() override {
    test::EngineTest::SetUp();
    QRVRelay::Reset();
    Mission::missionInfoList.clear();
    for (const char* name : {"default_blocker", "multi_blocker_1", "block_red", "block_blue", "sinker_2",
                             "caramel", "icon_goal_l2", "icon_goal_x2", "movingmole_field", "wire_cage",
                             "icon_goal_tb", "icon_goal_mhat"}) {
      rt::SpriteFrame frame;
      frame.name = name;
      frame.pixelSize = {100, 100};
      rt::Sprites::Add(frame);
    }
    rt::Object* root = rt::Object::Create("MissionPanel");
    panel_ = root->Add<Mission>();
    // The child names are part of the contract: the checks look the children up as "Icon",
    // "Icon/Fonduechoco", "Count" and "CompleteIcon", so renaming one here breaks them.
    for (int i = 0; i < Mission::MAX_COUNT; ++i) {
      rt::Object* slot = rt::Object::Create("Target" + std::to_string(i), root);
      rt::Object* icon = rt::Object::Create("Icon", slot);
      icon->Add<rt::SpriteRenderer>();
      rt::Object::Create("Fonduechoco", icon);
      rt::Object::Create("Count", slot)->Add<rt::Label>();
      rt::Object::Create("CompleteIcon", slot);
      panel_->multiTargets.emplace_back(slot);
    }
  }
  void TearDown() override {
    QRVRelay::Reset();
    rt::Sprites::Clear();
    test::EngineTest::TearDown();
  }

  // The index must be below the current size of multiTargets, which some tests shrink.
  rt::Object& Slot(int i) const { return *panel_->multiTargets[static_cast<size_t>(i)]; }
  std::string CountText(int i) const { return Slot(i).Find("Count")->Get<rt::Label>()->Text(); }
  // Reads the child's own flag, so the answer does not depend on whether the slot itself is
  // active.
  bool Shown(int i, const char* child) const { return Slot(i).Find(child)->ActiveSelf(); }

  Mission* panel_ = nullptr;
};

}  // namespace

TEST(MissionHelper, SpriteNamesOfTheGoalKinds) {
  EXPECT_EQ(MissionHelper::GetBlockerSpriteName(BLOCKER_TYPE::MULTI_BLOCKER_1), "multi_blocker_1");
  EXPECT_EQ(MissionHelper::GetSinkerSpriteName(SINKER_TYPE::SINKER_3), "sinker_3");
  EXPECT_EQ(MissionHelper::GetNormalBlockSpriteName(5), "block_orange");
  // Colour names reach one index further than block sprites: 6 is "skyblue" here, while
  // GetNormalBlockSpriteName treats 6 as an error.
  EXPECT_EQ(MissionHelper::GetStringColor(6), "skyblue");
  EXPECT_EQ(MissionHelper::GetBossSpriteName(BOSS_TYPE::BOSS3), "mover_murlo01");

  HorizontalPiece horizontal;
  VerticalPiece vertical;
  struct Case {
    SJ_COMBINE_TYPE type;
    const PieceDefinition* pd;
    int color;
    const char* sprite;
  };
  // Colour -1 asks for the generic goal icon, and an index from 0 up picks the sprite of that
  // colour. A coloured line also needs the piece definition, because its direction chooses between
  // the "h_" and "v_" names: horizontal with colour 3 gives "h_blue".
  for (const Case& c : {Case{SJ_COMBINE_TYPE::LINE, nullptr, -1, "icon_goal_l"},
                        Case{SJ_COMBINE_TYPE::LINE, &horizontal, 3, "h_blue"},
                        Case{SJ_COMBINE_TYPE::LINE, &vertical, 0, "v_red"},
                        Case{SJ_COMBINE_TYPE::BOMB, nullptr, -1, "icon_goal_dia"},
                        Case{SJ_COMBINE_TYPE::BOMB, nullptr, 4, "bomb_purple"},
                        Case{SJ_COMBINE_TYPE::X, nullptr, 1, "x_yellow"},
                        Case{SJ_COMBINE_TYPE::RAINBOW, nullptr, -1, "block_rainbow"},
                        Case{SJ_COMBINE_TYPE::XX, nullptr, -1, "icon_goal_x2"}})
    EXPECT_EQ(MissionHelper::GetBoosterSpriteName(c.type, c.pd, c.color), c.sprite) << Name(c.type);
}

TEST(MissionHelper, KindsWithoutASpriteAssertAndAnswerEmpty) {
  // Must exist before the lookups run, since it collects the errors they raise for the checks at
  // the end.
  test::ExpectErrors errors;
  EXPECT_EQ(MissionHelper::GetBlockerSpriteName(BLOCKER_TYPE::CHANGER_TO_NORMALBLOCK), "");
  EXPECT_EQ(MissionHelper::GetNormalBlockSpriteName(6), "");
  EXPECT_EQ(MissionHelper::GetStringColor(-1), "");
  EXPECT_EQ(MissionHelper::GetBoosterSpriteName(SJ_COMBINE_TYPE::MAX_COUNT, nullptr, -1), "");
  EXPECT_EQ(MissionHelper::GetBossSpriteName(BOSS_TYPE::BOSSWITCH), "");
  EXPECT_TRUE(errors.Saw("MissionHelper.GetBlockerSpriteName_:_BLOCKER_TYPE_is_CHANGER_TO_NORMALBLOCK"));
  // This message belongs to GetNormalBlockSpriteName(6) above; its text carries a different method
  // name, and the check matches the text as raised.
  EXPECT_TRUE(errors.Saw("MissionHelper.GetJewelSpriteName_:_index_is_6"));
  EXPECT_TRUE(errors.Saw("MissionHelper.GetBossSpriteName_:_BOSS_TYPE_is_BOSSWITCH"));
}

TEST(MissionInfo, AColourGoalKnowsItsColour) {
  EXPECT_EQ(MissionInfo(MISSION_TYPE::BLOCK_RED, true).normalBlockIndex, 0);
  EXPECT_EQ(MissionInfo(MISSION_TYPE::BLOCK_YELLOW, true).normalBlockIndex, 1);
  EXPECT_EQ(MissionInfo(MISSION_TYPE::BLOCK_BLUE, true).normalBlockIndex, 3);
  EXPECT_EQ(MissionInfo(MISSION_TYPE::BLOCK_ORANGE, true).normalBlockIndex, 5);
  // The flag, not the kind, decides whether an index is set: a cage built with true gets 0, the
  // same value as red, and a colour built with false gets -1.
  EXPECT_EQ(MissionInfo(MISSION_TYPE::CAGE, true).normalBlockIndex, 0);
  EXPECT_EQ(MissionInfo(MISSION_TYPE::BLOCK_BLUE, false).normalBlockIndex, -1);
}

TEST_F(GoalPanel, SlotsAreLaidOutInARowAndTheRestHidden) {
  struct Case {
    int count;
    std::vector<float> xs;
  };
  // The row is centred on x = 0, so slot i stands at (i - (count - 1) / 2) * 1.2. With four slots,
  // slot 0 is at -1.5 * 1.2 = -1.8; with three, the middle one is at 0.
  for (const Case& c : {Case{1, {0.0f}}, Case{2, {-0.6f, 0.6f}}, Case{3, {-1.2f, 0.0f, 1.2f}},
                        Case{4, {-1.8f, -0.6f, 0.6f, 1.8f}}}) {
    MissionHelper::SetMissionPosition(panel_->multiTargets, c.count, 1.2f);
    for (int i = 0; i < Mission::MAX_COUNT; ++i) {
      EXPECT_EQ(Slot(i).ActiveSelf(), i < c.count) << c.count << " slots, slot " << i;
      if (i < c.count) EXPECT_NEAR(Slot(i).LocalPosition().x, c.xs[static_cast<size_t>(i)], 1e-5f);
    }
  }
}

TEST_F(GoalPanel, ASlotShowsItsGoalAndCountsDownToItsCheckMark) {
  // The index of the next free slot: SetTargetInfo fills that slot and advances it, so two goals
  // leave it at 2.
  int32_t n = 0;
  // After the slot key and the sprite name come the count to reach, the icon's scale and whether
  // the chocolate coating shows.
  panel_->SetTargetInfo(n, "DEFAULT_BLOCKER", "default_blocker", 5, 0.7f, false);
  panel_->SetTargetInfo(n, "SINKER_2", "sinker_2", 2, 1.0f, true);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(panel_->targetMode, (std::vector<std::string>{"DEFAULT_BLOCKER", "SINKER_2"}));
  EXPECT_EQ(panel_->GetTargetIcon("DEFAULT_BLOCKER")->Sprite(), "default_blocker");
  EXPECT_NEAR(Slot(0).Find("Icon")->LocalScale().x, 0.7f, 1e-6f);
  EXPECT_EQ(CountText(0), "5");
  EXPECT_FALSE(Slot(0).Find("Icon/Fonduechoco")->ActiveSelf());
  EXPECT_TRUE(Slot(1).Find("Icon/Fonduechoco")->ActiveSelf());
  EXPECT_FALSE(Shown(0, "CompleteIcon"));

  panel_->SetMissionItem("DEFAULT_BLOCKER", 3);
  EXPECT_EQ(CountText(0), "3");
  EXPECT_FALSE(Shown(0, "CompleteIcon"));

  // More than the goal asked for shows as 0 and completes the slot.
  panel_->SetMissionItem("DEFAULT_BLOCKER", -2);
  EXPECT_EQ(CountText(0), "0");
  EXPECT_TRUE(Shown(0, "CompleteIcon"));
  EXPECT_FALSE(Shown(0, "Count"));
  // The second slot still shows its own count, so the updates went by key and not to every slot.
  EXPECT_EQ(CountText(1), "2");
}

TEST_F(GoalPanel, ACountForASlotThePanelLacksChangesNothing) {
  int32_t n = 0;
  panel_->SetTargetInfo(n, "BLOCK_RED", "block_red", 4, 0.7f, false);
  // Zero is the telling value here: if the unknown key fell through to slot 0, that slot would
  // show its check mark.
  panel_->SetMissionItem("BLOCK_BLUE", 0);
  panel_->SetMissionItem("", 0);
  EXPECT_EQ(CountText(0), "4");
  EXPECT_FALSE(Shown(0, "CompleteIcon"));
  EXPECT_FALSE(panel_->IsContainTarget("BLOCK_BLUE"));
  // For a key the panel lacks, the lookups answer -1, null and the zero vector. A zero position
  // alone therefore does not prove that a slot is missing.
  EXPECT_EQ(panel_->GetTargetIndexByMode("BLOCK_BLUE"), -1);
  EXPECT_EQ(panel_->GetTargetObject("BLOCK_BLUE").Get(), nullptr);
  EXPECT_EQ(panel_->GetTargetPosition("BLOCK_BLUE"), glm::vec3(0.0f));
}

TEST_F(GoalPanel, AGoalBeyondTheConfiguredSlotsAssertsAndTouchesNoOtherSlot) {
  // With two slots left, index 2 is the first one without a slot, which is the number the expected
  // message names.
  panel_->multiTargets.resize(2);
  int32_t n = 0;
  panel_->SetTargetInfo(n, "BLOCK_RED", "block_red", 4, 0.7f, false);
  panel_->SetTargetInfo(n, "BLOCK_BLUE", "block_blue", 6, 0.7f, false);
  test::ExpectErrors errors;
  panel_->SetTargetInfo(n, "CAGE", "wire_cage", 9, 1.0f, false);
  EXPECT_TRUE(errors.Saw("Mission.SetTargetInfo_:_no_slot_2"));
  // A refused goal does not advance the index, so it keeps matching the number of slots in use.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(CountText(1), "6");
  EXPECT_FALSE(panel_->IsContainTarget("CAGE"));

  // With no slots at all even the first goal is refused, and the index stays at 0.
  panel_->multiTargets.clear();
  n = 0;
  panel_->SetTargetInfo(n, "CAGE", "wire_cage", 9, 1.0f, false);
  EXPECT_EQ(n, 0);
}

TEST_F(GoalPanel, RapidCountsDoNotStackThePop) {
  int32_t n = 0;
  panel_->SetTargetInfo(n, "BLOCK_RED", "block_red", 9, 0.7f, false);
  // Counts 8, 7, 6 and 5 arrive three frames apart, which gives a pop little time to finish before
  // the next one starts. If each took the enlarged scale as its base, the slot would still be
  // larger than 1 after the second of rest below.
  for (int remain = 8; remain > 4; --remain) {
    panel_->SetMissionItem("BLOCK_RED", remain);
    Step(3);
  }
  Step(kFramesPerSecond);
  EXPECT_NEAR(Slot(0).LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Slot(0).Find("Count")->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(CountText(0), "5");
}

// Building the panel from the running level --------------------------------------------------------

namespace {

// Adds a running level to the panel. A test fills level_ and then calls UpdateMission, which reads
// the goals from it.
class GoalPanelForLevel : public GoalPanel {
 protected:
  void SetUp() override {
    GoalPanel::SetUp();
    gm_ = rt::Object::Create("engine")->Add<GameManager>();
    QRVUtils::GM = gm_;
    // The manager is given the address and the tests edit level_ afterwards, so a changed goal
    // counts from the next UpdateMission on.
    gm_->SetCurrentLevel(&level_);
  }
  void TearDown() override {
    // The global pointer is cleared before the base fixture takes the engine objects down, so it
    // does not outlive the manager.
    QRVUtils::GM = nullptr;
    GoalPanel::TearDown();
  }
  std::vector<MISSION_TYPE> Records() const {
    std::vector<MISSION_TYPE> out;
    for (const MissionInfo& info : Mission::missionInfoList) out.push_back(info.missionType);
    return out;
  }
  // The reference points into the shared list, so use it at once; UpdateMission rebuilds that
  // list.
  const MissionInfo& Record(MISSION_TYPE type) const {
    for (const MissionInfo& info : Mission::missionInfoList)
      if (info.missionType == type) return info;
    ADD_FAILURE() << "no record " << Name(type);
    return Mission::missionInfoList.front();
  }

  GameManager* gm_ = nullptr;
  Data::Level level_;
};

}  // namespace

TEST_F(GoalPanelForLevel, ColourAndSinkerGoalsGetASlotEachInGoalOrder) {
  level_.isClearNormalBlockGame = true;
  level_.numToGet = std::vector<int32_t>{2, 0, 0, 7};  // the last two colours missing: none wanted
  level_.isCollectSinkerGame = true;
  // The position in the list selects the kind: index 1 is SINKER_2, with 3 to collect, and the 0
  // before it asks for nothing.
  level_.sinkers = std::vector<int32_t>{0, 3};
  panel_->UpdateMission();

  EXPECT_EQ(panel_->targetMode, (std::vector<std::string>{"BLOCK_RED", "BLOCK_BLUE", "SINKER_2"}));
  EXPECT_EQ(CountText(1), "7");
  EXPECT_EQ(panel_->GetTargetIcon("SINKER_2")->Sprite(), "sinker_2");
  EXPECT_TRUE(Slot(2).Find("Icon/Fonduechoco")->ActiveSelf());
  EXPECT_FALSE(Slot(0).Find("Icon/Fonduechoco")->ActiveSelf());
  EXPECT_NEAR(Slot(0).LocalPosition().x, -1.2f, 1e-5f);
  EXPECT_NEAR(Slot(2).LocalPosition().x, 1.2f, 1e-5f);
  EXPECT_FALSE(Slot(3).ActiveSelf());
  EXPECT_EQ(Records(), (std::vector<MISSION_TYPE>{MISSION_TYPE::BLOCK_RED, MISSION_TYPE::BLOCK_BLUE,
                                                  MISSION_TYPE::SINKER2}));
  EXPECT_EQ(Record(MISSION_TYPE::BLOCK_BLUE).normalBlockIndex, 3);
  EXPECT_TRUE(Record(MISSION_TYPE::BLOCK_BLUE).isNormalBlock);

  // The slots follow the arrivals of the flying icons, and a met goal marks its record.
  QRVRelay::FireOnCollectJewel(3, 4);
  // The event carries the colour index and the count still to go, not the number collected: 7 blue
  // were asked for, and the 4 is shown as it stands.
  EXPECT_EQ(CountText(1), "4");
  QRVRelay::FireOnCollectTreasureForDisplay(SINKER_TYPE::SINKER_2, 0);
  EXPECT_TRUE(Shown(2, "CompleteIcon"));
  EXPECT_TRUE(Record(MISSION_TYPE::SINKER2).isCleared);
  EXPECT_FALSE(Record(MISSION_TYPE::BLOCK_RED).isCleared);
}

TEST_F(GoalPanelForLevel, BlockerAndSpecialGoalsShowOnlyWhatIsAsked) {
  level_.isClearBlockerGame = true;
  // Index 1 stands for MULTI_BLOCKER_1, with 5 to clear.
  level_.blockers = std::vector<int32_t>{0, 5};
  level_.isCollectBoosterGame = true;
  // Index 1 asks for two line pieces and index 13 for one XX, so the fourteen entries yield two
  // slots.
  level_.specialPieces = std::vector<int32_t>{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  panel_->UpdateMission();

  EXPECT_EQ(panel_->targetMode, (std::vector<std::string>{"MULTI_BLOCKER_1", "BOOSTER_LINES", "BOOSTER_XX"}));
  EXPECT_EQ(panel_->GetTargetIcon("MULTI_BLOCKER_1")->Sprite(), "multi_blocker_1");
  EXPECT_NEAR(Slot(0).Find("Icon")->LocalScale().x, 0.7f, 1e-6f);
  EXPECT_NEAR(Slot(1).Find("Icon")->LocalScale().x, 0.85f, 1e-6f);
  // Only single specials are goals the 2 x 2 piece aims at.
  EXPECT_EQ(Records(), (std::vector<MISSION_TYPE>{MISSION_TYPE::MULTI_BLOCKER}));

  QRVRelay::FireOnCollectBlockerForDisplay(BLOCKER_TYPE::MULTI_BLOCKER_1, 0);
  EXPECT_TRUE(Record(MISSION_TYPE::MULTI_BLOCKER).isCleared);
  QRVRelay::FireOnCollectSpecialJewel(SJ_COMBINE_TYPE::XX, 0);
  EXPECT_TRUE(Shown(2, "CompleteIcon"));

  // A special-piece goal that asks for nothing gets no slot and no handler.
  level_.isClearBlockerGame = false;
  level_.specialPieces = std::vector<int32_t>(14, 0);
  panel_->UpdateMission();
  EXPECT_TRUE(panel_->targetMode.empty());
  // The earlier build had subscribed for the special pieces, so zero listeners also shows that a
  // rebuild drops handlers it no longer needs.
  EXPECT_EQ(QRVRelay::OnCollectSpecialJewel.ListenerCount(), 0u);
}

TEST_F(GoalPanelForLevel, MoreThanFourGoalsShowTheFirstFourLaidOutAsFour) {
  // One goal first, to show that this kind gets a slot on its own before others compete for the
  // four places.
  level_.isClearIncreaserGame = true;
  panel_->UpdateMission();
  ASSERT_EQ(panel_->targetMode.size(), 1u);

  level_.isClearUnderLayerGame = true;
  level_.isClearBlockerGame = true;
  level_.blockers = std::vector<int32_t>{1};
  level_.isClearCageGame = true;
  level_.isClearClimberGame = true;
  level_.climberTargetCount = 3;
  panel_->UpdateMission();

  // The order is the panel's own, not the order in which the level's flags were set: UNDER_LAYER
  // comes before INCREASER. The climber is fifth and drops out.
  EXPECT_EQ(panel_->targetMode,
            (std::vector<std::string>{"UNDER_LAYER", "INCREASER", "DEFAULT_BLOCKER", "CAGE"}));
  // The positions are those of a four-slot row. Laying out for all five goals would start the row
  // at -2.4.
  const std::vector<float> xs{-1.8f, -0.6f, 0.6f, 1.8f};
  for (int i = 0; i < Mission::MAX_COUNT; ++i) {
    EXPECT_TRUE(Slot(i).ActiveSelf()) << i;
    EXPECT_NEAR(Slot(i).LocalPosition().x, xs[static_cast<size_t>(i)], 1e-5f) << i;
  }
  // The fifth goal has no slot, record or handler.
  EXPECT_EQ(QRVRelay::OnChangeRemainPenguinForDisplay.ListenerCount(), 0u);
  EXPECT_EQ(Records().size(), 4u);
}

TEST_F(GoalPanelForLevel, ARebuildOrTheEndOfThePanelLeavesTheHub) {
  level_.isClearMoveBombGame = true;
  level_.isClearRandomChangerGame = true;
  panel_->UpdateMission();
  panel_->UpdateMission();
  // One listener after two builds shows that the second build left the hub before joining again;
  // otherwise each event would be handled twice.
  EXPECT_EQ(QRVRelay::OnChangeRemainTimeBomb.ListenerCount(), 1u);
  QRVRelay::onChangeRemainTimeBomb(2);
  EXPECT_EQ(CountText(0), "2");
  QRVRelay::onChangeRemainMystery(0);
  EXPECT_TRUE(Shown(1, "CompleteIcon"));

  rt::Object::Destroy(&panel_->Obj());
  // The listeners are counted one step after Destroy, so a removal that waits for the next frame
  // has happened by then.
  Step();
  EXPECT_EQ(QRVRelay::OnChangeRemainTimeBomb.ListenerCount(), 0u);
  EXPECT_EQ(QRVRelay::OnChangeRemainMystery.ListenerCount(), 0u);
}

TEST_F(GoalPanelForLevel, TheTimeBombSlotFollowsTheLiveCount) {
  // The total is shared state, so it is cleared before the test and again at its end to keep other
  // tests independent.
  Block::ResetCount();
  // False adds a piece to the total and true takes one away, so the calls here go 1, 2, 1, 0. No
  // event is fired by hand: changing the total updates the slot.
  Block::ChangeTotalCount(PIECETYPE::MOVEBOMB, false);
  Block::ChangeTotalCount(PIECETYPE::MOVEBOMB, false);
  level_.isClearMoveBombGame = true;
  panel_->UpdateMission();
  EXPECT_EQ(CountText(0), "2");
  Block::ChangeTotalCount(PIECETYPE::MOVEBOMB, true);
  EXPECT_EQ(CountText(0), "1");
  Block::ChangeTotalCount(PIECETYPE::MOVEBOMB, true);
  EXPECT_TRUE(Shown(0, "CompleteIcon"));
  Block::ResetCount();
}

// The count goals whose slots follow an event of their own: each slot shows its own event's count,
// and its zero checks the slot and clears the goal's record.
TEST_F(GoalPanelForLevel, EachCountGoalsSlotFollowsItsOwnEvent) {
  // One goal kind: the slot key and icon to expect, how a level asks for it, the event that
  // reports its remaining count, and the record that event clears.
  struct Case {
    const char* slot;
    const char* icon;
    std::function<void(Data::Level&)> askFor;
    std::function<void(int32_t)> raise;
    MISSION_TYPE record;
  };
  const std::vector<Case> cases{
      {"FIXED_MULTI_BLOCKER", "obstacle_snow_01",
       [](Data::Level& lv) { lv.isClearFixedMultiBlocker = true, lv.fixedMultiBlockerTargetCount = 6; },
       QRVRelay::onChangeRemainSnow, MISSION_TYPE::FIXED_MULTI_BLOCKER},
      {"CLIMBER", "icon_goal_marsh",
       [](Data::Level& lv) { lv.isClearClimberGame = true, lv.climberTargetCount = 6; },
       QRVRelay::FireOnChangeRemainPenguinForDisplay, MISSION_TYPE::CLIMBER},
      {"BIG_BURST_BLOCKER", "icon_goal_burstcake", [](Data::Level& lv) { lv.isClearBigBlokcerGame = true; },
       [](int32_t remain) { QRVRelay::OnChangeRemainBurstCake.Raise(remain); },
       MISSION_TYPE::BIG_BURST_BLOCKER},
      {"CHAMELEON", "icon_goal_ch",
       [](Data::Level& lv) { lv.isClearChameleonGame = true, lv.chameleonTargetCount = 6; },
       QRVRelay::FireOnChangeRemainChameleon, MISSION_TYPE::CHAMELEON},
      {"MULTI_COLOR_BLOCKER", "icon_goal_colorpie5",
       [](Data::Level& lv) { lv.isClearMultiColorBlocker = true, lv.multiColorBlockerTargetCount = 6; },
       QRVRelay::FireOnChangeRemainPie, MISSION_TYPE::MULTI_COLOR_BLOCKER},
      {"MOVING_MOLE", "movingmole_closemouth",
       [](Data::Level& lv) { lv.isMovingMoleGame = true, lv.movingMoleTargetCount = 6; },
       QRVRelay::onChangeRemainCocoaMarshmallow, MISSION_TYPE::MOVING_MOLE},
  };
  // These icons are not among the frames the fixture registers, so they are added before a panel
  // is built with them.
  for (const Case& c : cases) {
    rt::SpriteFrame frame;
    frame.name = c.icon;
    frame.pixelSize = {100, 100};
    rt::Sprites::Add(frame);
  }
  // These two settings live on the manager rather than in the level data, so askFor cannot supply
  // them.
  gm_->colorIndices = {0, 1, 2, 3, 4};
  gm_->isBurstCakeLevel = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    Data::Level level;
    c.askFor(level);
    gm_->SetCurrentLevel(&level);
    panel_->UpdateMission();
    // Exactly one slot may remain from the rebuild, since the checks below read slot 0.
    ASSERT_EQ(panel_->targetMode, (std::vector<std::string>{c.slot}));
    EXPECT_EQ(panel_->GetTargetIcon(c.slot)->Sprite(), c.icon);

    // Three differs from the target of 6 that most cases set, so the text must come from the
    // event; it also shows that a count above zero leaves the record open.
    c.raise(3);
    EXPECT_EQ(CountText(0), "3");
    EXPECT_FALSE(Record(c.record).isCleared);
    c.raise(0);
    EXPECT_TRUE(Shown(0, "CompleteIcon"));
    EXPECT_TRUE(Record(c.record).isCleared);
    // The local level dies at the end of this pass, so the manager is pointed back at the member,
    // which lives as long as the fixture.
    gm_->SetCurrentLevel(&level_);
  }
}

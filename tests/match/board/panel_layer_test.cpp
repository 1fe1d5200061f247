// The panel layer and its pooled views on loose cells: lives clamped to the skins, hits that take
// a life and rebuild the view, the view table, and views that leave the hub and give back what
// they hold however they go.
#include <gtest/gtest.h>

#include <string>

#include "app/pool/kx_pool.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/panel.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_records.h"
#include "match/elements/element_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/expect_errors.h"
#include "view_fixture.h"

namespace {

using test::ViewTest;

class PanelLayer : public ViewTest {};

TEST_F(PanelLayer, ASkinnedKindsLifeAlwaysNamesOneOfItsImages) {
  auto* frost = Kind<FrostPanel>();
  auto* basic = Kind<BasicPanel>();
  auto* well = Kind<WellPanel>();
  struct Case {
    PanelDefinition* kind;
    int given, stored;
  };
  test::ExpectErrors errors;  // the well has no skin at all, which its view reports
  // Frost has images for lives 0 and 1, so 5 is stored as 1 and -1 as 0. The basic kind keeps its
  // -1, and the well, without a skin, turns 3 into 0.
  for (Case c :
       {Case{frost, 5, 1}, Case{frost, -1, 0}, Case{frost, 1, 1}, Case{basic, -1, -1}, Case{well, 3, 0}}) {
    Board& bd = Cell();
    bd.ResetPanel(c.kind, c.given, nullptr, -1);
    EXPECT_EQ(bd.Panel()->Durability(), c.stored) << c.kind->ClassName() << " " << c.given;
  }
  // The last cell made belongs to the last case, so the well has to stay at the end of the list.
  EXPECT_FALSE(cells_.back()->Panel()->GO()) << "a well shows nothing";
}

TEST_F(PanelLayer, LayersAreDrawnBehindOrInFront) {
  Board& basic = Cell(0, 0);
  basic.ResetPanel(Kind<BasicPanel>(), 0, nullptr, -1);
  // A basic panel has no view of its own, yet the cell still gets its floor tile in the DEFAULT
  // slot.
  EXPECT_FALSE(basic.Panel()->GO());
  EXPECT_TRUE((*basic.Panel())[BoardPanel::TYPE::DEFAULT]);

  Board& lock = Cell(1, 0);
  lock.ResetPanel(Kind<LockedPanel>(), 0, nullptr, -1);
  // GO() answers the kind's own view, so comparing it with a slot tells on which side of the piece
  // the layer is drawn: the lock in FRONT, the snow in BACK.
  EXPECT_EQ(lock.Panel()->GO(), (*lock.Panel())[BoardPanel::TYPE::FRONT]);
  Board& snow = Cell(2, 0);
  snow.ResetPanel(Kind<SnowPanel>(), 0, nullptr, -1);
  EXPECT_EQ(snow.Panel()->GO(), (*snow.Panel())[BoardPanel::TYPE::BACK]);
}

TEST_F(PanelLayer, AHitTakesALifeAndRebuildsTheView) {
  Board& bd = Cell();
  bd.ResetPanel(Kind<SnowPanel>(), 1, nullptr, -1);
  // The view is looked up on each call because a hit replaces it; one kept from before the hit
  // would be the old view.
  auto sprite = [&] { return bd.Panel()->GO()->Get<Panel>()->panelImage->Sprite(); };
  // The image number is the life plus one: life 1 shows image 2, and after one hit life 0 shows
  // image 1.
  EXPECT_EQ(sprite(), "fixed_multi_blocker_2");
  std::vector<bool> taken;
  auto hit = [&] { bd.Panel()->Destroy(true, false, -1, [&](bool t) { taken.push_back(t); }); };
  hit();
  EXPECT_EQ(bd.Panel()->Durability(), 0);
  EXPECT_EQ(sprite(), "fixed_multi_blocker_1");
  // The replaced views need a step to get back to the pool before the lent ones are counted.
  Step(1);
  EXPECT_EQ(Lent("Panel"), 2u) << "the snow view and the default tile; the old ones are back";
  hit();
  // Life 0 is still a life. The hit that takes it leaves -1, and the cell falls back to the basic
  // panel.
  EXPECT_EQ(bd.Panel()->Durability(), -1);
  EXPECT_FALSE(bd.Panel()->GO()) << "the cell turns into the engine's basic panel";
  EXPECT_EQ(taken, (std::vector<bool>{true, true}));
}

TEST_F(PanelLayer, AKindNotDestroyableTakesNoHit) {
  Board& bd = Cell();
  bd.ResetPanel(Kind<BasicPanel>(), 0, nullptr, -1);
  std::vector<bool> taken;
  // A refused hit still runs its callback, with false, so a caller that waits for it can go on.
  EXPECT_EQ(bd.Panel()->Destroy(true, false, -1, [&](bool t) { taken.push_back(t); }), 0);
  EXPECT_EQ(taken, std::vector<bool>{false});
}

// Drives Panel views lent straight from the pool, so that Init can be checked without a kind or
// ResetPanel in between.
class PanelView : public ViewTest {
 protected:
  Panel& Lend() { return *KXPool::GetItem("Panel")->Get<Panel>(); }
  static std::string Sprite(Panel& p) { return p.panelImage->Sprite(); }
};

TEST_F(PanelView, DrawsEachTypeByLifeAndColour) {
  struct Case {
    PANELTYPE type;
    int life, color;
    const char* sprite;
  };
  // Layered types are numbered by life plus one, so life 1 draws covered_blocker_2 and life 5
  // fixed_multi_blocker_6. Coloured types end in a colour word instead: 3 is blue and 4 is purple.
  for (Case c :
       {Case{PANELTYPE::COVERED_BLOCKER, 1, -1, "covered_blocker_2"}, Case{PANELTYPE::CAGE, 0, -1, "cage_1"},
        Case{PANELTYPE::FIXED_MULTI_BLOCKER, 5, -1, "fixed_multi_blocker_6"},
        Case{PANELTYPE::COLOR_MATCH_BLOCKER, 0, 3, "color_match_blocker_blue"},
        Case{PANELTYPE::UPPER_SAME_COLOR_BLOCK_ABSORB_N_CHANGER, 0, 4, "absorber_purple"},
        Case{PANELTYPE::SINKER_N_BLOCKER_CREATOR, 0, -1, "sinker_n_blocker_creator"},
        Case{PANELTYPE::BASIC_PANEL, 0, -1, "null_panel"}}) {
    Panel& p = Lend();
    p.Init(c.type, c.life, c.color, nullptr);
    EXPECT_EQ(Sprite(p), c.sprite);
    EXPECT_EQ(p.Obj().Name(), Name(c.type));
  }
}

TEST_F(PanelView, ACakeQuarterLosesOneUpperLayerPerLife) {
  for (int life : {0, 1, 2}) {
    Panel& p = Lend();
    p.Init(PANELTYPE::BIG_BLOCKER_A, life, -1, nullptr);
    // Life 2 shows both upper layers, life 1 just piece B and life 0 neither. The images are
    // numbered from the top, so piece A, lost first, is image 1 and piece B is image 2.
    EXPECT_EQ(p.bigBlockerPieceA->Obj().ActiveSelf(), life == 2) << life;
    EXPECT_EQ(p.bigBlockerPieceB->Obj().ActiveSelf(), life >= 1) << life;
    if (life >= 1) EXPECT_EQ(p.bigBlockerPieceB->Sprite(), "big_blocker_a_2");
    if (life == 2) EXPECT_EQ(p.bigBlockerPieceA->Sprite(), "big_blocker_a_1");
  }
}

TEST_F(PanelView, ASwitchShowsItsGroupAndABadGroupShowsTheFirst) {
  auto group3 = std::make_shared<SwitchPanel::Info>();
  // Groups do not follow the colour indices of the pieces: group 3 is green, where colour 3 is
  // blue.
  group3->GroupIndex = 3;
  Panel& good = Lend();
  good.Init(PANELTYPE::POSITION_SWITCHER, 0, -1, group3);
  EXPECT_EQ(Sprite(good), "position_switcher_green");
  EXPECT_EQ(good.factoryCenter->Sprite(), "position_switcher_green_2");

  auto group9 = std::make_shared<SwitchPanel::Info>();
  group9->GroupIndex = 9;
  // The two bad inputs are a group that has no colour and no info at all. Both have to report an
  // error and still draw the red switch.
  for (const CellInfoPtr& bad : {CellInfoPtr(group9), CellInfoPtr()}) {
    // Made anew on each pass, so that each bad input has to report an error of its own.
    test::ExpectErrors errors;
    Panel& p = Lend();
    p.Init(PANELTYPE::POSITION_SWITCHER, 0, -1, bad);
    EXPECT_EQ(Sprite(p), "position_switcher_red");
    EXPECT_FALSE(errors.Errors().empty());
  }
}

TEST_F(PanelView, AColourOutsideTheSixIsReportedAndShowsTheFirst) {
  test::ExpectErrors errors;
  Panel& p = Lend();
  p.Init(PANELTYPE::COLOR_MATCH_BLOCKER, 0, 9, nullptr);
  // The six colours are 0 to 5. A panel given 9 falls back to the first, red, whereas a coloured
  // piece given 9 is clamped to the last, orange.
  EXPECT_EQ(Sprite(p), "color_match_blocker_red");
  EXPECT_FALSE(errors.Errors().empty());
}

TEST_F(PanelView, ColourCodeSevenDrawsTheLevelsOwnColour) {
  auto* gm = rt::Object::Create("engine")->Add<GameManager>();
  QRVUtils::GM = gm;
  // Code seven is index 6 when counted from zero, one past the real colours. It stands for
  // levelColorIndex, so both views below must come out in colour 4, purple.
  gm->levelColorIndex = 4;
  Panel& icing = Lend();
  icing.Init(PANELTYPE::COLOR_MATCH_BLOCKER, 0, 6, nullptr);
  Panel& cutter = Lend();
  cutter.Init(PANELTYPE::UPPER_SAME_COLOR_BLOCK_ABSORB_N_CHANGER, 0, 6, nullptr);
  // Both views have drawn by now, so the shared pointer can be cleared and does not outlive this
  // test.
  QRVUtils::GM = nullptr;
  EXPECT_EQ(Sprite(icing), "color_match_blocker_purple");
  EXPECT_EQ(Sprite(cutter), "absorber_purple");
}

TEST_F(PanelView, DefaultTilesAlternateTheirTint) {
  Panel& even = Lend();
  even.Init(PANELTYPE::DEFAULT_PANEL, 0, -1, nullptr);
  even.UpdateDefaultPanel({0, 0}, QRV_DIRECTION::DOWN);
  Panel& odd = Lend();
  odd.Init(PANELTYPE::DEFAULT_PANEL, 0, -1, nullptr);
  odd.UpdateDefaultPanel({1, 0}, QRV_DIRECTION::UP);
  EXPECT_NEAR(even.panelImage->GetColor().g, 90 / 255.0f, 1e-6);
  EXPECT_NEAR(odd.panelImage->GetColor().g, 75 / 255.0f, 1e-6);
  // The arrow picture points up when unturned, so a cell that falls down turns it by 180 and one
  // that falls up leaves it at 0.
  EXPECT_FLOAT_EQ(even.directionImage->Obj().LocalEuler().z, 180.0f);
  EXPECT_FLOAT_EQ(odd.directionImage->Obj().LocalEuler().z, 0.0f);
}

TEST_F(PanelView, ASpreaderViewLeavesTheHubAndGivesBackItsTreeOnceHoweverItGoes) {
  // The hub may have other listeners already, so the checks compare with this count and not with
  // zero.
  const size_t quiet = QRVRelay::OnPlayerMove.ListenerCount();
  // Way 0 gives the plate back to the pool, way 1 destroys it, and way 2 destroys its tree first
  // and then gives the plate back.
  for (int way = 0; way < 3; ++way) {
    Panel& plate = Lend();
    plate.Init(PANELTYPE::BLOCK_SPREADER_AFTER_4_MATCH, 0, -1, nullptr);
    EXPECT_EQ(QRVRelay::OnPlayerMove.ListenerCount(), quiet + 1);
    rt::Object* tree = KXPool::GetItem("BlockSpreader");
    // From here the plate holds the tree and has to give it back when it goes itself.
    plate._4matchSpreader = tree;
    if (way == 2) rt::Object::Destroy(tree);  // the level set-up destroys leftover trees
    if (way == 1)
      rt::Object::Destroy(&plate.Obj());
    else
      KXPool::Abandon(&plate.Obj());
    Step(2);
    EXPECT_EQ(QRVRelay::OnPlayerMove.ListenerCount(), quiet) << way;
    // In way 2 the tree is gone before the plate lets go of it, and the count of lent trees must
    // still end at 0.
    EXPECT_EQ(Lent("BlockSpreader"), 0u) << way;
  }
}

TEST_F(PanelView, TheSpreaderTakesOneHitAMove) {
  Panel& plate = Lend();
  plate.Init(PANELTYPE::BLOCK_SPREADER_AFTER_4_MATCH, 0, -1, nullptr);
  rt::Object* tree = KXPool::GetItem("BlockSpreader");
  plate._4matchSpreader = tree;
  tree->Get<LavaCake>()->SetDurability(4);
  Board& bd = Cell();
  BoardPanel bp(&bd);
  int done = 0;
  QRVRelay::FireOnGameReady();
  plate.DestroySpreaderPanel(bp, [&] { ++done; });
  // A second hit in the same move takes no life but still completes: the durability goes from 4 to
  // 3 once, while done reaches 2.
  plate.DestroySpreaderPanel(bp, [&] { ++done; });
  EXPECT_EQ(tree->Get<LavaCake>()->Durability(), 3);
  EXPECT_EQ(done, 2);
  // The player's move lets the plate be hit again, so the next hit takes 3 to 2.
  QRVRelay::FireOnPlayerMove();
  plate.DestroySpreaderPanel(bp, [&] { ++done; });
  EXPECT_EQ(tree->Get<LavaCake>()->Durability(), 2);
}

TEST_F(PanelLayer, PlateAndGlassCreatorTextsAreReadOrRefused) {
  auto& lava = *Kind<LavaCakePlatePanel>();
  auto& fountain = *Kind<PancakeFountainPlatePanel>();
  auto& glass = *Kind<CreatorPieceGlassPanel>();
  // The conversion answers the general info type; the cast proves that it built the one this kind
  // needs.
  auto plate = std::dynamic_pointer_cast<PlateInfo>(lava.ConvertToPanelInfo(R"({"Index": 2})"));
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->Index, 2);
  auto pieces = std::dynamic_pointer_cast<CreatorPieceGlassPanel::Info>(
      glass.ConvertToPanelInfo(R"({"PieceInfo": [0, 10, 6, 3, 5, 1]})"));
  ASSERT_TRUE(pieces);
  EXPECT_EQ(pieces->PieceInfo, (std::vector<int32_t>{0, 10, 6, 3, 5, 1}));

  // Index 2 is read above but 4 is out of range, and a number in quotes is not taken for a number.
  // Empty text, broken JSON and a list are refused as well, each with a null answer and an error.
  for (const char* bad : {"", "{", R"({"Index": 4})", R"({"Index": "0"})", "[]"}) {
    test::ExpectErrors errors;
    EXPECT_FALSE(fountain.ConvertToPanelInfo(bad)) << bad;
    EXPECT_FALSE(errors.Errors().empty()) << bad;
  }
  // Six numbers are read above; two are too few, and a bare 3 is not a list.
  for (const char* bad : {"", R"({"PieceInfo": [0, 10]})", R"({"PieceInfo": 3})"}) {
    test::ExpectErrors errors;
    EXPECT_FALSE(glass.ConvertToPanelInfo(bad)) << bad;
  }
}

}  // namespace

namespace {

TEST_F(PanelLayer, EveryBoardViewTemplateLendsWithItsView) {
  struct Case {
    const char* name;
    bool (*has)(rt::Object&);
  };
  // Each template is paired with the component its users fetch from it, since a template that
  // lends but has lost that component would hand them null.
  for (Case c :
       {Case{"Piece", [](rt::Object& o) { return o.Get<Block>() != nullptr; }},
        Case{"Panel", [](rt::Object& o) { return o.Get<Panel>() != nullptr; }},
        Case{"JamJar", [](rt::Object& o) { return o.Get<JamJar>() != nullptr; }},
        Case{"HiddenBlockCover", [](rt::Object& o) { return o.Get<Land>() != nullptr; }},
        Case{"BlockSpreader", [](rt::Object& o) { return o.Get<LavaCake>() != nullptr; }},
        Case{"PancakeFountain", [](rt::Object& o) { return o.Get<PancakeFountain>() != nullptr; }}}) {
    rt::Object* view = KXPool::GetItem(c.name);
    // An assertion that stops the test, because the next check dereferences the view.
    ASSERT_TRUE(view) << c.name;
    EXPECT_TRUE(c.has(*view)) << c.name;
  }
}

TEST_F(PanelLayer, AJarIsFullInItsColourAndAFountainHandsOutItsPancakesInTurn) {
  Board& bd = Cell();
  bd.ResetPanel(Kind<JamJarPanel>(), 0, nullptr, 2);
  auto* jar = bd.Panel()->GO()->Get<JamJar>();
  ASSERT_TRUE(jar);
  // The jar's durability is not the life passed to ResetPanel: that was 0, and a full jar has 3.
  EXPECT_EQ(jar->Durability(), 3);
  EXPECT_EQ(jar->ColorIndex(), 2);
  EXPECT_EQ(jar->Obj().Name(), "JamJar");

  auto* fountain = KXPool::GetItem("PancakeFountain")->Get<PancakeFountain>();
  fountain->Init();
  rt::Ref<rt::Object> first = fountain->GetPancake();
  // Switching a pancake off marks it as taken, so the next call passes over it.
  first->SetActive(false);
  rt::Ref<rt::Object> second = fountain->GetPancake();
  EXPECT_NE(first, second);
  fountain->ShowPancake(first);
  EXPECT_EQ(fountain->GetPancake(), second) << "a pancake growing back is not handed out";
  Step(30);
  // Grown back, the first pancake is offered again ahead of the second, although the second was
  // free the whole time.
  EXPECT_EQ(fountain->GetPancake(), first);
}

}  // namespace

namespace {

TEST_F(PanelLayer, ABeltRunsOutOfItsCellAndAPictureCoversItsCells) {
  using Side = ConveyorControl::DIRECTION;
  using Image = ConveyorControl::IMAGE_TYPE;
  struct Case {
    Side in, out;
    Image image;
    const char* sprite;
    float angle;
  };
  // Angles are compared as they are stored, so the corner must read 360, and 0 would fail although
  // it looks the same. The belt picture lies on its side when unturned, hence 90 for a belt
  // running from DOWN to UP.
  for (Case c :
       {Case{Side::DOWN, Side::UP, Image::DEFAULT, "conveyor_belt", 90.0f},
        Case{Side::LEFT, Side::UP, Image::DEFAULT, "conveyor_corner", 360.0f},
        // A clockwise plate is drawn by its way in, a counterclockwise one by its way out.
        Case{Side::UP, Side::LEFT, Image::PLATE_CLOCKWISE, "conveyor_plate_cw_up", 0.0f},
        Case{Side::UP, Side::LEFT, Image::PLATE_COUNTERCLOCKWISE, "conveyor_plate_ccw_left", 0.0f}}) {
    auto info = std::make_shared<ConveyorControl::Info>();
    info->In = c.in;
    info->Out = c.out;
    info->ImageType = c.image;
    auto* belt = KXPool::GetItem("Conveyor")->Get<Conveyor>();
    belt->UpdatePanel(info);
    EXPECT_EQ(belt->belt->Sprite(), c.sprite);
    EXPECT_FLOAT_EQ(belt->Obj().LocalEuler().z, c.angle) << c.sprite;
  }

  auto picture = std::make_shared<PuzzleControl::Info>();
  picture->ImageType = PuzzleControl::IMAGE_TYPE::PUZZLE2x3;
  picture->Rotate = 90;
  auto* puzzle = KXPool::GetItem("Puzzle")->Get<Puzzle>();
  puzzle->SetSpriteRenderer(picture);
  puzzle->SetTransform(picture);
  EXPECT_EQ(puzzle->picture->Sprite(), "puzzle_2x3");
  // Turned 90, the picture covers three cells to the right of its anchor and two rows down: it
  // lies on its side over the middle of them.
  const float pitch = QRVUtils::GM ? QRVUtils::GM->Size() : 1.0f;
  EXPECT_FLOAT_EQ(puzzle->picture->Obj().LocalEuler().z, 90.0f);
  // Columns 0, 1 and 2 have their middle at 1, and rows 0 and -1 have theirs at -0.5, since y
  // grows upwards. Both are scaled by the cell size, or by 1 when there is no GameManager.
  EXPECT_FLOAT_EQ(puzzle->picture->Obj().LocalPosition().x, 1.0f * pitch);
  EXPECT_FLOAT_EQ(puzzle->picture->Obj().LocalPosition().y, -0.5f * pitch);
}

}  // namespace

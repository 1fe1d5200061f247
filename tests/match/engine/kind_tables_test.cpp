#include "match/engine/kind_tables.h"

#include <gtest/gtest.h>

#include "match/board/board_panel.h"
#include "match/board/game_piece.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using KindTables = test::EngineTest;

TEST_F(KindTables, DefaultListsFixWhatALevelsCodesMean) {
  const auto& pieces = kind_tables::DefaultPieceKinds();
  const auto& panels = kind_tables::DefaultPanelKinds();
  ASSERT_EQ(pieces.size(), 40u);
  ASSERT_EQ(panels.size(), 58u);
  struct Case {
    size_t index;
    const char* name;
  };
  for (Case c : {Case{0, "NormalPiece"},
                 {6, "TwotwoPiece"},
                 {14, "TimeBombPiece"},
                 {16, "BoosterEffectAbsorberPiece"},
                 {31, "Boss4Piece"},
                 {32, "StonePiece_X"},
                 {39, "LineCakePiece"}})
    EXPECT_EQ(pieces[c.index]->Name(), c.name) << c.index;
  for (Case c : {Case{0, "BasicPanel"},
                 {4, "CreatorPiecePanel"},
                 {11, "CavePanel"},
                 {36, "LockedChestPanel"},
                 {45, "Boss6Panel"},
                 {53, "CreatorMacaroonChestKeyPanel"},
                 {54, "WellPanel"},
                 {57, "PortalB"}})
    EXPECT_EQ(panels[c.index]->Name(), c.name) << c.index;
}

TEST_F(KindTables, KindCodesComeFromTheFirstClassThatMatches) {
  rt::Object* holder = rt::Object::Create("kinds");
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<PenguinPiece>()), PIECETYPE::CLIMBER);
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<JollyfishPiece>()), PIECETYPE::MULTI_BLOCKER_1);
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<BoosterEffectAbsorberPiece>()),
            PIECETYPE::BOOSTER_EFFECT_ABSORBER);
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<XPiece>()), static_cast<PIECETYPE>(13));
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<ToyCarPiece>()), PIECETYPE::NONE);
  EXPECT_EQ(GamePiece::GetPieceType(nullptr), PIECETYPE::NONE);

  // A specific creator is tested before the creator family; the piece creator has no code of its own.
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<CreatorBombPanel>()), PANELTYPE::MOVEBOMB_CREATOR);
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<CreatorPiecePanel>()), PANELTYPE::CREATOR);
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<CreatorMacaroonPanel>()), PANELTYPE::CREATOR);
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<BlockEmptyPanel>()), PANELTYPE::INVISIBLE_PANEL);
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<CookieCutterPanel>()),
            PANELTYPE::UPPER_SAME_COLOR_BLOCK_ABSORB_N_CHANGER);
  EXPECT_EQ(BoardPanel::GetPanelType(nullptr), PANELTYPE::NONE);
}

TEST_F(KindTables, APanelKindWithoutACodeIsLogged) {
  rt::Object* holder = rt::Object::Create("kinds");
  test::ExpectErrors errors;
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<WellPanel>()), PANELTYPE::NONE);
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<LockedChestPanel>()), PANELTYPE::NONE);
  EXPECT_TRUE(errors.Saw("Unregistered panel type. :: WellPanel"));
  EXPECT_TRUE(errors.Saw("Unregistered panel type. :: LockedChestPanel"));
}

TEST_F(KindTables, PanelKindsAnswerTheirCapabilityRow) {
  rt::Object* holder = rt::Object::Create("kinds");
  // Solid, fallable, fillable, matchable, stealable, switchable, destroyable, splash, piece.
  auto caps = [](const PanelDefinition* k) {
    const PanelCaps& c = k->Caps();
    std::string out;
    for (bool f : {c.solid, c.fallable, c.fillable, c.matchable, c.stealable, c.switchable, c.destroyable,
                   c.splashHitable, c.destroyablePiece})
      out += f ? '1' : '0';
    return out;
  };
  EXPECT_EQ(caps(holder->Add<BasicPanel>()), "011111001");
  EXPECT_EQ(caps(holder->Add<EmptyPanel>()), "100000000");
  EXPECT_EQ(caps(holder->Add<CreatorSpiralPanel>()), "000010000");
  EXPECT_EQ(caps(holder->Add<CreatorPieceGlassPanel>()), "001100001");
  EXPECT_EQ(caps(holder->Add<FrostPanel>()), "101000110");
  EXPECT_EQ(caps(holder->Add<LockedPanel>()), "011110100");
  EXPECT_EQ(caps(holder->Add<CagePanel>()), "101100100");
  EXPECT_EQ(caps(holder->Add<StarFruitTreePanel>()), "100000100");
  EXPECT_EQ(caps(holder->Add<WellPanel>()), "100000110");
  EXPECT_EQ(caps(holder->Add<LavaCakePlatePanel>()), "100000010");
}

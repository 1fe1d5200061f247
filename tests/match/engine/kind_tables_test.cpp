/*
 * Pins the tables that tie level codes, kind classes and type codes together. The first test
 * checks that a code, used as an index into the default lists, reaches the expected class, so the
 * order of those lists is part of the level format. The next two go the other way, from a kind to
 * its PIECETYPE or PANELTYPE, where the order of the class tests decides the answer and a panel
 * without a code is logged. The last reads each panel kind's capability flags as a string of
 * digits.
 */
#include "match/engine/kind_tables.h"

#include <gtest/gtest.h>

#include "data/level_codes.h"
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
  // Every name of the level codes stands at its kind class's place in the engine's tables.
  namespace piece = Data::piece_code;
  namespace panel = Data::panel_code;
  const auto& pieces = kind_tables::DefaultPieceKinds();
  const auto& panels = kind_tables::DefaultPanelKinds();
  // These are assertions rather than expectations because the loops below index the lists by code;
  // a shorter list would be read past its end.
  ASSERT_EQ(pieces.size(), static_cast<size_t>(piece::kCount));
  ASSERT_EQ(panels.size(), static_cast<size_t>(panel::kCount));
  struct Case {
    int code;
    const char* name;
  };
  // Some codes and classes differ in name, such as kHero for PenguinPiece and kMarshmallow for
  // CocoaMarshmallowPiece, so the pairing has to be written out. The places matter outside levels
  // too: the DrawnBoard fixture takes PenguinPiece from place 19 of the engine's piece table, and
  // inserting a kind ahead of it would shift that.
  const Case pieceCases[] = {
      {piece::kNormal, "NormalPiece"},
      {piece::kHorizontal, "HorizontalPiece"},
      {piece::kVertical, "VerticalPiece"},
      {piece::kBomb, "BombPiece"},
      {piece::kSpecialFive, "SpecialFive"},
      {piece::kX, "XPiece"},
      {piece::kTwotwo, "TwotwoPiece"},
      {piece::kMarshmallow, "CocoaMarshmallowPiece"},
      {piece::kIcePop, "IcePopPiece"},
      {piece::kIcecreamCone, "IcecreamConePiece"},
      {piece::kCollectPenguin, "CollectPenguinPiece"},
      {piece::kCollect04, "Collect04Piece"},
      {piece::kCollect05, "Collect05Piece"},
      {piece::kToyCar, "ToyCarPiece"},
      {piece::kTimeBomb, "TimeBombPiece"},
      {piece::kSpiralSnow, "SpiralSnowPiece"},
      {piece::kBoosterEffectAbsorber, "BoosterEffectAbsorberPiece"},
      {piece::kBlueberryPudding, "BlueberryPuddingPiece"},
      {piece::kRaspberryMacaroon, "RaspberryMacaroonPiece"},
      {piece::kHero, "PenguinPiece"},
      {piece::kMystery, "MysteryPiece"},
      {piece::kChameleon, "ChameleonPiece"},
      {piece::kYetiBall, "YetiBallPiece"},
      {piece::kGhost, "GhostPiece"},
      {piece::kFrog, "FrogPiece"},
      {piece::kFairy, "FairyPiece"},
      {piece::kJollyfish, "JollyfishPiece"},
      {piece::kJollyfish2, "Jollyfish2Piece"},
      {piece::kChocolateCaramel, "ChocolateCaramelPiece"},
      {piece::kSugarCookie, "SugarCookiePiece"},
      {piece::kGlazed, "GlazedPiece"},
      {piece::kBoss, "Boss4Piece"},
      {piece::kStoneX, "StonePiece_X"},
      {piece::kChestKey, "ChestKeyPiece"},
      {piece::kGold, "GoldPiece"},
      {piece::kRainbowX, "RainbowXPiece"},
      {piece::kRainbowBomb, "RainbowBombPiece"},
      {piece::kGravityUp, "GravityUpPiece"},
      {piece::kPaw, "PawPiece"},
      {piece::kLineCake, "LineCakePiece"},
  };
  // CreatorPieceGlassPanel carries the Creator prefix but must not count as a creator, which is
  // why the loop at the end of this test names it as an exception. That loop checks both
  // directions: a creator that IsCreator misses fails, and so does another panel that it wrongly
  // accepts.
  const Case panelCases[] = {
      {panel::kBasic, "BasicPanel"},
      {panel::kHole, "EmptyPanel"},
      {panel::kInvisible, "InvisibleObstructionPanel"},
      {panel::kCreator, "CreatorPanel"},
      {panel::kCreatorPiece, "CreatorPiecePanel"},
      {panel::kFrost, "FrostPanel"},
      {panel::kSnow, "SnowPanel"},
      {panel::kCaramel, "CaramelPanel"},
      {panel::kLock, "LockedPanel"},
      {panel::kCage, "CagePanel"},
      {panel::kFactory, "FactoryPanel"},
      {panel::kCave, "CavePanel"},
      {panel::kBombCreator, "CreatorBombPanel"},
      {panel::kSpiralCreator, "CreatorSpiralPanel"},
      {panel::kIcecreamCreator, "CreatorIcecreamPanel"},
      {panel::kSpiralBombCreator, "CreatorSpiralBombPanel"},
      {panel::kIcecreamBombCreator, "CreatorIcecreamBombPanel"},
      {panel::kIcecreamSpiralCreator, "CreatorIcecreamSpiralPanel"},
      {panel::kCakeA, "CakePanelA"},
      {panel::kCakeD, "CakePanelD"},
      {panel::kBurstCakeA, "BurstCakePanelA"},
      {panel::kBurstCakeD, "BurstCakePanelD"},
      {panel::kIcing, "ColorIcingPanel"},
      {panel::kChanger, "ColorChangerPanel"},
      {panel::kPie5, "ColorPie5"},
      {panel::kPie6, "ColorPie6"},
      {panel::kLavaPlate, "LavaCakePlatePanel"},
      {panel::kSwitch, "SwitchPanel"},
      {panel::kGlass, "CreatorPieceGlassPanel"},
      {panel::kFountain, "PancakeFountainPlatePanel"},
      {panel::kGlazer, "GlazerPanel"},
      {panel::kJar, "JamJarPanel"},
      {panel::kLockedChest, "LockedChestPanel"},
      {panel::kStarFruitTree, "StarFruitTreePanel"},
      {panel::kLand, "LandPanel"},
      {panel::kBossWitch, "BossWitchPanel"},
      {panel::kBoss1, "Boss1Panel"},
      {panel::kBoss2, "Boss2Panel"},
      {panel::kBoss3, "Boss3Panel"},
      {panel::kBoss4, "Boss4Panel"},
      {panel::kBoss5, "Boss5Panel"},
      {panel::kBoss6, "Boss6Panel"},
      {panel::kChestKeyCreator, "CreatorChestKeyPanel"},
      {panel::kIcecreamChestKeyCreator, "CreatorIcecreamChestKeyPanel"},
      {panel::kSpiralChestKeyCreator, "CreatorSpiralChestKeyPanel"},
      {panel::kBombChestKeyCreator, "CreatorBombChestKeyPanel"},
      {panel::kMacaroonCreator, "CreatorMacaroonPanel"},
      {panel::kMacaroonIcecreamCreator, "CreatorMacaroonIcecreamPanel"},
      {panel::kMacaroonBombCreator, "CreatorMacaroonBombPanel"},
      {panel::kMacaroonChestKeyCreator, "CreatorMacaroonChestKeyPanel"},
      {panel::kWell, "WellPanel"},
      {panel::kCutter, "CookieCutterPanel"},
      {panel::kPortalA, "PortalA"},
      {panel::kPortalB, "PortalB"},
  };
  // The code is printed on failure because a kind inserted in the middle of the list makes a whole
  // run of later codes fail, and the lowest one shows where the shift begins.
  for (const Case& c : pieceCases) EXPECT_EQ(pieces[static_cast<size_t>(c.code)]->Name(), c.name) << c.code;
  for (const Case& c : panelCases) EXPECT_EQ(panels[static_cast<size_t>(c.code)]->Name(), c.name) << c.code;
  // The creators are the panels that feed the cell below them.
  for (size_t code = 0; code < panels.size(); ++code)
    EXPECT_EQ(panel::IsCreator(static_cast<int>(code)),
              std::string_view(panels[code]->Name()).starts_with("Creator") &&
                  panels[code]->Name() != "CreatorPieceGlassPanel")
        << panels[code]->Name();
}

TEST_F(KindTables, KindCodesComeFromTheFirstClassThatMatches) {
  // One object holds all the kinds in this test. The lookup goes by the component passed in, so
  // PenguinPiece being added first does not affect the answers for the later ones.
  rt::Object* holder = rt::Object::Create("kinds");
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<PenguinPiece>()), PIECETYPE::CLIMBER);
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<JollyfishPiece>()), PIECETYPE::MULTI_BLOCKER_1);
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<BoosterEffectAbsorberPiece>()),
            PIECETYPE::BOOSTER_EFFECT_ABSORBER);
  // Compared by number, so this also fixes the numeric value of the code and not only which
  // enumerator is chosen.
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<XPiece>()), static_cast<PIECETYPE>(13));
  // NONE serves both for a piece kind that has no code and for a null pointer, so a caller cannot
  // tell the two apart from the result.
  EXPECT_EQ(GamePiece::GetPieceType(holder->Add<ToyCarPiece>()), PIECETYPE::NONE);
  EXPECT_EQ(GamePiece::GetPieceType(nullptr), PIECETYPE::NONE);

  // A specific creator is tested before the creator family; the piece creator has no code of its own.
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<CreatorBombPanel>()), PANELTYPE::MOVEBOMB_CREATOR);
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<CreatorPiecePanel>()), PANELTYPE::CREATOR);
  // No more specific test matches this class either, so it falls through to the family's CREATOR
  // code. Testing the family first would give CreatorBombPanel the same answer and lose
  // MOVEBOMB_CREATOR.
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<CreatorMacaroonPanel>()), PANELTYPE::CREATOR);
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<BlockEmptyPanel>()), PANELTYPE::INVISIBLE_PANEL);
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<CookieCutterPanel>()),
            PANELTYPE::UPPER_SAME_COLOR_BLOCK_ABSORB_N_CHANGER);
  EXPECT_EQ(BoardPanel::GetPanelType(nullptr), PANELTYPE::NONE);
}

TEST_F(KindTables, APanelKindWithoutACodeIsLogged) {
  rt::Object* holder = rt::Object::Create("kinds");
  // Stands before the lookups so that it is already in place when they log.
  test::ExpectErrors errors;
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<WellPanel>()), PANELTYPE::NONE);
  EXPECT_EQ(BoardPanel::GetPanelType(holder->Add<LockedChestPanel>()), PANELTYPE::NONE);
  // The message ends in the class name, so each of the two lookups is matched to its own error.
  EXPECT_TRUE(errors.Saw("Unregistered panel type. :: WellPanel"));
  EXPECT_TRUE(errors.Saw("Unregistered panel type. :: LockedChestPanel"));
}

TEST_F(KindTables, PanelKindsAnswerTheirCapabilityRow) {
  // DefaultValueSetter is not run on these kinds, so the flags checked here come with the class
  // and do not depend on the default rows.
  rt::Object* holder = rt::Object::Create("kinds");
  // Solid, fallable, fillable, matchable, stealable, switchable, destroyable, splash, piece.
  auto caps = [](const PanelDefinition* k) {
    const PanelCaps& c = k->Caps();
    std::string out;
    // The order of this list fixes the meaning of each digit below. BasicPanel's "011111001" is
    // not solid; it is fallable, fillable, matchable, stealable and switchable; it cannot be
    // destroyed or splashed itself, but the piece on it can be destroyed.
    for (bool f : {c.solid, c.fallable, c.fillable, c.matchable, c.stealable, c.switchable, c.destroyable,
                   c.splashHitable, c.destroyablePiece})
      out += f ? '1' : '0';
    return out;
  };
  EXPECT_EQ(caps(holder->Add<BasicPanel>()), "011111001");
  EXPECT_EQ(caps(holder->Add<EmptyPanel>()), "100000000");
  // Stealable is the only flag set for this creator.
  EXPECT_EQ(caps(holder->Add<CreatorSpiralPanel>()), "000010000");
  EXPECT_EQ(caps(holder->Add<CreatorPieceGlassPanel>()), "001100001");
  // Solid and fillable are separate flags, and FrostPanel sets both, so neither can be worked out
  // from the other.
  EXPECT_EQ(caps(holder->Add<FrostPanel>()), "101000110");
  // Compared with BasicPanel, a locked cell loses switchable and destroyablePiece and gains
  // destroyable: its piece still falls and matches, but it cannot be swapped.
  EXPECT_EQ(caps(holder->Add<LockedPanel>()), "011110100");
  EXPECT_EQ(caps(holder->Add<CagePanel>()), "101100100");
  EXPECT_EQ(caps(holder->Add<StarFruitTreePanel>()), "100000100");
  // WellPanel has capabilities although GetPanelType answers NONE for it, so a missing type code
  // does not mean missing flags.
  EXPECT_EQ(caps(holder->Add<WellPanel>()), "100000110");
  // Splash hits and destruction are independent: this panel takes the splash but is not
  // destroyable, while StarFruitTreePanel above is the reverse.
  EXPECT_EQ(caps(holder->Add<LavaCakePlatePanel>()), "100000010");
}

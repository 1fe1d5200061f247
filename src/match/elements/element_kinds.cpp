/*
 * Registers the piece and panel kinds with the runtime's type descriptions, naming the base of
 * each. The bodies are empty, so no kind lists fields here, unlike the views, whose descriptions
 * name their sprites and parts. Shared bases such as the blocker, creator, cake and boss kinds
 * come before the kinds built on them. Behaviour is defined elsewhere; the one piece of state
 * defined here is a static flag shared by all raspberry macaroons.
 */
#include "match/elements/blocker_pieces.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "runtime/core/describe.h"

// One value for the whole program, not one per piece: creating a new piece does not give it a
// fresh flag.
bool RaspberryMacaroonPiece::DestroyedThisTurn = false;

RT_DESCRIBE(BlockerPiece, PieceDefinition) {}
RT_DESCRIBE(SpiralSnowPiece, BlockerPiece) {}
RT_DESCRIBE(JollyfishPiece, BlockerPiece) {}
RT_DESCRIBE(Jollyfish2Piece, BlockerPiece) {}
RT_DESCRIBE(ChocolateCaramelPiece, BlockerPiece) {}
RT_DESCRIBE(SugarCookiePiece, BlockerPiece) {}
// From here to the boss pieces the kinds derive directly from `PieceDefinition`, so code that
// handles `BlockerPiece` does not cover them.
RT_DESCRIBE(ToyCarPiece, PieceDefinition) {}
RT_DESCRIBE(YetiBallPiece, PieceDefinition) {}
RT_DESCRIBE(RaspberryMacaroonPiece, PieceDefinition) {}
RT_DESCRIBE(TimeBombPiece, PieceDefinition) {}
RT_DESCRIBE(GravityUpPiece, PieceDefinition) {}
RT_DESCRIBE(PawPiece, PieceDefinition) {}
RT_DESCRIBE(PenguinPiece, PieceDefinition) {}
RT_DESCRIBE(ChameleonPiece, PieceDefinition) {}
RT_DESCRIBE(GlazedPiece, PieceDefinition) {}
RT_DESCRIBE(CocoaMarshmallowPiece, PieceDefinition) {}
RT_DESCRIBE(BossPiece, PieceDefinition) {}
RT_DESCRIBE(Boss4Piece, BossPiece) {}

// The conveyor moves a belt only while each of its cells has this panel kind; another kind on a
// single cell holds the whole belt still.
RT_DESCRIBE(BasicPanel, PanelDefinition) {}
RT_DESCRIBE(EmptyPanel, PanelDefinition) {}
RT_DESCRIBE(BlockEmptyPanel, PanelDefinition) {}
RT_DESCRIBE(InvisibleObstructionPanel, PanelDefinition) {}
RT_DESCRIBE(FrostPanel, PanelDefinition) {}
RT_DESCRIBE(SnowPanel, PanelDefinition) {}
RT_DESCRIBE(LockedPanel, PanelDefinition) {}
RT_DESCRIBE(CagePanel, PanelDefinition) {}
RT_DESCRIBE(CaramelPanel, PanelDefinition) {}
RT_DESCRIBE(FactoryPanel, PanelDefinition) {}
RT_DESCRIBE(ColorIcingPanel, PanelDefinition) {}
RT_DESCRIBE(ColorChangerPanel, PanelDefinition) {}
RT_DESCRIBE(SwitchPanel, PanelDefinition) {}
RT_DESCRIBE(GlazerPanel, PanelDefinition) {}
RT_DESCRIBE(JamJarPanel, PanelDefinition) {}
RT_DESCRIBE(CookieCutterPanel, PanelDefinition) {}
RT_DESCRIBE(LandPanel, PanelDefinition) {}
// The two portal kinds are siblings without a common portal base, so code meant for both must name
// both.
RT_DESCRIBE(PortalA, PanelDefinition) {}
RT_DESCRIBE(PortalB, PanelDefinition) {}
// Derives directly from `PanelDefinition`, so a test for `BossPanel` does not include it.
RT_DESCRIBE(BossWitchPanel, PanelDefinition) {}
RT_DESCRIBE(LockedChestPanel, PanelDefinition) {}
RT_DESCRIBE(StarFruitTreePanel, PanelDefinition) {}
RT_DESCRIBE(WellPanel, PanelDefinition) {}

// Its constructor supplies the capability row that the creators below inherit, so a change to that
// row reaches them all.
RT_DESCRIBE(CreatorPanel, PanelDefinition) {}
RT_DESCRIBE(CreatorPiecePanel, CreatorPanel) {}
RT_DESCRIBE(CreatorBombPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorSpiralPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorIcecreamPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorSpiralBombPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorIcecreamBombPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorIcecreamSpiralPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorChestKeyPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorIcecreamChestKeyPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorSpiralChestKeyPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorBombChestKeyPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorMacaroonPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorMacaroonIcecreamPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorMacaroonBombPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorMacaroonChestKeyPanel, CreatorPanel) {}
RT_DESCRIBE(CreatorChameleonPanel, CreatorPanel) {}
// Kept off the `CreatorPanel` base because its cell is in play: it can be filled and matched, and
// its piece destroyed.
RT_DESCRIBE(CreatorPieceGlassPanel, PanelDefinition) {}

RT_DESCRIBE(CakePanel, PanelDefinition) {}
RT_DESCRIBE(CakePanelA, CakePanel) {}
RT_DESCRIBE(CakePanelB, CakePanel) {}
RT_DESCRIBE(CakePanelC, CakePanel) {}
RT_DESCRIBE(CakePanelD, CakePanel) {}
RT_DESCRIBE(BurstCakePanel, PanelDefinition) {}
RT_DESCRIBE(BurstCakePanelA, BurstCakePanel) {}
RT_DESCRIBE(BurstCakePanelB, BurstCakePanel) {}
RT_DESCRIBE(BurstCakePanelC, BurstCakePanel) {}
RT_DESCRIBE(BurstCakePanelD, BurstCakePanel) {}
RT_DESCRIBE(ColorPiePanel, PanelDefinition) {}
RT_DESCRIBE(ColorPie5, ColorPiePanel) {}
RT_DESCRIBE(ColorPie6, ColorPiePanel) {}
RT_DESCRIBE(LavaCakePlatePanel, PanelDefinition) {}
RT_DESCRIBE(PancakeFountainPlatePanel, PanelDefinition) {}

RT_DESCRIBE(BossPanel, PanelDefinition) {}
// The cave counts as a boss panel, so whatever is done for `BossPanel` applies to it as well.
RT_DESCRIBE(CavePanel, BossPanel) {}
RT_DESCRIBE(Boss1Panel, BossPanel) {}
RT_DESCRIBE(Boss2Panel, BossPanel) {}
RT_DESCRIBE(Boss3Panel, BossPanel) {}
RT_DESCRIBE(Boss4Panel, BossPanel) {}
RT_DESCRIBE(Boss5Panel, BossPanel) {}
RT_DESCRIBE(Boss6Panel, BossPanel) {}

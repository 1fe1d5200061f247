/*
 * Answers which code a piece or panel class has and which classes make up the default kind lists.
 * Each table is built on its first use and handed out by const reference, so later calls share one
 * vector. A code lookup takes the kind's run-time type, walks the rows from the top and stops at
 * the first class that the type is or derives from, which makes row order part of the result. The
 * lists and the code tables are separate: a class can stand in a list without a row of its own,
 * and its code then comes from a listed base class or is NONE.
 */
#include "match/engine/kind_tables.h"

#include <optional>
#include <utility>

#include "app/debugger.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/treasure_pieces.h"
#include "runtime/core/describe.h"

namespace kind_tables {

namespace {

// The pack expands from left to right, so the order of the template arguments becomes the index
// order of the vector, with the first argument at index 0. The vector points at the type objects
// and owns none of them.
template <class... T>
std::vector<const rt::ComponentType*> TypesOf() {
  return {&T::StaticType()...};
}

template <class Code>
using CodeRow = std::pair<const rt::ComponentType*, Code>;

template <class T, class Code>
CodeRow<Code> Row(Code code) {
  return {&T::StaticType(), code};
}

// The level model's list names this member X, which its own list macro cannot spell; the value is
// the kind code of the X piece.
constexpr auto kXPieceType = static_cast<PIECETYPE>(13);

// A class that derives from another listed class has to stand above it; below it, the base class's
// row would answer first and the derived code could not be reached.
const std::vector<CodeRow<PIECETYPE>>& PieceCodes() {
  using P = PIECETYPE;
  // Built on the first call rather than at program start, so the StaticType calls do not depend on
  // the start-up order of globals in other source files.
  static const std::vector<CodeRow<P>> rows{
      Row<NormalPiece>(P::NORMAL),
      Row<HorizontalPiece>(P::HORIZONTAL),
      Row<VerticalPiece>(P::VERTICAL),
      Row<BombPiece>(P::BOMB),
      Row<SpecialFive>(P::DESTORY_ALL),
      Row<IcePopPiece>(P::SINKER_1),
      Row<IcecreamConePiece>(P::SINKER_2),
      Row<TimeBombPiece>(P::MOVEBOMB),
      Row<SpiralSnowPiece>(P::DEFAULT_BLOCKER),
      Row<PenguinPiece>(P::CLIMBER),
      Row<MysteryPiece>(P::RANDOM_CHANGER),
      Row<ChameleonPiece>(P::CHAMELEON),
      Row<XPiece>(kXPieceType),
      Row<CollectPenguinPiece>(P::SINKER_3),
      Row<JollyfishPiece>(P::MULTI_BLOCKER_1),
      Row<RainbowBombPiece>(P::BONUS_BOMB),
      Row<RainbowXPiece>(P::BONUS_X),
      Row<Collect04Piece>(P::SINKER_4),
      Row<Collect05Piece>(P::SINKER_5),
      Row<Jollyfish2Piece>(P::MULTI_BLOCKER_2),
      Row<ChocolateCaramelPiece>(P::INCREASER_HOLDER),
      Row<SugarCookiePiece>(P::CHANGER_TO_NORMALBLOCK),
      Row<GlazedPiece>(P::DOUBLE_LIFE),
      Row<GoldPiece>(P::HIDDEN_BLOCK),
      Row<Boss4Piece>(P::BOSS),
      Row<CocoaMarshmallowPiece>(P::MOVING_MOLE),
      Row<TwotwoPiece>(P::TWOTWO),
      Row<BoosterEffectAbsorberPiece>(P::BOOSTER_EFFECT_ABSORBER),
      Row<GravityUpPiece>(P::GRAVITYUP),
      Row<PawPiece>(P::PAW),
      Row<LineCakePiece>(P::LINE_CAKE),
  };
  return rows;
}

// EmptyPanel and BlockEmptyPanel share INVISIBLE_PANEL, so a code does not always lead back to one
// class. CreatorPanel stands below the six rows from CreatorBombPanel to
// CreatorIcecreamSpiralPanel; moved above them, it would answer for whichever of them derives from
// it.
const std::vector<CodeRow<PANELTYPE>>& PanelCodes() {
  using P = PANELTYPE;
  static const std::vector<CodeRow<P>> rows{
      Row<BasicPanel>(P::BASIC_PANEL),
      Row<EmptyPanel>(P::INVISIBLE_PANEL),
      Row<BlockEmptyPanel>(P::INVISIBLE_PANEL),
      Row<FrostPanel>(P::COVERED_BLOCKER),
      Row<LockedPanel>(P::LOCK),
      Row<SnowPanel>(P::FIXED_MULTI_BLOCKER),
      Row<PortalA>(P::PORTAL_UP),
      Row<PortalB>(P::PORTAL_DOWN),
      Row<CaramelPanel>(P::INCREASER),
      Row<CagePanel>(P::CAGE),
      Row<FactoryPanel>(P::INCREASER_CREATOR),
      Row<CavePanel>(P::BOSS_PANEL),
      Row<CreatorBombPanel>(P::MOVEBOMB_CREATOR),
      Row<CreatorSpiralPanel>(P::BLOCKER_CREATOR),
      Row<CreatorIcecreamPanel>(P::SINKER_CREATOR),
      Row<CreatorSpiralBombPanel>(P::BLOCKER_N_MOVEBOMB_CREATOR),
      Row<CreatorIcecreamBombPanel>(P::SINKER_N_MOVEBOMB_CREATOR),
      Row<CreatorIcecreamSpiralPanel>(P::SINKER_N_BLOCKER_CREATOR),
      Row<CreatorPanel>(P::CREATOR),
      Row<CakePanelA>(P::BIG_BLOCKER_A),
      Row<CakePanelB>(P::BIG_BLOCKER_B),
      Row<CakePanelC>(P::BIG_BLOCKER_C),
      Row<CakePanelD>(P::BIG_BLOCKER_D),
      Row<InvisibleObstructionPanel>(P::INVISIBLE_OBSTACLE_PANEL),
      Row<ColorIcingPanel>(P::COLOR_MATCH_BLOCKER),
      Row<ColorChangerPanel>(P::COLOR_CHANGER),
      Row<ColorPie5>(P::FIVE_COLOR_BLOCKER),
      Row<ColorPie6>(P::SIX_COLOR_BLOCKER),
      Row<LavaCakePlatePanel>(P::BLOCK_SPREADER_AFTER_4_MATCH),
      Row<SwitchPanel>(P::POSITION_SWITCHER),
      Row<CreatorPieceGlassPanel>(P::FIXED_BLOCK_CREATOR),
      Row<PancakeFountainPlatePanel>(P::MULTI_BLOCKER_DISPENSER),
      Row<GlazerPanel>(P::DOUBLE_LIFE_PANEL),
      Row<JamJarPanel>(P::COLOR_BLOCK_COLLECTOR),
      Row<LandPanel>(P::HIDDEN_BLOCK_COVER),
      Row<CookieCutterPanel>(P::UPPER_SAME_COLOR_BLOCK_ABSORB_N_CHANGER),
      Row<BossWitchPanel>(P::BOSS_WITCH),
      Row<Boss1Panel>(P::BOSS_1),
      Row<Boss2Panel>(P::BOSS_2),
      Row<Boss3Panel>(P::BOSS_3),
      Row<Boss4Panel>(P::BOSS_4),
      Row<Boss5Panel>(P::BOSS_5),
      Row<Boss6Panel>(P::BOSS_6),
      Row<BurstCakePanelA>(P::BIG_BURST_BLOCKER_A),
      Row<BurstCakePanelB>(P::BIG_BURST_BLOCKER_B),
      Row<BurstCakePanelC>(P::BIG_BURST_BLOCKER_C),
      Row<BurstCakePanelD>(P::BIG_BURST_BLOCKER_D),
  };
  return rows;
}

// Gives nullopt rather than NONE when no row fits, which leaves the miss to the caller: the piece
// lookup turns it into NONE silently, the panel lookup logs it first.
template <class Code>
std::optional<Code> FirstMatch(const std::vector<CodeRow<Code>>& rows, const rt::ComponentType& type) {
  for (const auto& [rowType, code] : rows)
    if (type.Is(*rowType)) return code;
  return std::nullopt;
}

}  // namespace

// The position is what a level stores, so a new class belongs at the end: one put in front of
// TimeBombPiece would move it from 14 to 15 and shift the meaning of the later codes too.
// Positions differ from kind codes: XPiece is at 5 here, while its PIECETYPE is 13.
const std::vector<const rt::ComponentType*>& DefaultPieceKinds() {
  static const std::vector<const rt::ComponentType*> kinds =
      TypesOf<NormalPiece, HorizontalPiece, VerticalPiece, BombPiece, SpecialFive, XPiece, TwotwoPiece,
              CocoaMarshmallowPiece, IcePopPiece, IcecreamConePiece, CollectPenguinPiece, Collect04Piece,
              Collect05Piece, ToyCarPiece, TimeBombPiece, SpiralSnowPiece, BoosterEffectAbsorberPiece,
              BlueberryPuddingPiece, RaspberryMacaroonPiece, PenguinPiece, MysteryPiece, ChameleonPiece,
              YetiBallPiece, GhostPiece, FrogPiece, FairyPiece, JollyfishPiece, Jollyfish2Piece,
              ChocolateCaramelPiece, SugarCookiePiece, GlazedPiece, Boss4Piece, StonePiece_X, ChestKeyPiece,
              GoldPiece, RainbowXPiece, RainbowBombPiece, GravityUpPiece, PawPiece, LineCakePiece>();
  return kinds;
}

// As with the pieces, positions must stay put; PortalA and PortalB close the list at 56 and 57.
// List and code table do not mirror each other: CreatorPiecePanel has a position but no row of its
// own, BlockEmptyPanel a row but no position.
const std::vector<const rt::ComponentType*>& DefaultPanelKinds() {
  static const std::vector<const rt::ComponentType*> kinds =
      TypesOf<BasicPanel, EmptyPanel, InvisibleObstructionPanel, CreatorPanel, CreatorPiecePanel, FrostPanel,
              SnowPanel, CaramelPanel, LockedPanel, CagePanel, FactoryPanel, CavePanel, CreatorBombPanel,
              CreatorSpiralPanel, CreatorIcecreamPanel, CreatorSpiralBombPanel, CreatorIcecreamBombPanel,
              CreatorIcecreamSpiralPanel, CakePanelA, CakePanelB, CakePanelC, CakePanelD, BurstCakePanelA,
              BurstCakePanelB, BurstCakePanelC, BurstCakePanelD, ColorIcingPanel, ColorChangerPanel,
              ColorPie5, ColorPie6, LavaCakePlatePanel, SwitchPanel, CreatorPieceGlassPanel,
              PancakeFountainPlatePanel, GlazerPanel, JamJarPanel, LockedChestPanel, StarFruitTreePanel,
              LandPanel, BossWitchPanel, Boss1Panel, Boss2Panel, Boss3Panel, Boss4Panel, Boss5Panel,
              Boss6Panel, CreatorChestKeyPanel, CreatorIcecreamChestKeyPanel, CreatorSpiralChestKeyPanel,
              CreatorBombChestKeyPanel, CreatorMacaroonPanel, CreatorMacaroonIcecreamPanel,
              CreatorMacaroonBombPanel, CreatorMacaroonChestKeyPanel, WellPanel, CookieCutterPanel, PortalA,
              PortalB>();
  return kinds;
}

// Null is answered before the type is read, since Type() needs an object.
PIECETYPE PieceTypeOf(const PieceDefinition* pd) {
  if (!pd) return PIECETYPE::NONE;
  return PieceTypeOf(pd->Type());
}

PIECETYPE PieceTypeOf(const rt::ComponentType& type) {
  return FirstMatch(PieceCodes(), type).value_or(PIECETYPE::NONE);
}

PANELTYPE PanelTypeOf(const PanelDefinition* pd) {
  if (!pd) return PANELTYPE::NONE;
  // The code is taken and tested in one step, so the log line below is reached only when no row
  // fits the class.
  if (auto code = FirstMatch(PanelCodes(), pd->Type())) return *code;
  Kestrune::Diagnostics::Debugger::LogError(" Unregistered panel type. :: " + pd->ClassName());
  return PANELTYPE::NONE;
}

}  // namespace kind_tables

/*
 * Fills a piece or panel definition with the default scores, flags, timings and image names of its
 * kind. Two tables hold one row per kind or group of kinds, and the setters scan them from the top
 * for the first row whose class the definition is or derives from. The row's values are then
 * copied over the definition's fields, so anything set there earlier is replaced. A definition
 * that no row matches keeps the values of those fields.
 */
#include "match/engine/kind_defaults.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "match/elements/blocker_pieces.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/treasure_pieces.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"

namespace {

using TypeOf = const rt::ComponentType& (*)();
using Names = std::vector<std::string>;

/// The six names prefix + red, yellow, green, blue, purple, orange.
Names Colored(const std::string& prefix) {
  // The order of the colours fixes the index of each name: Colored("h_")[2] is "h_green". Lists
  // written out by hand in the tables follow the same order.
  Names out;
  for (const char* colour : {"red", "yellow", "green", "blue", "purple", "orange"})
    out.push_back(prefix + colour);
  return out;
}

/// Flags in field order: fallable, matchable, ignoreShuffle, destroyable, slidableSide,
/// splashHitable, matchCondition, performPower.
struct PieceFlags {
  // Rows fill these by position and all eight have the same type, so two swapped values still
  // compile. Add a new flag at the end, or every row and constant shifts.
  bool fa, ma, is, de, ss, sh, mc, pp;
};
/// retainmentTime / destroyStartDelay / startDelay / sequenceDelay / effectTime.
struct PieceTimings {
  // Also filled by position: {0, 0.3f, 0, 0, 0.15f} sets destroyStart to 0.3 and effect to 0.15.
  float retainment, destroyStart, start, sequence, effect;
};

// The two scores stand side by side with the same type, creation first: a bomb's 100, 10 means 100
// for making it and 10 for destroying it.
struct PieceRow {
  TypeOf type;
  int32_t createScore;
  int32_t destroyScore;
  PieceFlags flags;
  PieceTimings timings;
  Names imageNames;
};

struct PanelRow {
  std::vector<TypeOf> types;  ///< any of these classes (or one derived from them) takes the row
  bool isFront, hasNoSkin, hasDefaultPanel;
  int32_t destroyScore;
  Names imageNames;
};

template <class T>
constexpr TypeOf Of() {
  // Keeps the function's address, so the type object is asked for only during a lookup. A class
  // without a StaticType of its own would hand over its base's, and its row would then match the
  // base as well.
  return &T::StaticType;
}

// Sinkers fall, but they neither match nor can be destroyed, and they are passed over by the
// shuffle.
constexpr PieceFlags kSinkerFlags{1, 0, 1, 0, 0, 0, 0, 0};
// Differs from the sinkers in two flags: blockers can be destroyed and take splash hits.
constexpr PieceFlags kBlockerFlags{1, 0, 1, 1, 0, 1, 0, 0};
// Special pieces match by colour and also carry the match condition, which kElementFlags leaves
// off; otherwise the two sets are equal.
constexpr PieceFlags kSpecialFlags{1, 1, 1, 1, 0, 0, 1, 0};
constexpr PieceFlags kElementFlags{1, 1, 1, 1, 0, 0, 0, 0};
// Every flag off, so such a piece does not even fall. The penguin and the gold piece use it.
constexpr PieceFlags kNoFlags{0, 0, 0, 0, 0, 0, 0, 0};
constexpr PieceTimings kNoTimings{0, 0, 0, 0, 0};
// The first two delays are 0, then start 0.1, sequence 0.1 and effect 0.7.
constexpr PieceTimings kLineTimings{0, 0, 0.1f, 0.1f, 0.7f};
constexpr PieceTimings kEffectOnly{0, 0, 0, 0, 0.15f};
constexpr PieceTimings kComboTimings{0, 0, 0.15f, 0.05f, 0.15f};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Where one listed class derives from another, the derived one must stand first, since the lookup
// stops at the first match.
const std::vector<PieceRow>& PieceRows() {
  static const std::vector<PieceRow> rows{
      {Of<NormalPiece>(), 0, 10, {1, 1, 0, 1, 0, 0, 1, 0}, kNoTimings, Colored("block_")},
      {Of<HorizontalPiece>(), 60, 10, kSpecialFlags, kLineTimings, Colored("h_")},
      {Of<VerticalPiece>(), 60, 10, kSpecialFlags, kLineTimings, Colored("v_")},
      {Of<BombPiece>(), 100, 10, kSpecialFlags, kLineTimings, Colored("bomb_")},
      {Of<SpecialFive>(), 100, 10, {1, 0, 1, 1, 0, 0, 1, 0}, {0, 0, 0.5f, 0.05f, 0.15f}, {"rainbow"}},
      {Of<IcePopPiece>(), 0, 500, kSinkerFlags, kEffectOnly, {"sinker_1"}},
      {Of<IcecreamConePiece>(), 0, 500, kSinkerFlags, kNoTimings, {"sinker_2"}},
      {Of<TimeBombPiece>(), 0, 120, kElementFlags, kEffectOnly, Colored("movebomb_")},
      {Of<SpiralSnowPiece>(), 0, 50, kBlockerFlags, kNoTimings, {"default_blocker"}},
      {Of<PenguinPiece>(),
       0,
       10,
       kNoFlags,
       kNoTimings,
       {"RedPenguin", "YellowPenguin", "GreenPenguin", "BluePenguin", "PurplePenguin", "OrangePenguin"}},
      {Of<MysteryPiece>(), 0, 10, kElementFlags, {0, 0.3f, 0, 0, 0.15f}, Colored("random_")},
      {Of<ChameleonPiece>(), 0, 0, kElementFlags, kEffectOnly, Colored("block_")},
      {Of<XPiece>(), 100, 10, kSpecialFlags, kComboTimings, Colored("x_")},
      {Of<CollectPenguinPiece>(), 0, 500, kSinkerFlags, kEffectOnly, {"sinker_3"}},
      {Of<JollyfishPiece>(), 0, 50, kBlockerFlags, kNoTimings, {"multi_blocker_1"}},
      {Of<RainbowBombPiece>(), 0, 20, {1, 0, 1, 1, 0, 0, 0, 0}, kComboTimings, {"bomb_rainbow"}},
      {Of<RainbowXPiece>(), 0, 20, {1, 0, 1, 1, 0, 0, 0, 0}, kComboTimings, {"x_rainbow"}},
      {Of<Collect04Piece>(), 0, 500, kSinkerFlags, kEffectOnly, {"sinker_4"}},
      {Of<Collect05Piece>(), 0, 500, kSinkerFlags, kEffectOnly, {"sinker_5"}},
      {Of<Jollyfish2Piece>(), 0, 50, kBlockerFlags, kNoTimings, {"multi_blocker_2"}},
      {Of<ChocolateCaramelPiece>(), 0, 50, kBlockerFlags, kNoTimings, {"increaser_holder"}},
      {Of<SugarCookiePiece>(), 0, 50, kBlockerFlags, kNoTimings, {"changertonormalblock"}},
      {Of<GlazedPiece>(), 0, 10, kElementFlags, kEffectOnly, Colored("extralife_")},
      {Of<GoldPiece>(), 0, 500, kNoFlags, kEffectOnly, {""}},
      {Of<Boss4Piece>(), 0, 5000, kSinkerFlags, kNoTimings, {"boss_1", "boss_2", "boss_3", "boss_4"}},
      {Of<CocoaMarshmallowPiece>(),
       0,
       100,
       kBlockerFlags,
       kNoTimings,
       {"movingmole_hole", "movingmole_field", "movingmole_closemouth", "movingmole_openmouth"}},
      {Of<TwotwoPiece>(), 60, 10, kSpecialFlags, {0.1f, 0.1f, 0.15f, 0.05f, 0.15f}, Colored("twotwo_")},
      {Of<GravityUpPiece>(), 0, 90, kElementFlags, kLineTimings, Colored("gravityUp_")},
      {Of<PawPiece>(),
       0,
       100,
       kElementFlags,
       kLineTimings,
       {"mover_red", "mover_yellow", "mover_green", "mover_blue", "mover_purlpe", "mover_orange"}},
      {Of<LineCakePiece>(),
       0,
       100,
       kElementFlags,
       kLineTimings,
       {"squid_Red", "squid_Yellow", "squid_Green", "squid_Blue", "squid_Purlpe", "squid_Orang"}},
      // The refill spawns absorbers, so they must at least fall, take hits and show something.
      {Of<BoosterEffectAbsorberPiece>(),
       0,
       50,
       {1, 0, 1, 1, 0, 0, 0, 0},
       kNoTimings,
       {"booster_effect_absorber"}},
  };
  return rows;
}

// Counts from 1, so entry 0 is the name ending in 1: Numbered("cage_", 3) gives cage_1, cage_2,
// cage_3. A count of 0 gives an empty list.
Names Numbered(const std::string& prefix, int count) {
  Names out;
  for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// The first skin has no number: "big_blocker_a" is followed by "big_blocker_a_1" and
// "big_blocker_a_2", so here entry 1 is the name ending in 1, unlike in Numbered.
Names CakeSkins(const std::string& prefix) { return {prefix, prefix + "_1", prefix + "_2"}; }

// Built once, like the piece table, and under the same rule of order. Classes with equal defaults
// share a row. The three booleans go by position: front, no skin, default panel. An empty name
// list is a value too and replaces the definition's names when copied.
const std::vector<PanelRow>& PanelRows() {
  static const std::vector<PanelRow> rows{
      {{Of<BasicPanel>()}, false, true, true, 50, {"null"}},
      {{Of<EmptyPanel>()}, false, false, false, 0, {"default_panel"}},
      {{Of<InvisibleObstructionPanel>()}, false, true, false, 0, {}},
      {{Of<CreatorPanel>()}, true, false, false, 0, {"null"}},
      {{Of<FrostPanel>()}, true, false, true, 50, {"covered_blocker_1", "covered_blocker_2"}},
      {{Of<SnowPanel>()}, false, false, true, 50, Numbered("fixed_multi_blocker_", 6)},
      {{Of<CaramelPanel>()}, false, false, true, 100, Numbered("increaser_", 3)},
      {{Of<LockedPanel>()}, true, false, true, 60, {"lock"}},
      {{Of<CagePanel>()}, true, false, true, 90, Numbered("cage_", 3)},
      {{Of<FactoryPanel>()}, false, false, true, 0, {"increaser_creator"}},
      {{Of<CavePanel>()}, false, false, true, 0, {"boss_bg_1"}},
      {{Of<CakePanelA>()}, false, false, true, 50, CakeSkins("big_blocker_a")},
      {{Of<CakePanelB>()}, false, false, true, 50, CakeSkins("big_blocker_b")},
      {{Of<CakePanelC>()}, false, false, true, 50, CakeSkins("big_blocker_c")},
      {{Of<CakePanelD>()}, false, false, true, 50, CakeSkins("big_blocker_d")},
      {{Of<BurstCakePanelA>()}, false, false, true, 50, CakeSkins("big_burst_blocker_a")},
      {{Of<BurstCakePanelB>()}, false, false, true, 50, CakeSkins("big_burst_blocker_b")},
      {{Of<BurstCakePanelC>()}, false, false, true, 50, CakeSkins("big_burst_blocker_c")},
      {{Of<BurstCakePanelD>()}, false, false, true, 50, CakeSkins("big_burst_blocker_d")},
      {{Of<ColorIcingPanel>()}, false, false, true, 100, Colored("color_match_blocker_")},
      {{Of<ColorChangerPanel>()}, false, false, true, 0, {"color_changer"}},
      {{Of<ColorPie5>()}, false, false, true, 5000, {"null"}},
      {{Of<ColorPie6>()}, false, false, true, 6000, {"null"}},
      {{Of<LavaCakePlatePanel>()}, false, false, true, 0, {"null"}},
      {{Of<SwitchPanel>()}, false, false, true, 0, Colored("position_switcher_")},
      {{Of<CreatorPieceGlassPanel>()}, false, false, true, 0, {"fixed_block_creator"}},
      {{Of<PancakeFountainPlatePanel>()}, false, false, true, 50, {"null"}},
      {{Of<GlazerPanel>()}, false, false, true, 0, {"double_life_panel"}},
      {{Of<JamJarPanel>()}, false, false, true, 0, {"JamJar"}},
      {{Of<LockedChestPanel>(), Of<StarFruitTreePanel>()}, false, false, false, 0, {}},
      {{Of<LandPanel>()}, true, false, true, 50, {"HiddenBlockCover"}},
      {{Of<BossWitchPanel>(), Of<Boss1Panel>(), Of<Boss2Panel>(), Of<Boss3Panel>(), Of<Boss4Panel>(),
        Of<Boss5Panel>(), Of<Boss6Panel>()},
       false,
       false,
       true,
       0,
       {"yeti_bg_01"}},
      {{Of<CookieCutterPanel>()}, false, false, true, 10, {"CookieCutter"}},
      {{Of<PortalA>(), Of<PortalB>()}, false, false, false, 0, {"null"}},
  };
  return rows;
}

constexpr const char* kRainbowTailTemplate = "Templates/Trail2";

// Answers an empty name when the loader does not have the template, so the definition never names
// a missing one. The loader is asked on each call, so the answer can change once templates are
// loaded.
std::string RainbowTailTemplate() {
  return rt::SceneLoader::HasTemplate(kRainbowTailTemplate) ? kRainbowTailTemplate : "";
}

}  // namespace

// Applies the defaults to one piece definition; null is ignored. Values meant to differ from the
// table have to be set after this call, because the matching row overwrites all its fields.
void DefaultValueSetter::SetPieceValue(PieceDefinition* pd) {
  if (!pd) return;
  for (const PieceRow& row : PieceRows()) {
    // Is also accepts derived classes, so a kind without a row of its own takes the row of a
    // listed base.
    if (!pd->Type().Is(row.type())) continue;
    pd->createScore = row.createScore;
    pd->destroyScore = row.destroyScore;
    pd->isFallable = row.flags.fa;
    pd->isMatchable = row.flags.ma;
    pd->ignoreShuffle = row.flags.is;
    pd->isDestroyable = row.flags.de;
    pd->isSlidableSide = row.flags.ss;
    pd->isSplashHitable = row.flags.sh;
    pd->hasMatchCondition = row.flags.mc;
    pd->hasPerformPower = row.flags.pp;
    pd->retainmentTime = row.timings.retainment;
    pd->destroyStartDelay = row.timings.destroyStart;
    pd->startDelay = row.timings.start;
    pd->sequenceDelay = row.timings.sequence;
    pd->effectTime = row.timings.effect;
    // Copied, so later changes to the definition's list do not reach the shared table.
    pd->imageNames = row.imageNames;
    // Leaves only the loop: the tail settings below must still run, which a return would prevent.
    break;
  }
  // The casts do not depend on the table, so the tail is also set for derived classes and for a
  // piece that matched no row.
  if (auto* normal = dynamic_cast<NormalPiece*>(pd)) normal->rainbowTail = RainbowTailTemplate();
  if (auto* rainbow = dynamic_cast<SpecialFive*>(pd)) rainbow->rainbowTail = RainbowTailTemplate();
}

// The panel counterpart of SetPieceValue, with the same handling of null and the same need to run
// before individual changes.
void DefaultValueSetter::SetPanelValue(PanelDefinition* pd) {
  if (!pd) return;
  for (const PanelRow& row : PanelRows()) {
    bool matches = false;
    // One matching class is enough: a Boss3Panel takes the row that lists the boss panels together
    // and gets destroyScore 0 and the skin "yeti_bg_01".
    for (TypeOf type : row.types) matches = matches || pd->Type().Is(type());
    if (!matches) continue;
    pd->isFront = row.isFront;
    pd->hasNoSkin = row.hasNoSkin;
    pd->hasDefaultPanel = row.hasDefaultPanel;
    pd->destroyScore = row.destroyScore;
    pd->imageNames = row.imageNames;
    // Nothing follows the loop here, so the first matching row ends the call.
    return;
  }
}

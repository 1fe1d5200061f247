// What a level file shows, read kind by kind: the element kinds on its cells and in its spawn
// settings, its boss form and its panel layout.
#include "level_kinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "data/level_codes.h"
#include "levels_design_goals.h"
#include "mixed_sketch.h"

namespace tool::design {

namespace {

/// The element kinds by the codes that place them; the specials and the bosses are counted
/// otherwise.
struct Kind {
  int code;
  const char* name;
};
// Rows with the same name, such as the four cakes or the two portals, fold into one kind, since
// both readers below drop repeats. The size has to match the rows: raised without a new row, it
// leaves a null name that the string comparisons can't take.
constexpr std::array<Kind, 49> kPanelKinds{{
    {Data::panel_code::kInvisible, "invisible cell"},
    {Data::panel_code::kCreator, "creator"},
    {Data::panel_code::kCreatorPiece, "piece creator"},
    {Data::panel_code::kFrost, "frost"},
    {Data::panel_code::kSnow, "snow"},
    {Data::panel_code::kCaramel, "caramel"},
    {Data::panel_code::kLock, "lock"},
    {Data::panel_code::kCage, "cage"},
    {Data::panel_code::kFactory, "caramel factory"},
    {Data::panel_code::kBombCreator, "bomb creator"},
    {Data::panel_code::kSpiralCreator, "spiral creator"},
    {Data::panel_code::kIcecreamCreator, "sinker creator"},
    {Data::panel_code::kSpiralBombCreator, "spiral and bomb creator"},
    {Data::panel_code::kIcecreamBombCreator, "sinker and bomb creator"},
    {Data::panel_code::kIcecreamSpiralCreator, "sinker and spiral creator"},
    {Data::panel_code::kCakeA, "cake"},
    {Data::panel_code::kCakeA + 1, "cake"},
    {Data::panel_code::kCakeA + 2, "cake"},
    {Data::panel_code::kCakeD, "cake"},
    {Data::panel_code::kBurstCakeA, "burst cake"},
    {Data::panel_code::kBurstCakeA + 1, "burst cake"},
    {Data::panel_code::kBurstCakeA + 2, "burst cake"},
    {Data::panel_code::kBurstCakeD, "burst cake"},
    {Data::panel_code::kIcing, "icing"},
    {Data::panel_code::kChanger, "colour changer"},
    {Data::panel_code::kPie5, "pie of five"},
    {Data::panel_code::kPie6, "pie of six"},
    {Data::panel_code::kLavaPlate, "lava cake plate"},
    {Data::panel_code::kSwitch, "switch"},
    {Data::panel_code::kGlass, "glass creator"},
    {Data::panel_code::kFountain, "pancake fountain"},
    {Data::panel_code::kGlazer, "glazer"},
    {Data::panel_code::kJar, "jar"},
    {Data::panel_code::kLockedChest, "locked chest"},
    {Data::panel_code::kStarFruitTree, "star fruit tree"},
    {Data::panel_code::kLand, "land"},
    {Data::panel_code::kBossWitch, "witch panel"},
    {Data::panel_code::kChestKeyCreator, "chest key creator"},
    {Data::panel_code::kIcecreamChestKeyCreator, "sinker and chest key creator"},
    {Data::panel_code::kSpiralChestKeyCreator, "spiral and chest key creator"},
    {Data::panel_code::kBombChestKeyCreator, "bomb and chest key creator"},
    {Data::panel_code::kMacaroonCreator, "macaroon creator"},
    {Data::panel_code::kMacaroonIcecreamCreator, "macaroon and sinker creator"},
    {Data::panel_code::kMacaroonBombCreator, "macaroon and bomb creator"},
    {Data::panel_code::kMacaroonChestKeyCreator, "macaroon and chest key creator"},
    {Data::panel_code::kWell, "well"},
    {Data::panel_code::kCutter, "cookie cutter"},
    {Data::panel_code::kPortalA, "portal"},
    {Data::panel_code::kPortalB, "portal"},
}};
// The order matters: KindsOf takes rows 1 and 2, the ice pop and the ice-cream cone, by index for
// spawned sinkers, so a row put in before them would give those sinkers the wrong name.
constexpr std::array<Kind, 29> kPieceKinds{{
    {Data::piece_code::kMarshmallow, "marshmallow"},
    {Data::piece_code::kIcePop, "ice pop"},
    {Data::piece_code::kIcecreamCone, "ice-cream cone"},
    {Data::piece_code::kCollectPenguin, "penguin sinker"},
    {Data::piece_code::kCollect04, "fourth sinker"},
    {Data::piece_code::kCollect05, "fifth sinker"},
    {Data::piece_code::kToyCar, "toy car"},
    {Data::piece_code::kTimeBomb, "time bomb"},
    {Data::piece_code::kSpiralSnow, "spiral snow"},
    {Data::piece_code::kBoosterEffectAbsorber, "booster-effect absorber"},
    {Data::piece_code::kBlueberryPudding, "blueberry pudding"},
    {Data::piece_code::kRaspberryMacaroon, "macaroon"},
    {Data::piece_code::kHero, "paws penguin"},
    {Data::piece_code::kMystery, "mystery piece"},
    {Data::piece_code::kChameleon, "chameleon"},
    {Data::piece_code::kYetiBall, "yeti ball"},
    {Data::piece_code::kGhost, "ghost"},
    {Data::piece_code::kFrog, "frog"},
    {Data::piece_code::kFairy, "fairy"},
    {Data::piece_code::kJollyfish, "jollyfish"},
    {Data::piece_code::kJollyfish2, "two-life jollyfish"},
    {Data::piece_code::kChocolateCaramel, "chocolate caramel"},
    {Data::piece_code::kSugarCookie, "sugar cookie"},
    {Data::piece_code::kGlazed, "glazed piece"},
    {Data::piece_code::kStoneX, "stone X"},
    {Data::piece_code::kChestKey, "chest key"},
    {Data::piece_code::kGold, "gold"},
    {Data::piece_code::kGravityUp, "gravity-up piece"},
    {Data::piece_code::kPaw, "paw"},
}};
// Stands outside the tables, so KindNames and KindsOf each add it on a line of their own.
constexpr const char* kLineCakeKind = "line cake";
/// The kinds known by a level's own fields rather than by a cell's code.
constexpr std::array<const char*, 3> kFieldKinds{"belt", "paws path", "picture"};

}  // namespace

// Gathers the names on the first call and hands out the same list from then on, so the reference
// stays good while the program runs. Each name stands where it first appears.
const std::vector<std::string>& KindNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    auto add = [&](const char* name) {
      if (std::ranges::find(out, name) == out.end()) out.emplace_back(name);
    };
    for (const Kind& k : kPanelKinds) add(k.name);
    for (const Kind& k : kPieceKinds) add(k.name);
    add(kLineCakeKind);
    for (const char* k : kFieldKinds) add(k);
    return out;
  }();
  return names;
}

// Reads the cells first, then the spawn settings, then the field kinds, and keeps a name only
// once, so a chameleon that both stands on the board and spawns is listed once. The names written
// out below have to match the tables letter for letter, or a level would hold a kind that
// KindNames doesn't know.
std::vector<std::string> KindsOf(const Data::LevelParams& l) {
  std::vector<std::string> kinds;
  auto add = [&](const char* name) {
    if (std::ranges::find(kinds, name) == kinds.end()) kinds.emplace_back(name);
  };
  for (const Kind& k : kPanelKinds)
    if (CountCodes(l.panels, k.code, k.code) > 0) add(k.name);
  for (const Kind& k : kPieceKinds)
    if (CountCodes(l.pieces, k.code, k.code) > 0) add(k.name);
  if (CountCodes(l.pieces, Data::piece_code::kLineCake, Data::piece_code::kLineCake) > 0) add(kLineCakeKind);
  // What comes in during play counts as well as what stands on the board at the start.
  constexpr std::array<const char*, 4> kBlockerSpawns{"spiral snow", "two-life jollyfish",
                                                      "chocolate caramel", "sugar cookie"};
  // Position picks the name: entry 0 is spiral snow, entry 3 sugar cookie. The shorter of the two
  // lengths bounds the loop, so entries past the fourth are passed over.
  if (l.blockerInfos)
    for (size_t t = 0; t < std::min(l.blockerInfos->size(), kBlockerSpawns.size()); ++t)
      if ((*l.blockerInfos)[t].enable) add(kBlockerSpawns[t]);
  // With the switch on, sinkers of 0, 3 add only the ice-cream cone, from row 2 of kPieceKinds.
  // With it off the counts are ignored.
  if (l.sinkerEnable && l.sinkers)
    for (size_t t = 0; t < std::min<size_t>(l.sinkers->size(), 2); ++t)
      if ((*l.sinkers)[t] > 0) add(kPieceKinds[1 + t].name);
  if (l.effectAbsorberEnable) add("booster-effect absorber");
  if (l.randomchangerEnable) add("mystery piece");
  if (l.chameleonEnable) add("chameleon");
  if (l.moveBombEnable) add("time bomb");
  if (l.doubleLifeEnable) add("glazed piece");
  if (l.isReverseGravityUseLevel) add("gravity-up piece");
  if (l.isPawsuseLevel) add("paw");
  // A list can have an entry for every cell and still show nothing, so its length proves nothing;
  // one entry with text is enough.
  auto text = [](const Data::field::Strings& list) {
    return list && std::ranges::any_of(*list, [](const std::string& t) { return !t.empty(); });
  };
  if (text(l.conveyorInfos)) add("belt");
  if (text(l.pawsInfos)) add("paws path");
  if (l.puzzleInfos && !l.puzzleInfos->empty()) add("picture");
  return kinds;
}

// Returns the first form found in table order, so a board with both 41 and 40 gives the form of
// 40, and any panel form wins over the piece jumper. A boss game with none of these codes gives
// empty text, just like a level that is no boss game.
std::string BossFormOf(const Data::LevelParams& l) {
  if (!l.isBossGame) return {};
  // The forms' panel codes in the default kind table, in form order; the piece jumper is a piece.
  constexpr std::array<int, 7> kPanels{40, 41, 42, 43, 44, 45, 11};
  // Paired with kPanels by position, so both must keep the same order and length: panel 45 is form
  // 5, panel 11 is form 6.
  constexpr std::array<int, 7> kForms{0, 1, 2, 3, 4, 5, 6};
  constexpr int kPieceJumper = 7, kPieceJumperPiece = 31;
  for (size_t k = 0; k < kPanels.size(); ++k)
    if (CountCodes(l.panels, kPanels[k], kPanels[k]) > 0) return mixed::BossFormName(kForms[k]);
  if (CountCodes(l.pieces, kPieceJumperPiece, kPieceJumperPiece) > 0)
    return mixed::BossFormName(kPieceJumper);
  return {};
}

// The comma after each code keeps layouts apart: 1 then 12 gives "1,12," and 11 then 2 gives
// "11,2,", where both would read 112 without it. A missing list and an empty one give the same
// empty text.
std::string PanelLayoutOf(const Data::LevelParams& l) {
  std::string layout;
  if (l.panels)
    for (int v : *l.panels) layout += fmt::format("{},", v);
  return layout;
}

}  // namespace tool::design

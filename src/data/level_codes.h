#pragma once
/// The codes that a level's `pieces` and `panels` cells hold: places in the match engine's default
/// kind tables (`kind_tables::DefaultPieceKinds()` and `DefaultPanelKinds()`), named for the kind
/// class at each place. They are not `PIECETYPE` or `PANELTYPE` values (see data/kinds.h). The level
/// check, the editor and the level tools read a level's cells by these names; a test holds each name
/// to its class in the engine's tables.
#include <array>

namespace Data {

namespace piece_code {
inline constexpr int kNormal = 0, kHorizontal = 1, kVertical = 2, kBomb = 3, kSpecialFive = 4, kX = 5;
inline constexpr int kTwotwo = 6, kMarshmallow = 7;
/// The sinkers, by `SINKER_TYPE` 0 to 4.
inline constexpr int kIcePop = 8, kIcecreamCone = 9, kCollectPenguin = 10, kCollect04 = 11, kCollect05 = 12;
inline constexpr int kToyCar = 13, kTimeBomb = 14, kSpiralSnow = 15, kBoosterEffectAbsorber = 16;
inline constexpr int kBlueberryPudding = 17, kRaspberryMacaroon = 18;
/// The penguin that walks its path to the goal.
inline constexpr int kHero = 19;
inline constexpr int kMystery = 20, kChameleon = 21, kYetiBall = 22, kGhost = 23, kFrog = 24, kFairy = 25;
inline constexpr int kJollyfish = 26, kJollyfish2 = 27, kChocolateCaramel = 28, kSugarCookie = 29,
                     kGlazed = 30;
/// The boss that stands on the board as a piece.
inline constexpr int kBoss = 31;
inline constexpr int kStoneX = 32, kChestKey = 33, kGold = 34, kRainbowX = 35, kRainbowBomb = 36;
inline constexpr int kGravityUp = 37, kPaw = 38, kLineCake = 39;
/// How many kinds the table holds: a cell's code runs from 0 to `kCount` - 1.
inline constexpr int kCount = 40;

/// The sinker codes by `SINKER_TYPE` 0 to 4.
inline constexpr std::array<int, 5> kSinkers{kIcePop, kIcecreamCone, kCollectPenguin, kCollect04, kCollect05};
}  // namespace piece_code

namespace panel_code {
inline constexpr int kBasic = 0, kHole = 1, kInvisible = 2, kCreator = 3, kCreatorPiece = 4;
inline constexpr int kFrost = 5, kSnow = 6, kCaramel = 7, kLock = 8, kCage = 9, kFactory = 10, kCave = 11;
inline constexpr int kBombCreator = 12, kSpiralCreator = 13, kIcecreamCreator = 14, kSpiralBombCreator = 15;
inline constexpr int kIcecreamBombCreator = 16, kIcecreamSpiralCreator = 17;
/// The four quarters of a cake and of a burst cake.
inline constexpr int kCakeA = 18, kCakeD = 21, kBurstCakeA = 22, kBurstCakeD = 25;
inline constexpr int kIcing = 26, kChanger = 27, kPie5 = 28, kPie6 = 29, kLavaPlate = 30, kSwitch = 31;
inline constexpr int kGlass = 32, kFountain = 33, kGlazer = 34, kJar = 35, kLockedChest = 36;
inline constexpr int kStarFruitTree = 37, kLand = 38, kBossWitch = 39;
inline constexpr int kBoss1 = 40, kBoss2 = 41, kBoss3 = 42, kBoss4 = 43, kBoss5 = 44, kBoss6 = 45;
/// The creators that also send chest keys or macaroons.
inline constexpr int kChestKeyCreator = 46, kIcecreamChestKeyCreator = 47, kSpiralChestKeyCreator = 48;
inline constexpr int kBombChestKeyCreator = 49, kMacaroonCreator = 50, kMacaroonIcecreamCreator = 51;
inline constexpr int kMacaroonBombCreator = 52, kMacaroonChestKeyCreator = 53;
inline constexpr int kWell = 54, kCutter = 55, kPortalA = 56, kPortalB = 57;
/// How many kinds the table holds: a cell's code runs from 0 to `kCount` - 1.
inline constexpr int kCount = 58;

/// Whether panel `code` is a quarter of a cake or of a burst cake.
constexpr bool IsCake(int code) { return code >= kCakeA && code <= kBurstCakeD; }

/// Whether panel `code` is a creator, which feeds the cell below it.
constexpr bool IsCreator(int code) {
  return code == kCreator || code == kCreatorPiece ||
         (code >= kBombCreator && code <= kIcecreamSpiralCreator) ||
         (code >= kChestKeyCreator && code <= kMacaroonChestKeyCreator);
}
}  // namespace panel_code

}  // namespace Data

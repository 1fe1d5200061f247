// The compact text in which the editor writes a level file: switched-off features are reset, and
// the default lines that they would leave behind are deleted.
#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "data/level_json.h"

namespace Data {
namespace {

// Codes of the engine's default kind tables.
constexpr std::int32_t kCreatorPiecePanel = 4;
constexpr std::int32_t kTimeBombPiece = 14;
constexpr std::int32_t kMysteryPiece = 20;
constexpr std::int32_t kLavaCakePlatePanel = 30;
constexpr std::int32_t kBoss3Panel = 42;
// A full lane list names all nine columns, which is what an absent one means.
constexpr size_t kAllLanes = 9;

/// Whether any of the first 81 entries (a board's worth) is `code`.
bool Scan(const field::Ints& cells, std::int32_t code) {
  // An absent list holds no code, so the features that depend on it count as unused.
  if (!cells) return false;
  // The smaller of the two sizes keeps the end inside a short list: 40 entries are searched in
  // full, 100 entries up to the 81st.
  auto end = cells->begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(cells->size(), kCellCount));
  return std::find(cells->begin(), end, code) != end;
}

// True when nothing in the level needs the fallback time. The boss panel counts in a boss game
// alone: with code 42 on the board and `isBossGame` false, the answer still rests on the pieces
// and on `moveBombEnable`.
bool NoTimeBomb(const LevelParams& lv) {
  return !Scan(lv.pieces, kTimeBombPiece) && !(lv.isBossGame && Scan(lv.panels, kBoss3Panel)) &&
         !lv.moveBombEnable;
}

// Puts the fields of unused features at fixed values in `lv` itself. Where `CompactLevelText`
// deletes a line under the same condition, the value set here must be the one named there, because
// `Delete` matches the exact text. Change the two together, or the line stays in the file.
void ResetSwitchedOff(LevelParams& lv) {
  if (!lv.isClearNormalBlockGame) lv.numToGet.reset();
  if (!lv.isCollectSinkerGame) {
    // The collect goal decides here: without it the switch is turned off even if the level had it
    // on.
    lv.sinkerEnable = false;
    lv.sinkerGenerateInterval = 0;
    lv.sinkerGenerateCount = 0;
    lv.sinkerGoal.reset();
    lv.sinkers.reset();
    // The idle value is 1, not 0, and the line deleted later is the one that says 1.
    lv.sinkerMaxOnScreen = 1;
    lv.treasureSpawnColumn.reset();
  }
  if (!lv.moveBombEnable) {
    lv.moveBombGenerateInterval = 0;
    lv.moveBombMinNumber = 1;
    lv.moveBombMaxNumber = 1;
    lv.moveBombGenerateCount = 0;
  }
  if (NoTimeBomb(lv)) lv.defaultFallBackTime = 0;
  if (!lv.isCollectBoosterGame) lv.specialPieces.reset();
  // An empty list is treated like an absent one and made absent, so `CompactLevelText` can test
  // `climberSpawn` for presence alone.
  if (!lv.climberSpawn || lv.climberSpawn->empty()) {
    lv.climberGenerateInterval = 0;
    lv.climberMaxOnScreen = 0;
    lv.climberTargetCount = 0;
    lv.climberSpawn.reset();
  }
  if (!lv.randomchangerEnable) {
    lv.randomchangerGenerateInterval = 0;
    lv.randomchangerMinNumber = 1;
    lv.randomchangerMaxNumber = 1;
    lv.randomChangerGenerateCount = 0;
  }
  // Three features share these probabilities, so they are kept while one of them is in use. A
  // level with the random changer off but a piece of code 20 on the board keeps them, which is why
  // this stands outside the block above.
  if (!lv.isBossGame && !lv.randomchangerEnable && !Scan(lv.pieces, kMysteryPiece))
    lv.randomchangerConvertProbability.reset();
  if (!lv.chameleonEnable) {
    lv.chameleonGenerateInterval = 0;
    lv.chameleonMinNumber = 1;
    lv.chameleonMaxNumber = 1;
    lv.chameleonGenerateCount = 0;
    lv.chameleonSpawnColumn.reset();
  }
  if (!lv.isBossGame) {
    lv.bossHealth = 0;
    lv.bossAngryHealth = 0;
    lv.bossAttackProbability.reset();
    lv.bossAngryAttackProbability.reset();
    lv.startBlockers.reset();
    lv.angryBlockers.reset();
    lv.bossAttackPerMove = 1;
    lv.bossAttackCount = 1;
    lv.bossAngryAttackPerMove = 1;
    lv.bossAngryAttackCount = 1;
    lv.maxBossAttackCountOnScreen = 1;
  }
  if (!lv.isClearBlockerGame) lv.blockers.reset();
  if (!lv.isClearChameleonGame) lv.chameleonTargetCount = 0;
  if (!lv.isClearMultiColorBlocker) lv.multiColorBlockerTargetCount = 0;
  if (!lv.isClearHiddenPiece) lv.hiddnePieceTargetCount = 0;
  if (!lv.isClearFixedMultiBlocker) lv.fixedMultiBlockerTargetCount = 0;
  if (!lv.isMovingMoleGame) lv.movingMoleTargetCount = 0;
  // Unlike the other generators above, this one rests at a minimum and maximum of 0, and its lines
  // are deleted with 0.
  if (!lv.doubleLifeEnable) {
    lv.doubleLifeMaxNumber = 0;
    lv.doubleLifeGenerateCount = 0;
    lv.doubleLifeGenerateInterval = 0;
    lv.doubleLifeMinNumber = 0;
    lv.doubleLifeSpawnColumn.reset();
  }
  if (!lv.isSpecialItemOfferGame) {
    lv.collectedBlockForSpecialOffer = 0;
    lv.howManyTargetBlockForSpecialOffer = 0;
    lv.specialOfferBlock = 0;
  }
  // The length alone is tested: nine entries are dropped as the default, eight are kept as a real
  // restriction.
  if (lv.defaultSpawnColumn && lv.defaultSpawnColumn->size() == kAllLanes) lv.defaultSpawnColumn.reset();
  if (!lv.isTwoTwoGame) lv.twoTwoPieceCount = 0;
  if (!Scan(lv.panels, kLavaCakePlatePanel)) {
    lv.blockSpreaderGeneratePiece = 0;
    lv.blockSpreaderGenerateColor = 0;
  }
  if (!Scan(lv.panels, kCreatorPiecePanel)) lv.specificBlockGenerate.reset();
  // `none_of` is true for an empty list, so that is dropped as well. One enabled entry keeps both
  // lists whole, disabled entries included.
  if (!lv.blockerInfos || std::none_of(lv.blockerInfos->begin(), lv.blockerInfos->end(),
                                       [](const ImpressionInfo& i) { return i.enable; })) {
    lv.blockerInfos.reset();
    lv.blockerSpawnColumn.reset();
  }
}

using Line = std::pair<const char*, const char*>;

// Erases every line that has exactly this name and value, including the tab, the comma and the
// line break. For "allowedMoves" and "0" a line with 0 goes, while one with 10 stays since the
// text after the colon differs. A last member has no comma and is not matched. After an erase the
// search goes on from the same position, where the following text now begins.
void Delete(std::string& text, std::initializer_list<Line> lines) {
  for (const auto& [name, value] : lines) {
    std::string line = fmt::format("\t\"{}\": {},\n", name, value);
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at))
      text.erase(at, line.size());
  }
}

}  // namespace

// Strips line breaks and tabs from the four info lists in place and leaves spaces alone: "a", a
// line break, a tab and "b" become "ab". Absent lists stay absent.
void RemoveInfoLayout(LevelParams& lv) {
  for (field::Strings* list : {&lv.panelInfos, &lv.conveyorInfos, &lv.pawsInfos, &lv.puzzleInfos}) {
    if (!*list) continue;
    for (std::string& info : **list) std::erase_if(info, [](char c) { return c == '\n' || c == '\t'; });
  }
}

// Works in three steps whose order matters: reset the fields, write the text, then delete default
// lines from it. The caller's `lv` is changed by the first two calls and stays so; the deletions
// touch the text alone.
std::string CompactLevelText(LevelParams& lv) {
  ResetSwitchedOff(lv);
  RemoveInfoLayout(lv);
  std::string text = WriteLevelText(lv);
  // Gives the same answer as inside `ResetSwitchedOff`, which changes none of the fields that
  // `NoTimeBomb` reads.
  const bool noTimeBomb = NoTimeBomb(lv);
  if (!lv.isCollectSinkerGame)
    Delete(text, {{"sinkerEnable", "false"},
                  {"sinkerMaxOnScreen", "1"},
                  {"sinkerGenerateInterval", "0"},
                  {"sinkerGenerateCount", "0"}});
  // The condition keeps a default that belongs to a feature in use: with move bombs on, an
  // interval of 0 stays written.
  if (!lv.moveBombEnable)
    Delete(text, {{"moveBombEnable", "false"},
                  {"moveBombGenerateInterval", "0"},
                  {"moveBombMinNumber", "1"},
                  {"moveBombMaxNumber", "1"},
                  {"moveBombGenerateCount", "0"}});
  if (noTimeBomb) Delete(text, {{"defaultFallBackTime", "0"}});
  if (!lv.climberSpawn)
    Delete(text,
           {{"climberMaxOnScreen", "0"}, {"climberTargetCount", "0"}, {"climberGenerateInterval", "0"}});
  if (!lv.randomchangerEnable)
    Delete(text, {{"randomchangerEnable", "false"},
                  {"randomchangerGenerateInterval", "0"},
                  {"randomchangerMinNumber", "1"},
                  {"randomchangerMaxNumber", "1"},
                  {"randomChangerGenerateCount", "0"}});
  if (!lv.chameleonEnable)
    Delete(text, {{"chameleonEnable", "false"},
                  {"chameleonGenerateInterval", "0"},
                  {"chameleonMinNumber", "1"},
                  {"chameleonMaxNumber", "1"},
                  {"chameleonGenerateCount", "0"}});
  if (!lv.isBossGame)
    Delete(text, {{"isBossGame", "false"},
                  {"bossHealth", "0"},
                  {"bossAngryHealth", "0"},
                  {"bossAttackPerMove", "1"},
                  {"bossAttackCount", "1"},
                  {"bossAngryAttackPerMove", "1"},
                  {"bossAngryAttackCount", "1"},
                  {"maxBossAttackCountOnScreen", "1"}});
  if (!lv.isClearChameleonGame)
    Delete(text, {{"isClearChameleonGame", "false"}, {"chameleonTargetCount", "0"}});
  if (!lv.isClearMultiColorBlocker)
    Delete(text, {{"isClearMultiColorBlocker", "false"}, {"multiColorBlockerTargetCount", "0"}});
  if (!lv.isClearHiddenPiece)
    Delete(text, {{"isClearHiddenPiece", "false"}, {"hiddnePieceTargetCount", "0"}});
  if (!lv.isClearFixedMultiBlocker)
    Delete(text, {{"isClearFixedMultiBlocker", "false"}, {"fixedMultiBlockerTargetCount", "0"}});
  if (!lv.isMovingMoleGame) Delete(text, {{"isMovingMoleGame", "false"}, {"movingMoleTargetCount", "0"}});
  if (!lv.doubleLifeEnable)
    Delete(text, {{"doubleLifeEnable", "false"},
                  {"doubleLifeGenerateInterval", "0"},
                  {"doubleLifeMinNumber", "0"},
                  {"doubleLifeMaxNumber", "0"},
                  {"doubleLifeGenerateCount", "0"}});
  if (!Scan(lv.panels, kLavaCakePlatePanel))
    Delete(text, {{"blockSpreaderGeneratePiece", "0"}, {"blockSpreaderGenerateColor", "0"}});
  if (!lv.isHardLevel) {
    Delete(text, {{"isHardLevel", "false"}});
    // The form without a comma, which the line has when it is the object's last member and which
    // `Delete` cannot match.
    const std::string last = "\t\"isHardLevel\": false\n";
    for (size_t at = text.find(last); at != std::string::npos; at = text.find(last, at))
      text.erase(at, last.size());
  }
  // No condition is needed here, as the value itself is the test: a flag that is true or an
  // `allowedMoves` of 25 does not match and stays.
  Delete(text, {{"isMaxMovesGame", "false"},
                {"isClearUnderLayerGame", "false"},
                {"isClearIncreaserGame", "false"},
                {"isClearNormalBlockGame", "false"},
                {"isCollectSinkerGame", "false"},
                {"isCollectBoosterGame", "false"},
                {"isClearClimberGame", "false"},
                {"allowedMoves", "0"},
                {"isClearBlockerGame", "false"},
                {"isClearBigBlokcerGame", "false"},
                {"isClearCageGame", "false"},
                {"isClearColorMatchBlocker", "false"},
                {"isClearMoveBombGame", "false"},
                {"isClearRandomChangerGame", "false"}});
  // Deleting the last member's line leaves the comma of the line before it.
  return WithoutDanglingComma(text);
}

}  // namespace Data

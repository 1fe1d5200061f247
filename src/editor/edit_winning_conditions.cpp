#include "editor/edit_winning_conditions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "data/level_codes.h"
#include "runtime/core/log.h"

namespace Editor {
namespace {

using Data::LevelParams;
using Ints = Data::field::Ints;

// The members the inspector copies both ways, whatever the level's modes.
constexpr std::array kFlags{&LevelParams::effectAbsorberEnable,
                            &LevelParams::moveBombEnable,
                            &LevelParams::isMaxMovesGame,
                            &LevelParams::isClearUnderLayerGame,
                            &LevelParams::isClearIncreaserGame,
                            &LevelParams::isClearBlockerGame,
                            &LevelParams::isClearCageGame,
                            &LevelParams::isClearFixedMultiBlocker,
                            &LevelParams::isClearColorMatchBlocker,
                            &LevelParams::isClearMoveBombGame,
                            &LevelParams::isClearRandomChangerGame,
                            &LevelParams::isClearBigBlokcerGame,
                            &LevelParams::isClearChameleonGame,
                            &LevelParams::isClearMultiColorBlocker,
                            &LevelParams::isClearHiddenPiece,
                            &LevelParams::isClearNormalBlockGame,
                            &LevelParams::isCollectSinkerGame,
                            &LevelParams::isCollectBoosterGame,
                            &LevelParams::isClearClimberGame,
                            &LevelParams::isBossGame,
                            &LevelParams::isMovingMoleGame,
                            &LevelParams::isHardLevel,
                            &LevelParams::isTwoTwoGame,
                            &LevelParams::sinkerEnable,
                            &LevelParams::randomchangerEnable,
                            &LevelParams::chameleonEnable,
                            &LevelParams::doubleLifeEnable,
                            &LevelParams::isSpecialItemOfferGame,
                            &LevelParams::isReverseGravityUseLevel,
                            &LevelParams::isPawsuseLevel};
// A std::array has one element type, so members are grouped by type. A setting that is in none of
// these tables and is not handled by hand is neither shown nor written back, so a new one has to
// be added in one place or the other.
constexpr std::array kNumbers{&LevelParams::effectAbsorberGenerateInterval,
                              &LevelParams::effectAbsorberMinNumber,
                              &LevelParams::effectAbsorberMaxNumber,
                              &LevelParams::effectAbsorberGenerateCount,
                              &LevelParams::moveBombGenerateInterval,
                              &LevelParams::moveBombMinNumber,
                              &LevelParams::moveBombMaxNumber,
                              &LevelParams::moveBombGenerateCount,
                              &LevelParams::defaultFallBackTime,
                              &LevelParams::allowedMoves,
                              &LevelParams::fixedMultiBlockerTargetCount,
                              &LevelParams::multiColorBlockerTargetCount,
                              &LevelParams::hiddnePieceTargetCount,
                              &LevelParams::chameleonTargetCount,
                              &LevelParams::movingMoleTargetCount,
                              &LevelParams::climberTargetCount,
                              &LevelParams::twoTwoPieceCount,
                              &LevelParams::sinkerMaxOnScreen,
                              &LevelParams::sinkerGenerateCount,
                              &LevelParams::sinkerGenerateInterval,
                              &LevelParams::climberMaxOnScreen,
                              &LevelParams::climberGenerateInterval,
                              &LevelParams::randomchangerGenerateInterval,
                              &LevelParams::randomchangerMinNumber,
                              &LevelParams::randomchangerMaxNumber,
                              &LevelParams::randomChangerGenerateCount,
                              &LevelParams::chameleonGenerateInterval,
                              &LevelParams::chameleonMinNumber,
                              &LevelParams::chameleonMaxNumber,
                              &LevelParams::chameleonGenerateCount,
                              &LevelParams::bossHealth,
                              &LevelParams::bossAngryHealth,
                              &LevelParams::bossAttackPerMove,
                              &LevelParams::bossAttackCount,
                              &LevelParams::bossAngryAttackPerMove,
                              &LevelParams::bossAngryAttackCount,
                              &LevelParams::maxBossAttackCountOnScreen,
                              &LevelParams::doubleLifeGenerateInterval,
                              &LevelParams::doubleLifeMinNumber,
                              &LevelParams::doubleLifeMaxNumber,
                              &LevelParams::doubleLifeGenerateCount,
                              &LevelParams::blockSpreaderGeneratePiece,
                              &LevelParams::blockSpreaderGenerateColor,
                              &LevelParams::difficulty};
// Lists may be absent from a level. They are loaded like the numbers, but written back under a
// condition, so that absence survives an unedited round trip.
constexpr std::array kLists{&LevelParams::numToGet,
                            &LevelParams::sinkers,
                            &LevelParams::blockers,
                            &LevelParams::specialPieces,
                            &LevelParams::randomchangerConvertProbability,
                            &LevelParams::specificBlockGenerate,
                            &LevelParams::chameleonSpawnColumn,
                            &LevelParams::startBlockers,
                            &LevelParams::angryBlockers,
                            &LevelParams::bossAttackProbability,
                            &LevelParams::bossAngryAttackProbability,
                            &LevelParams::doubleLifeSpawnColumn};
// Copied only while their mode is on.
constexpr std::array kOfferNumbers{&LevelParams::collectedBlockForSpecialOffer,
                                   &LevelParams::howManyTargetBlockForSpecialOffer,
                                   &LevelParams::specialOfferBlock, &LevelParams::specialOfferBlockCreateCnt};
constexpr std::array kGravityNumbers{
    &LevelParams::reverseGravityStartHeight, &LevelParams::gravityUpGenerateInterval,
    &LevelParams::gravityUpMinNumber, &LevelParams::gravityUpMaxNumber, &LevelParams::gravityUpSpawnCount};
constexpr std::array kPawNumbers{&LevelParams::PawCreateInterval, &LevelParams::PawCreateMinNumber,
                                 &LevelParams::PawCreateMaxNumber, &LevelParams::PawCreateSpawnCount};
// Goals that make a level one of moves.
constexpr std::array kMoveGoals{&LevelParams::isClearUnderLayerGame,   &LevelParams::isClearIncreaserGame,
                                &LevelParams::isClearNormalBlockGame,  &LevelParams::isCollectSinkerGame,
                                &LevelParams::isCollectBoosterGame,    &LevelParams::isClearClimberGame,
                                &LevelParams::isClearFixedMultiBlocker};

// The start height written to a level whose reverse gravity is off.
constexpr int kNoGravityHeight = -99;
// The score entries the inspector edits; a level's list may be longer, and its further entries are
// kept.
constexpr int kMilestones = 3;

std::vector<std::int32_t> Filled(size_t count, std::int32_t value) {
  return std::vector<std::int32_t>(count, value);
}

/// `list` cut or padded with zeros to `count` entries.
std::vector<std::int32_t> Sized(const Ints& list, size_t count) {
  // Works on a copy, so the member itself keeps its length. {3, 1} sized to 4 gives {3, 1, 0, 0},
  // an absent list gives four zeros, and a fifth entry would be cut.
  std::vector<std::int32_t> out = list.value_or(std::vector<std::int32_t>{});
  out.resize(count, 0);
  return out;
}

template <typename Members>
void Copy(const Members& members, const LevelParams& from, LevelParams& to) {
  // The argument order alone sets the direction: level to `values` when loading, `values` to level
  // when writing.
  for (auto member : members) to.*member = from.*member;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Null means that the file could not be opened. A file that opens but is empty gives empty text,
  // which the caller then rejects as JSON.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

WinningConditionsEditorSettings WinningConditionsEditorSettings::Read(const std::filesystem::path& path) {
  WinningConditionsEditorSettings settings;
  const auto text = ReadWhole(path);
  if (!text) {
    rt::log::Warning("EditWinningConditions : no editor settings at {}; going on without", path.string());
    return settings;
  }
  // With exceptions off, broken JSON gives a discarded value, which is not an object and ends in
  // the warning below.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  const auto lists = json.is_object() ? json.find("typeProbabilities") : json.end();
  // The order of the tests matters: `lists` may be dereferenced only once it is known to differ
  // from end().
  if (!json.is_object() || lists == json.end() || !lists->is_array()) {
    rt::log::Warning("EditWinningConditions : {} holds no editor settings; going on without", path.string());
    return settings;
  }
  // Bad entries are replaced, not skipped, so that later ones keep their positions: [[10, "x",
  // 30], 7] becomes {{10, 0, 30}, {}}.
  for (const auto& list : *lists) {
    std::vector<int> values;
    if (list.is_array())
      for (const auto& v : list) values.push_back(v.is_number_integer() ? v.get<int>() : 0);
    settings.typeProbabilities.push_back(std::move(values));
  }
  return settings;
}

// The settings are read through the member because settingsPath has been moved from by then.
// Members are initialised in the order of their declaration, so wcEditorSettingPath has to stay
// declared before wcEditorSettings. The preset path is just stored here; Preset reads the file
// later.
EditWinningConditions::EditWinningConditions(std::filesystem::path settingsPath,
                                             std::filesystem::path presetPath)
    : wcEditorSettingPath(std::move(settingsPath)),
      wcEditorSettings(WinningConditionsEditorSettings::Read(wcEditorSettingPath)),
      presetPath_(std::move(presetPath)) {}

LevelParams EditWinningConditions::Initial() {
  LevelParams v;
  v.hardProbability = v.normalProbability = v.easyProbability = Filled(6, 100);
  v.effectAbsorberGenerateInterval = v.moveBombGenerateInterval = 5;
  v.effectAbsorberMinNumber = v.effectAbsorberMaxNumber = v.effectAbsorberGenerateCount = 1;
  v.moveBombMinNumber = v.moveBombMaxNumber = v.moveBombGenerateCount = 1;
  v.defaultFallBackTime = 9;
  v.allowedMoves = 40;
  v.scoreToReach = std::vector<std::int32_t>{10000, 20000, 30000};
  v.numToGet = Filled(9, 0);
  v.sinkerMaxOnScreen = v.sinkerGenerateCount = 1;
  v.sinkerGenerateInterval = 3;
  v.specialPieces = Filled(14, 0);
  v.sinkers = Filled(6, 0);
  v.blockers = Filled(4, 0);
  v.blockerInfos = std::vector<Data::ImpressionInfo>(4);
  v.climberMaxOnScreen = 4;
  v.climberGenerateInterval = 5;
  v.randomchangerGenerateInterval = v.chameleonGenerateInterval = 5;
  v.randomChangerGenerateCount = v.chameleonGenerateCount = 1;
  v.chameleonSpawnColumn = Filled(9, 0);
  v.bossHealth = 10;
  v.bossAngryHealth = 5;
  v.bossAttackPerMove = v.bossAttackCount = v.bossAngryAttackPerMove = v.bossAngryAttackCount = 1;
  v.maxBossAttackCountOnScreen = 1;
  v.difficulty = -1;
  // SetConditionsInspector overwrites most of these values from the level. Those of the offer and
  // gravity modes, such as this 1 and the height below, remain visible when the level has the mode
  // off.
  v.specialOfferBlockCreateCnt = 1;
  v.reverseGravityStartHeight = kNoGravityHeight;
  return v;
}

bool EditWinningConditions::HasPanel(const LevelParams& level, int panelNumber) {
  return level.panels &&
         std::find(level.panels->begin(), level.panels->end(), panelNumber) != level.panels->end();
}

void EditWinningConditions::SetConditionsInspector(const LevelParams& level) {
  // Every load starts afresh: a mode the new level has off shows its initial values.
  LevelParams v = Initial();
  // Kept beside `values`, and not written back by GetConditionsInspector.
  author = level.author.value_or("");
  Copy(kFlags, level, v);
  Copy(kNumbers, level, v);
  Copy(kLists, level, v);
  // With the mode off, the level's own offer numbers are not shown; `values` keeps those of
  // Initial, for instance a specialOfferBlockCreateCnt of 1.
  if (level.isSpecialItemOfferGame) {
    Copy(kOfferNumbers, level, v);
    v.specialOfferReceiveListLoop = level.specialOfferReceiveListLoop;
  }
  if (level.isReverseGravityUseLevel) {
    Copy(kGravityNumbers, level, v);
    v.isReverseGravityTargetLevel = level.isReverseGravityTargetLevel;
  }
  if (level.isPawsuseLevel) Copy(kPawNumbers, level, v);
  v.CreateSpcColorIndexCell = level.CreateSpcColorIndexCell;
  // The block list goes with the cell list: when the level has no cells, its blocks are not taken
  // over either.
  v.SpcColorspecificBlock = level.CreateSpcColorIndexCell ? level.SpcColorspecificBlock : std::nullopt;

  // A short score list is padded, so that every milestone has its entry.
  v.scoreToReach = Sized(level.scoreToReach,
                         std::max<size_t>(kMilestones, level.scoreToReach ? level.scoreToReach->size() : 0));
  if (!level.numToGet) v.numToGet = Filled(6, 0);

  // The old effect-absorber spawn becomes the first entry of the blocker spawn table.
  const auto old = level.blockerInfos.value_or(std::vector<Data::ImpressionInfo>(4));
  // The table has four entries whatever the level holds: missing ones stay at their defaults and
  // any beyond the fourth are left out.
  std::vector<Data::ImpressionInfo> infos(4);
  for (size_t i = 0; i < infos.size(); ++i)
    if (i < old.size()) infos[i] = old[i];
  if (level.effectAbsorberEnable) {
    infos[0] = {level.effectAbsorberEnable, level.effectAbsorberGenerateInterval,
                level.effectAbsorberMinNumber, level.effectAbsorberMaxNumber,
                level.effectAbsorberGenerateCount};
    v.effectAbsorberEnable = false;
    v.effectAbsorberGenerateInterval = v.effectAbsorberMinNumber = v.effectAbsorberMaxNumber =
        v.effectAbsorberGenerateCount = 0;
  }
  v.blockerInfos = std::move(infos);

  // These replace the raw copies made by Copy(kLists), giving the inspector fixed lengths to
  // index. A level without blockers shows four zeros; as `loaded_` holds the same zeros, an
  // unedited list is not written back.
  v.blockers = Sized(level.blockers, 4);
  v.sinkers = Sized(level.sinkers, 6);
  v.specialPieces = Sized(level.specialPieces, 14);
  for (auto member : {&LevelParams::randomchangerConvertProbability, &LevelParams::bossAttackProbability,
                      &LevelParams::bossAngryAttackProbability, &LevelParams::startBlockers,
                      &LevelParams::angryBlockers, &LevelParams::doubleLifeSpawnColumn})
    if (!(v.*member)) v.*member = std::vector<std::int32_t>{};
  // Shown only when the level has both the panel and the list; otherwise the inspector starts from
  // an empty one.
  if (!HasPanel(level, Data::panel_code::kCreatorPiece) || !level.specificBlockGenerate)
    v.specificBlockGenerate = std::vector<std::int32_t>{};
  if (!level.chameleonSpawnColumn) v.chameleonSpawnColumn = Filled(9, -1);

  // The fallbacks differ: hard takes normal, then easy, then six times 100; normal goes straight
  // to the 100s; easy takes the normal list already filled in, so it must come after it. A level
  // with just an easy list shows that list for hard and easy, and 100s for normal. What counts is
  // presence, so an empty list is still used.
  v.hardProbability = level.hardProbability     ? level.hardProbability
                      : level.normalProbability ? level.normalProbability
                      : level.easyProbability   ? level.easyProbability
                                                : Filled(6, 100);
  v.normalProbability = level.normalProbability ? level.normalProbability : Filled(6, 100);
  v.easyProbability = level.easyProbability ? level.easyProbability : v.normalProbability;
  values = v;
  loaded_ = v;
}

// Writes into `level` and returns the same object; `values` and the snapshot stay as they are. For
// example, startBlockers absent from the level is empty in both copies and stays absent, but once
// edited to {1, 0} it differs from the snapshot and is written.
LevelParams& EditWinningConditions::GetConditionsInspector(LevelParams& level) const {
  const LevelParams& v = values;
  Copy(kFlags, v, level);
  Copy(kNumbers, v, level);
  // A list the level did not have is written only once the designer sets it: the inspector's
  // stand-ins (nine -1 for no chameleon column, empty lists) are not the level's.
  for (auto member : kLists)
    if (level.*member || v.*member != loaded_.*member) level.*member = v.*member;
  if (level.blockerInfos || v.blockerInfos != loaded_.blockerInfos) level.blockerInfos = v.blockerInfos;
  // Starts from the level's own list, so that entries after the third survive: {1000, 2000, 3000,
  // 4000} with the first milestone edited to 1500 becomes {1500, 2000, 3000, 4000}. The loop
  // relies on SetConditionsInspector having given `values` at least three scores; at() throws on a
  // shorter list.
  std::vector<std::int32_t> scores = Sized(
      level.scoreToReach, std::max<size_t>(kMilestones, level.scoreToReach ? level.scoreToReach->size() : 0));
  for (int i = 0; i < kMilestones; ++i) scores[i] = v.scoreToReach->at(i);
  level.scoreToReach = std::move(scores);
  // With the mode off, the level keeps its own numbers. Writing here regardless would replace them
  // with the initial values that were shown instead.
  if (v.isSpecialItemOfferGame) {
    Copy(kOfferNumbers, v, level);
    level.specialOfferReceiveListLoop = v.specialOfferReceiveListLoop;
  }
  // No comparison with the snapshot here: the lists that SetConditionsInspector filled in by
  // fallback are written too, so the level ends up with all three.
  for (auto member :
       {&LevelParams::hardProbability, &LevelParams::normalProbability, &LevelParams::easyProbability})
    if (v.*member) level.*member = v.*member;
  if (v.isReverseGravityUseLevel) {
    Copy(kGravityNumbers, v, level);
    level.isReverseGravityTargetLevel = v.isReverseGravityTargetLevel;
  } else {
    // Only the height is reset; the other gravity numbers and the target flag stay as the level
    // has them.
    level.reverseGravityStartHeight = kNoGravityHeight;
  }
  if (v.isPawsuseLevel) Copy(kPawNumbers, v, level);
  // Has to follow the flag copy and the gravity branch, which write the same two flags. A level
  // with isCollectSinkerGame on and isMaxMovesGame off in the inspector is thus still written with
  // isMaxMovesGame on and its gravity target off. `values` does not show this change until the
  // level is loaded again.
  if (std::any_of(kMoveGoals.begin(), kMoveGoals.end(), [&](auto m) { return v.*m; })) {
    level.isReverseGravityTargetLevel = false;
    level.isMaxMovesGame = true;
    level.allowedMoves = v.allowedMoves;
  }
  // The colour-cell lists are written only when the level had them or the designer made them.
  if (v.CreateSpcColorIndexCell) {
    level.CreateSpcColorIndexCell = v.CreateSpcColorIndexCell;
    level.SpcColorspecificBlock = v.SpcColorspecificBlock;
  }
  return level;
}

ProbabilityPreset& EditWinningConditions::Preset() {
  // Read once, on first use, and kept; a later change to the file on disk is not picked up by this
  // object.
  if (!preset_) preset_ = ProbabilityPreset::Read(presetPath_);
  return *preset_;
}

void EditWinningConditions::UpdatePresetIdx() {
  // The four lists are passed by position, so their order must stay the one UpdateIdx expects.
  // They come from `values`, so edits not yet written to a level count, and an absent list is
  // passed as an empty one.
  Preset().UpdateIdx({values.randomchangerConvertProbability.value_or(std::vector<std::int32_t>{}),
                      values.bossAttackProbability.value_or(std::vector<std::int32_t>{}),
                      values.bossAngryAttackProbability.value_or(std::vector<std::int32_t>{}),
                      values.specificBlockGenerate.value_or(std::vector<std::int32_t>{})});
}

}  // namespace Editor

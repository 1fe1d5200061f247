// What a level's end leaves behind: the level, theme and game records, the daily-quest counters, the
// streaks, and the analytics of the stage, the result and each booster or continue used.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/heart_system.h"
#include "economy/level_numbers.h"
#include "economy/local_daily_quest_mgr.h"
#include "economy/wallet.h"
#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/goal_enums.h"
#include "platform/analytics/zepta_helper.h"
#include "play/play_scene_handler.h"
#include "play/score_reports.h"

namespace {

using Kestrune::Diagnostics::Debugger;

/// A failed attempt that reached this share of its goals counts as a near win.
constexpr float kNearWinShare = 0.75f;
constexpr const char* kUseItemEvent = "Use_Item";
constexpr const char* kCoin = "coin";
// The three thresholds are compared with the global level index and are inclusive, so level 20
// itself already unlocks the hammer.
constexpr int kHammerLevel = 20;
constexpr int kHoneyBrushLevel = 24;
constexpr int kChangeLollipopLevel = 28;
// The position is the colour index: entry i labels the goal numToGet[i] and the tally
// JewelMatchCounts[i], so reordering the names would mislabel the analytics.
constexpr const char* kColorNames[] = {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"};
// These sizes come from the engine's own arrays, so the loops in GetRemainMission stay inside them
// when a kind is added or removed.
constexpr size_t kBlockerTypeCount = std::tuple_size_v<decltype(GameManager::BlockerCounts)>;
constexpr size_t kSinkerTypeCount = std::tuple_size_v<decltype(GameManager::TreasureCounts)>;
constexpr size_t kCombineTypeCount = std::tuple_size_v<decltype(GameManager::SpecialMatchCounts)>;

Data::Root* LevelSet() { return DataContainer<Data::Root>::Data(); }

std::string LevelTag(const Data::Level& level) { return fmt::format("Level_{}", level.GlobalIndex()); }

// A missing list, or one shorter than the index, reads as 0, which the goal loops treat as "not a
// goal" and skip.
int At(const std::optional<std::vector<int32_t>>& list, size_t i) {
  return list && i < list->size() ? (*list)[i] : 0;
}

/// The share of the goals done, as the analytics print it: up to seven significant digits.
std::string ShareText(float share) {
  // Handled apart because fmt would print a lowercase "nan". Ordinary shares such as 2 of 3 come
  // out as 0.6666667.
  if (std::isnan(share)) return "NaN";
  return fmt::format("{:.7g}", share);
}

}  // namespace

// Daily quests and streaks ---------------------------------------------------------------------------

void PlaySceneHandler::RecordDailyQuest(bool isWin) {
  if (!currentLevel) return;
  int shown = Economy::subtutoriallevel(currentLevel->GlobalIndex());
  GameManager* gm = Engine();
  // Stays null without an engine. The record is then still updated, just without the piece and
  // booster counts.
  LocalDailyQuestMgr* counts = gm ? gm->gameDayQuestData.Get() : nullptr;
  if (Data::GameDataRecord* record = Economy::GameRecord()) {
    record->Quest_DailyClearLevel += 1;
    if (counts) {
      record->Quest_RedPieceCount += counts->Quest_RedPieceCount;
      record->Quest_BluePieceCount += counts->Quest_BluePieceCount;
      record->Quest_YellowPieceCount += counts->Quest_YellowPieceCount;
      record->Quest_UseLineBreakerCount += counts->Quest_UseLineBreakerCount;
      record->Quest_UseBombBreakerCount += counts->Quest_UseBombBreakerCount;
      record->Quest_UseRainbowBreakerCount += counts->Quest_UseRainbowBreakerCount;
      record->Quest_UseXBreakerCount += counts->Quest_UseXBreakerCount;
      record->Quest_UseDarterCount += counts->Quest_UseDarterCount;
      record->Quest_UseBoostergaugeCount += counts->Quest_UseBoostergaugeCount;
      // Assigned, not added like the counts above, so the record holds the figure of the latest
      // attempt instead of a sum.
      record->Quest_UseBoostergaugeCount_Singular = counts->Quest_UseBoostergaugeCount_Singular;
    }
    // A streak of 3 becomes 4 on a win and 0 on a loss.
    record->Quest_ConsecutiveClearCount = isWin ? record->Quest_ConsecutiveClearCount + 1 : 0;
    record->CurrentClearLevel = shown;
    Economy::SaveGameRecord();
  }
  DirectorStatics::currentPlayedLevelIndex = shown;
  // Comes after the sums above have read the counters, and runs even when there was no record to
  // add them to.
  if (counts) counts->init();
}

// Requires a current level, which OnGameOver checks before calling. Stored grade and score can
// rise but not fall, and the grade from before this clear is returned so that the clear popup can
// be given both the old and the new one.
int PlaySceneHandler::RecordClear(int grade, int score) {
  Data::Level& level = *currentLevel;
  Data::LevelRecord& record = level.record();
  record.Cleared = true;
  // Copied before the update below, because record is a reference into the level. With 1 stored
  // and 3 earned, this returns 1 while the record ends at 3.
  int prevGrade = record.Grade;

  Data::Theme* nextTheme = level.theme ? level.theme->Next() : nullptr;
  // The next theme opens when the cleared level has no successor in its own. It is saved
  // separately because the save at the end covers the level, not that theme.
  if (!level.Next() && nextTheme) {
    nextTheme->record().IsOpened = true;
    nextTheme->SaveContext();
    ScoreReports::ReportProgressUnlockTheme(false, nextTheme->id.value_or(""));
  }
  // The comparison is strict, so replaying for the same grade sends none of these reports. Score
  // is judged on its own below: a run can improve one without the other.
  if (record.Grade < grade) {
    record.Grade = grade;
    QRVRelay::FireOnClearedLevel(level);
    ScoreReports::ReportProgressStarCount(false);
    ScoreReports::ReportTotalStarCount();
  }
  if (record.Score < score) {
    record.Score = score;
    ScoreReports::ReportBestScore(false, score);
  }
  if (Data::GameDataRecord* game = Economy::GameRecord()) {
    // Raises the stored total and never lowers it, so a level set that counts fewer clears than
    // the record leaves the record alone.
    if (Data::Root* set = LevelSet(); set && game->TotalClearedLevelCount < set->TotalClearedLevelCount())
      game->TotalClearedLevelCount = set->TotalClearedLevelCount();
  }
  ScoreReports::ReportBestStage(false);
  ScoreReports::ReportBombLollipopCount();
  ScoreReports::ReportRainbowLollipopCount();
  // Saved once Cleared, Grade and Score all have their final values.
  level.SaveContext();
  // A won level is no longer in progress: no life is owed for it at the next start.
  Economy::SetPlaying(false);
  return prevGrade;
}

// The two streaks live in different places: wins in a row belong to the whole level set, failures
// in a row to the single level. A failure therefore ends the global win streak but leaves the fail
// streaks of other levels untouched.
void PlaySceneHandler::IncreaseFailCount() {
  if (Data::Root* set = LevelSet()) set->SetStraightWinCount(0);
  if (currentLevel) currentLevel->SetStraightFailCount(currentLevel->StraightFailCount() + 1);
}

// Clears the level's fail and near-win counts, which SendClearLog reports for a win. It must
// therefore run after that log, or the log would show zeros.
void PlaySceneHandler::IncreaseWinCount() {
  if (currentLevel) {
    currentLevel->SetStraightFailCount(0);
    currentLevel->SetNearlyWonCount(0);
  }
  if (Data::Root* set = LevelSet()) set->SetStraightWinCount(set->StraightWinCount() + 1);
}

void PlaySceneHandler::UnlockInPlayBoosters() {
  Data::GameDataRecord* record = Economy::GameRecord();
  if (!record || !currentLevel) return;
  int g = currentLevel->GlobalIndex();
  // The checks are independent, so a player who reaches level 24 without any flag gets the hammer
  // and the honey brush together. Flags are set here but not taken back when an earlier level is
  // replayed.
  if (g >= kHammerLevel && !record->HammerUnlocked) record->HammerUnlocked = true;
  if (g >= kHoneyBrushLevel && !record->HoneyBrushUnlocked) record->HoneyBrushUnlocked = true;
  if (g >= kChangeLollipopLevel && !record->ChangeLollipopUnlocked) record->ChangeLollipopUnlocked = true;
  Economy::SaveGameRecord();
}

// Analytics --------------------------------------------------------------------------------------------

void PlaySceneHandler::ZeptaStart(std::string_view zeptaInfo) {
  // A stage still open is closed as failed first, so that start and end events stay paired.
  if (isProgressLevel) ZeptaEnd(false, 0);
  std::string name(zeptaInfo);
  // Whitespace is dropped from the stage name, so "Level 12" is sent as "Level12". The parameter
  // is unsigned char because isspace is undefined for negative char values.
  std::erase_if(name, [](unsigned char c) { return std::isspace(c) != 0; });
  ZEPTAHelper::startStageEvent(name);
  isProgressLevel = true;
}

// Does nothing unless a stage is open, so a repeated call sends no second end event. A failure
// sends -1 in place of the star count, whatever the caller passed.
void PlaySceneHandler::ZeptaEnd(bool isSuccess, int starCount) {
  if (!isProgressLevel) return;
  ZEPTAHelper::endStageEvent(isSuccess, isSuccess ? starCount : -1, 0.0f);
  isProgressLevel = false;
}

// Sends one event with five text fields whose meaning depends on the outcome. Call it once per
// attempt: on a failure it also overwrites remainTimeOrMove and, through GetRemainMission, may
// raise the level's near-win count. It has to precede ZeroAttemptCounters, since v4 includes the
// continue and item counts.
void PlaySceneHandler::SendClearLog(bool isWin, bool isFirstClear) {
  if (!currentLevel) return;
  Data::Level& level = *currentLevel;
  GameManager* gm = Engine();
  std::string hearts = HeartSystem::GetHeartCount();
  std::string v1 = LevelTag(level);
  std::string v4 = fmt::format("{}:{}:{}:{}", gm ? gm->CountinueCount : 0, hearts,
                               Kestrune::Wallet::GetItemCount(kCoin), gm ? gm->UseItemCnt : 0);
  std::string v2, v3, v5;
  if (isWin) {
    // The remaining moves are not recomputed on a win; the value is the one OnStartBonus stored.
    v2 = fmt::format("{}:{}", level.allowedMoves, remainTimeOrMove);
    // The number of failures before the win is sent for a first clear; a repeat clear sends -1.
    v3 = fmt::format("{}", isFirstClear ? level.StraightFailCount() : -1);
    v5 = std::to_string(level.NearlyWonCount());
  } else {
    // Clamped because the moves made can exceed the allowance: 20 allowed and 17 made leaves 3,
    // while 20 and 23 gives 0.
    if (gm) remainTimeOrMove = std::max(0, level.allowedMoves - gm->Moves());
    std::map<std::string, std::string> summary = GetRemainMission(level);
    v2 = summary["mission"];
    v3 = fmt::format("{}:{}", level.allowedMoves, remainTimeOrMove);
    v5 = fmt::format("{}:{}", gm ? Name(gm->GameoverReason) : std::string_view("NONE"),
                     summary["hopelessness"]);
  }
  const char* event = isWin ? "ClearState" : "FailState";
  ZEPTAHelper::logEvent(event, {v1, v2, v3, v4, v5});
  Debugger::Log(fmt::format("{} : v2 :{}v3 : {}v4 : {}v5 : {}", event, v2, v3, v4, v5));
}

// Writes one text entry per active goal and sums targets and remainders across them to get the
// share done. It is not a pure query: a share at or above the near-win limit raises the level's
// count, so calling it twice for one attempt would count twice.
std::map<std::string, std::string> PlaySceneHandler::GetRemainMission(Data::Level& level) {
  GameManager* gm = Engine();
  std::string text;
  int target = 0, remain = 0;
  auto add = [&](std::string entry, int t, int r) {
    text += entry;
    target += t;
    remain += r;
  };
  // Without an engine every read is 0. Goals computed as target minus tally then appear untouched,
  // while those whose remainder is read directly, such as the boss health, appear finished.
  auto gmInt = [gm](auto read) { return gm ? read(*gm) : 0; };

  if (level.isClearUnderLayerGame) {
    int t = level.backlayersCount(), r = gmInt([](GameManager& g) { return g.UnderLayerCount(); });
    add(fmt::format("SHADED_:{}:{};", t, r), t, r);
  }
  if (level.isClearIncreaserGame) {
    // Read from the panel class, not the engine, so this remainder does not depend on gm.
    int r = CaramelPanel::TotalCount();
    add(fmt::format("INCREASER:{};", r), level.IncreaserCount(), r);
  }
  if (level.isClearBlockerGame) {
    for (size_t i = 0; i < kBlockerTypeCount; ++i) {
      int want = At(level.blockers, i);
      if (want <= 0) continue;
      // Clamped per kind so that a surplus cannot hide another goal's shortfall: wanting 10 and
      // having 12 leaves 0, not -2.
      int r = std::max(0, want - gmInt([i](GameManager& g) { return g.BlockerCounts[i]; }));
      add(fmt::format("{}:{};", Name(static_cast<BLOCKER_TYPE>(i)), r), want, r);
    }
  }
  if (level.isClearCageGame) {
    int r = CagePanel::TotalCount();
    add(fmt::format("CAGE:{};", r), level.backlayersCount(), r);
  }
  if (level.isClearFixedMultiBlocker) {
    int t = level.fixedMultiBlockerTargetCount;
    int r = std::max(0, t - gmInt([](GameManager& g) { return g.fixedMultiBlockerCount; }));
    add(fmt::format("PANCAKE:{};", r), t, r);
  }
  if (level.isClearColorMatchBlocker) {
    int r = ColorIcingPanel::TotalCount();
    add(fmt::format("GUM:{};", r), level.ColorMatchblockerCount(), r);
  }
  if (level.isClearMoveBombGame) {
    int r = Block::TotalCount_MoveBomb;
    add(fmt::format("TIMEBOMB:{};", r), level.MoveBombCount(), r);
  }
  if (level.isClearRandomChangerGame) {
    int r = Block::TotalCount_RandomChanger;
    add(fmt::format("MYSTERY:{};", r), level.RandomChangerCount(), r);
  }
  if (level.isClearNormalBlockGame) {
    for (size_t i = 0; i < std::size(kColorNames); ++i) {
      int want = At(level.numToGet, i);
      if (want <= 0) continue;
      int r = std::max(0, want - gmInt([i](GameManager& g) { return g.JewelMatchCounts[i]; }));
      add(fmt::format("BLOCK_{}:{};", kColorNames[i], r), want, r);
    }
  }
  if (level.isCollectSinkerGame) {
    for (size_t i = 0; i < kSinkerTypeCount; ++i) {
      int want = At(level.sinkers, i);
      if (want <= 0) continue;
      // Sinkers bypass add() because their kinds share a single entry, written after the loop. If
      // earlier goals gave 10 with 4 left and the sinkers add 3 with 1 left, the text reads
      // "SINKER_13:5;".
      target += want;
      remain += std::max(0, want - gmInt([i](GameManager& g) { return g.TreasureCounts[i]; }));
    }
    // The running totals, with every entry before this one in them.
    text += fmt::format("SINKER_{}:{};", target, remain);
  }
  if (level.isCollectBoosterGame) {
    for (size_t i = 0; i < kCombineTypeCount; ++i) {
      int want = At(level.specialPieces, i);
      if (want <= 0) continue;
      int r = std::max(0, want - gmInt([i](GameManager& g) { return g.SpecialMatchCounts[i]; }));
      add(fmt::format("BOOSTER_{}:{};", Name(static_cast<SJ_COMBINE_TYPE>(i)), r), want, r);
    }
  }
  if (level.isClearClimberGame) {
    int t = level.climberTargetCount;
    int r = std::max(0, t - gmInt([](GameManager& g) { return g.ClimberMatchCount; }));
    add(fmt::format("CLIMBER:{};", r), t, r);
  }
  if (level.isPawsuseLevel) {
    int n = gm ? static_cast<int>(gm->pawsboards.size()) : 0;
    // With three boards and position 1, the entry is "PAW_3:1". For the share, the goal counts as
    // one unit still to do whatever the position, so a level with this goal alone gets 0.
    int left = n - 1 - (gm ? gm->currentpawspos : 0);
    add(fmt::format("PAW_{}:{}", n, left), 1, 1);
  }
  if (level.isBossGame) {
    int r = gmInt([](GameManager& g) { return g.BossHealth(); });
    add(fmt::format("BOSS:{};", r), level.bossHealth, r);
  }
  if (level.isClearBigBlokcerGame) {
    bool burst = gm && gm->isBurstCakeLevel;
    // The engine count depends on the kind of cake level, while the target below is the level's
    // CakeCount in both cases.
    int r = gmInt([burst](GameManager& g) { return burst ? g.BurstCakeCount() : g.CakeCount(); });
    add(fmt::format("{}:{};", burst ? "BIG_BURST_BLOCKER" : "BIG_BLOCKER", r), level.CakeCount(), r);
  }
  if (level.isClearChameleonGame) {
    int t = level.chameleonTargetCount;
    int r = std::max(0, t - gmInt([](GameManager& g) { return g.ChameleonCount; }));
    add(fmt::format("CHAMELEON:{};", r), t, r);
  }
  if (level.isClearMultiColorBlocker) {
    int t = level.multiColorBlockerTargetCount;
    int r = std::max(0, t - gmInt([](GameManager& g) { return g.multiColorBlockerMatchCount; }));
    add(fmt::format("MULTI_COLOR_BLOCKER:{};", r), t, r);
  }
  if (level.isClearHiddenPiece) {
    int t = level.hiddnePieceTargetCount;
    int r = std::max(0, t - gmInt([](GameManager& g) { return g.collectHiddenBlockCount; }));
    add(fmt::format("HIDDEN_PIECE_{}:{};", t, r), t, r);
  }
  // There is no flag for this goal; the presence of puzzleInfos switches it on.
  if (level.puzzleInfos) {
    int t = static_cast<int>(level.puzzleInfos->size());
    int r = gmInt([](GameManager& g) { return g.PuzzleCount; });
    add(fmt::format("POPGULPER_{}:{};", t, r), t, r);
  }
  if (level.isMovingMoleGame) {
    int t = level.movingMoleTargetCount;
    int r = std::max(0, t - gmInt([](GameManager& g) { return g.movingMoleCount; }));
    add(fmt::format("MOVINGMOLE:{};", r), t, r);
  }

  // Divided as floats on purpose: a level without counted goals gives NaN and counts nothing.
  float share = target == 0 ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(target - remain) / static_cast<float>(target);
  // The limit is inclusive: 5 left of 20 gives 0.75 and counts, 6 left gives 0.7 and does not. NaN
  // fails the comparison.
  if (share >= kNearWinShare) level.SetNearlyWonCount(level.NearlyWonCount() + 1);
  // The "hopelessness" value is the share done, so it grows as the attempt gets closer to a win.
  return {{"mission", text}, {"hopelessness", ShareText(share)}};
}

void PlaySceneHandler::MarkOnUseItem(const std::any& itemName) {
  // The pointer form of any_cast gives null instead of throwing, and it needs exactly a
  // std::string; a string literal stored in the any would not match.
  const std::string* name = std::any_cast<std::string>(&itemName);
  Debugger::Assert(name != nullptr, "PlaySceneHandler.MarkOnUseItem : param is not an item name");
  // Set before the name is checked, so the use is remembered even when nothing can be logged.
  usedItem_ = true;
  if (!name || !currentLevel) return;
  ZEPTAHelper::logEvent(kUseItemEvent, {*name, LevelTag(*currentLevel)});
}

// OnCloseContinuePopup raises the continue count before calling this, so the first continue is
// logged as "Continue_1". Calling it without that step would log the previous number.
void PlaySceneHandler::ContinueGame() {
  GameManager* gm = Engine();
  if (currentLevel)
    ZEPTAHelper::logEvent(kUseItemEvent,
                          {fmt::format("Continue_{}", gm ? gm->CountinueCount : 0), LevelTag(*currentLevel)});
  if (gm) gm->ContinueGame();
  SendToOverlay("UpdateItems");
}

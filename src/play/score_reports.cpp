/*
 * Forwards each report to the function plugged in for it, or drops it when that slot is empty; the
 * best score alone has a fallback, which writes the game record directly. One shared set of
 * functions serves all callers, and `Set` replaces it whole, so slots left empty in the new set
 * lose their former reporter.
 */
#include "play/score_reports.h"

#include <utility>

#include "data/records.h"
#include "economy/game_record.h"

namespace {

ScoreReports& Plugged() {
  static ScoreReports reports;
  return reports;
}

}  // namespace

void ScoreReports::Set(ScoreReports reports) { Plugged() = std::move(reports); }
void ScoreReports::Reset() { Plugged() = ScoreReports{}; }

void ScoreReports::ReportBestScore(bool isForce, int score) {
  if (Plugged().reportBestScore) {
    Plugged().reportBestScore(isForce, score);
    return;
  }
  Data::GameDataRecord* record = Economy::GameRecord();
  // An equal score returns too: with a best of 500, 500 saves nothing and 501 is stored and saved.
  // `isForce` plays no part here.
  if (!record || record->BestScore >= score) return;
  record->BestScore = score;
  Economy::SaveGameRecord();
}

void ScoreReports::ReportTotalStarCount() {
  if (Plugged().reportTotalStarCount) Plugged().reportTotalStarCount();
}
void ScoreReports::ReportBestStage(bool isForce) {
  if (Plugged().reportBestStage) Plugged().reportBestStage(isForce);
}
void ScoreReports::ReportBombLollipopCount() {
  if (Plugged().reportBombLollipopCount) Plugged().reportBombLollipopCount();
}
void ScoreReports::ReportRainbowLollipopCount() {
  if (Plugged().reportRainbowLollipopCount) Plugged().reportRainbowLollipopCount();
}
void ScoreReports::ReportProgressUnlockTheme(bool isForce, std::string_view themeId) {
  if (Plugged().reportProgressUnlockTheme) Plugged().reportProgressUnlockTheme(isForce, themeId);
}
void ScoreReports::ReportProgressStarCount(bool isForce) {
  if (Plugged().reportProgressStarCount) Plugged().reportProgressStarCount(isForce);
}

#pragma once
/// `ScoreReports`: where the play screen reports a level's result to the meta-game's leaderboard and
/// achievement bookkeeping (meta/, on the same floor, which the play screen cannot name). Start-up
/// plugs the meta-game's reporters in with `Set`.
///
/// Of these reports only the best score changes anything the player keeps; so that the record is
/// right with or without the meta-game, `ReportBestScore` with nothing plugged in keeps the best
/// score in the game record itself. Every other report, unplugged, does nothing.
#include <functional>
#include <string_view>

struct ScoreReports {
  /// `LeaderBoardReporter.ReportBestScore`: keeps the best level score in the game record.
  std::function<void(bool isForce, int score)> reportBestScore;
  /// `LeaderBoardReporter.ReportTotalStarCount`, `ReportBestStage`, `ReportBombLollipopCount`,
  /// `ReportRainbowLollipopCount`.
  std::function<void()> reportTotalStarCount;
  std::function<void(bool isForce)> reportBestStage;
  std::function<void()> reportBombLollipopCount;
  std::function<void()> reportRainbowLollipopCount;
  /// `AchievementReporter.ReportProgressUnlockTheme` and `ReportProgressStarCount`.
  std::function<void(bool isForce, std::string_view themeId)> reportProgressUnlockTheme;
  std::function<void(bool isForce)> reportProgressStarCount;

  /// Raises the game record's `BestScore` to `score` and saves it when it was lower, unless a
  /// reporter is plugged in, which then does it.
  static void ReportBestScore(bool isForce, int score);
  static void ReportTotalStarCount();
  static void ReportBestStage(bool isForce);
  static void ReportBombLollipopCount();
  static void ReportRainbowLollipopCount();
  static void ReportProgressUnlockTheme(bool isForce, std::string_view themeId);
  static void ReportProgressStarCount(bool isForce);

  static void Set(ScoreReports reports);
  static void Reset();
};

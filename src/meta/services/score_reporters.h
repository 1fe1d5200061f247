#pragma once
/// The leaderboard and achievement bookkeeping that the play screen and the map call when a level
/// ends or a theme opens. The game reports to no outside service: the achievement reporter reads
/// its marks and reports nothing, and the leaderboard reporter only keeps the player's best level
/// score in the game record (`BestScore`).
#include <array>
#include <string>
#include <string_view>

class LeaderBoardReporter {
 public:
  /// Without `isForce`: stores `score` as the best and saves the record when it beats the stored
  /// one. With it: recomputes the best over the levels reachable in order (themes until the first
  /// closed one, in each its episodes until the first closed one, in each its levels until the first
  /// not cleared), stores it even when lower (0 when none) and saves; `score` is then ignored.
  static void ReportBestScore(bool isForce, int score);
  static void SyncLeaderBoard() { ReportBestScore(true, -1); }
  static void ReportBestStage(bool) {}
  static void ReportTotalStarCount() {}
  static void ReportBombLollipopCount() {}
  static void ReportRainbowLollipopCount() {}
};

class AchievementReporter {
 public:
  /// The star totals that count as achievements, ascending.
  static const std::array<int, 21> starCounts;
  /// The theme ids that count as achievements.
  static const std::array<std::string_view, 19> themeIds;

  /// Walks the thresholds the player's star total has reached, reading each mark "STARCOUNT{n}"
  /// unless `isForce`; reports nothing.
  static void ReportProgressStarCount(bool isForce);
  /// For a known theme id, reads the mark "UNLOCK{id}" unless `isForce`; reports nothing.
  static void ReportProgressUnlockTheme(bool isForce, std::string_view themeId);
  /// `ReportProgressUnlockTheme` for every opened theme after the first, in order.
  static void ReportProgressUnlockThemes(bool isForce);
  static void SyncAchievement(bool isForce);
  /// The id itself when it is a known one (upper-cased with `isReturnToUpper`), else the empty text.
  static std::string GetChangedThemeId(std::string_view themeId, bool isReturnToUpper);
};

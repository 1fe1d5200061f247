#pragma once
/// The progress records of the level set: what the player has done on a level, an episode, a
/// theme and the game as a whole. Each record is one compact JSON object in the preference store
/// under its holder's key (data/context_holder.h), for example
/// {"Grade":3,"Score":41250,"Cleared":true,"StraightFailCount":0,"NearlyWonCount":1}.
///
/// The stored members are exactly those that `Visit` names, in that order: that order is the stored
/// text's. A member that is null (an absent list) is left out. Reading matches members by name; a
/// member missing from the text keeps the default below. The getter-only members (`GainedReward`,
/// `Liked` and the like) are constant, never written and never read.
///
/// Records are written through: whoever changes a member calls `SaveContext` on the holder at once.
#include <cstdint>
#include <optional>
#include <vector>

namespace Data {

/// A level's record.
struct LevelRecord {
  static constexpr const char* kTypeName = "Data.Level.Record";

  std::int32_t Grade = 0;  ///< stars earned, 0 to 3
  std::int32_t Score = 0;
  bool Cleared = false;
  std::int32_t StraightFailCount = 0;  ///< failures in a row; `Level::SetStraightFailCount` saves it
  std::int32_t NearlyWonCount = 0;     ///< near wins; `Level::SetNearlyWonCount` saves it

  template <class V>
  void Visit(V& v) {
    v("Grade", Grade);
    v("Score", Score);
    v("Cleared", Cleared);
    v("StraightFailCount", StraightFailCount);
    v("NearlyWonCount", NearlyWonCount);
  }
};

/// A theme's record. The first theme is opened by `Theme::Initialize`, later ones by the screens.
struct ThemeRecord {
  static constexpr const char* kTypeName = "Data.Theme.Record";

  bool GainedReward() const { return false; }
  bool IsOpened = false;
  bool GainedRewardHalfStarCount = false;  ///< the half-stars reward was given
  bool GainedRewardFullStarCount = false;  ///< the all-stars reward was given

  template <class V>
  void Visit(V& v) {
    v("IsOpened", IsOpened);
    v("GainedRewardHalfStarCount", GainedRewardHalfStarCount);
    v("GainedRewardFullStarCount", GainedRewardFullStarCount);
  }
};

/// An episode's record (the world map opens episodes).
struct EpisodeRecord {
  static constexpr const char* kTypeName = "Data.Episode.Record";

  bool GainedReward() const { return false; }
  bool IsOpened = false;

  template <class V>
  void Visit(V& v) {
    v("IsOpened", IsOpened);
  }
};

/// The game-wide record: boosters unlocked, best results, the daily-quest counters, and
/// `isPlaying`, set while a level is in progress (a life is taken when the app starts with it set).
/// `Quest_todayQuestIdxes` and `Quest_nextRefreshTime` are not stored while absent.
struct GameDataRecord {
  static constexpr const char* kTypeName = "Data.GameData.Record";

  bool Rated = false;
  std::int32_t BestCombo = 0;
  std::int32_t TotalClearedLevelCount = 0;
  std::int32_t ADFreeDailyExposeCount = 0;
  std::int32_t ADFreeTotalExposeCount = 0;
  std::int32_t StraightWinCount = 0;
  bool ExtraMoveUnlocked = false;
  bool RainbowUnlocked = false;
  bool BombLollipopUnlocked = false;
  bool HammerUnlocked = false;
  bool HoneyBrushUnlocked = false;
  bool ChangeLollipopUnlocked = false;
  std::int32_t RainbowLollipopCount = 0;
  std::int32_t BombLollipopCount = 0;
  std::int32_t BestScore = 0;
  std::int32_t Quest_DailyStartLevel = 0;
  std::int32_t Quest_DailyClearLevel = 0;
  std::int32_t Quest_RedPieceCount = 0;
  std::int32_t Quest_BluePieceCount = 0;
  std::int32_t Quest_YellowPieceCount = 0;
  std::int32_t Quest_UseLineBreakerCount = 0;
  std::int32_t Quest_UseBombBreakerCount = 0;
  std::int32_t Quest_UseRainbowBreakerCount = 0;
  std::int32_t Quest_UseXBreakerCount = 0;
  std::int32_t Quest_UseDarterCount = 0;
  std::int32_t Quest_UseBoostergaugeCount = 0;
  std::int32_t Quest_ConsecutiveClearCount = 0;
  std::int32_t Quest_UseBoostergaugeCount_Singular = 0;
  std::optional<std::vector<std::int32_t>> Quest_todayQuestIdxes;
  std::optional<std::vector<std::int32_t>> Quest_nextRefreshTime;
  std::int32_t UpdatedVersionComplete = 100;
  bool isPlaying = false;
  bool isFirstLevelChestOpen = false;
  std::int32_t LevelBoxNext = 30;
  std::int32_t CurrentLevelChestBadgeCount = 0;
  std::int32_t CurrentClearLevel = 0;

  bool Liked() const { return false; }
  bool HoneyStickUnlocked() const { return false; }
  bool MagicWandUnlocked() const { return false; }
  bool MysticPowderUnlocked() const { return false; }
  std::int32_t FanLetterExposeCount() const { return 0; }
  bool SentFanLetter() const { return false; }

  template <class V>
  void Visit(V& v) {
    v("Rated", Rated);
    v("BestCombo", BestCombo);
    v("TotalClearedLevelCount", TotalClearedLevelCount);
    v("ADFreeDailyExposeCount", ADFreeDailyExposeCount);
    v("ADFreeTotalExposeCount", ADFreeTotalExposeCount);
    v("StraightWinCount", StraightWinCount);
    v("ExtraMoveUnlocked", ExtraMoveUnlocked);
    v("RainbowUnlocked", RainbowUnlocked);
    v("BombLollipopUnlocked", BombLollipopUnlocked);
    v("HammerUnlocked", HammerUnlocked);
    v("HoneyBrushUnlocked", HoneyBrushUnlocked);
    v("ChangeLollipopUnlocked", ChangeLollipopUnlocked);
    v("RainbowLollipopCount", RainbowLollipopCount);
    v("BombLollipopCount", BombLollipopCount);
    v("BestScore", BestScore);
    v("Quest_DailyStartLevel", Quest_DailyStartLevel);
    v("Quest_DailyClearLevel", Quest_DailyClearLevel);
    v("Quest_RedPieceCount", Quest_RedPieceCount);
    v("Quest_BluePieceCount", Quest_BluePieceCount);
    v("Quest_YellowPieceCount", Quest_YellowPieceCount);
    v("Quest_UseLineBreakerCount", Quest_UseLineBreakerCount);
    v("Quest_UseBombBreakerCount", Quest_UseBombBreakerCount);
    v("Quest_UseRainbowBreakerCount", Quest_UseRainbowBreakerCount);
    v("Quest_UseXBreakerCount", Quest_UseXBreakerCount);
    v("Quest_UseDarterCount", Quest_UseDarterCount);
    v("Quest_UseBoostergaugeCount", Quest_UseBoostergaugeCount);
    v("Quest_ConsecutiveClearCount", Quest_ConsecutiveClearCount);
    v("Quest_UseBoostergaugeCount_Singular", Quest_UseBoostergaugeCount_Singular);
    v("Quest_todayQuestIdxes", Quest_todayQuestIdxes);
    v("Quest_nextRefreshTime", Quest_nextRefreshTime);
    v("UpdatedVersionComplete", UpdatedVersionComplete);
    v("isPlaying", isPlaying);
    v("isFirstLevelChestOpen", isFirstLevelChestOpen);
    v("LevelBoxNext", LevelBoxNext);
    v("CurrentLevelChestBadgeCount", CurrentLevelChestBadgeCount);
    v("CurrentClearLevel", CurrentClearLevel);
  }
};

}  // namespace Data

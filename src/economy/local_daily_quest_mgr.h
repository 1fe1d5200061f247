#pragma once
/// `LocalDailyQuestMgr`: the daily-quest counts of the level being played. The running match
/// engine holds one; the piece kinds and the booster gauge add to it during the level, and at every
/// game over the play screen adds these counts to the game record's daily-quest members and then
/// calls `init()`.
///
/// `Quest_ConsecutiveClearCount` is never counted here: the record's run of wins comes from the
/// game result.
#include "runtime/core/component.h"

class LocalDailyQuestMgr : public rt::Component {
  RT_COMPONENT(LocalDailyQuestMgr)

 public:
  int Quest_RedPieceCount = 0;
  int Quest_BluePieceCount = 0;
  int Quest_YellowPieceCount = 0;
  int Quest_UseLineBreakerCount = 0;
  int Quest_UseBombBreakerCount = 0;
  int Quest_UseRainbowBreakerCount = 0;
  int Quest_UseXBreakerCount = 0;
  int Quest_UseDarterCount = 0;
  int Quest_UseBoostergaugeCount = 0;
  int Quest_ConsecutiveClearCount = 0;
  int Quest_UseBoostergaugeCount_Singular = 0;

  /// Every counter back to 0.
  void init();
};

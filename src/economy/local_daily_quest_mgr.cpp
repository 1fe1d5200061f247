/*
 * Registers the level's quest counters by name with the runtime and sets them back to zero. Both
 * lists cover the same eleven counters, so a new one needs a line in each.
 */
#include "economy/local_daily_quest_mgr.h"

#include "runtime/core/describe.h"

RT_DESCRIBE(LocalDailyQuestMgr, rt::Component) {
  d.Field("Quest_RedPieceCount", &LocalDailyQuestMgr::Quest_RedPieceCount);
  d.Field("Quest_BluePieceCount", &LocalDailyQuestMgr::Quest_BluePieceCount);
  d.Field("Quest_YellowPieceCount", &LocalDailyQuestMgr::Quest_YellowPieceCount);
  d.Field("Quest_UseLineBreakerCount", &LocalDailyQuestMgr::Quest_UseLineBreakerCount);
  d.Field("Quest_UseBombBreakerCount", &LocalDailyQuestMgr::Quest_UseBombBreakerCount);
  d.Field("Quest_UseRainbowBreakerCount", &LocalDailyQuestMgr::Quest_UseRainbowBreakerCount);
  d.Field("Quest_UseXBreakerCount", &LocalDailyQuestMgr::Quest_UseXBreakerCount);
  d.Field("Quest_UseDarterCount", &LocalDailyQuestMgr::Quest_UseDarterCount);
  d.Field("Quest_UseBoostergaugeCount", &LocalDailyQuestMgr::Quest_UseBoostergaugeCount);
  d.Field("Quest_ConsecutiveClearCount", &LocalDailyQuestMgr::Quest_ConsecutiveClearCount);
  d.Field("Quest_UseBoostergaugeCount_Singular", &LocalDailyQuestMgr::Quest_UseBoostergaugeCount_Singular);
}

// The old values are lost, so they must be added to the record first. With 12 red pieces counted,
// the play screen adds 12 and this clears them; without the reset, the next game over would add
// those 12 again.
void LocalDailyQuestMgr::init() {
  Quest_RedPieceCount = 0;
  Quest_BluePieceCount = 0;
  Quest_YellowPieceCount = 0;
  Quest_UseLineBreakerCount = 0;
  Quest_UseBombBreakerCount = 0;
  Quest_UseRainbowBreakerCount = 0;
  Quest_UseXBreakerCount = 0;
  Quest_UseDarterCount = 0;
  Quest_UseBoostergaugeCount = 0;
  Quest_ConsecutiveClearCount = 0;
  Quest_UseBoostergaugeCount_Singular = 0;
}

// The daily quests are not in the game yet: no quest is chosen, so none is ever achieved.
#include "meta/quest/daily_quest_manager.h"

bool DailyQuestManager::CanShowDailyPopup() { return false; }
void DailyQuestManager::RefreshDailyQuest() {}
int DailyQuestManager::AchievedCount() { return 0; }

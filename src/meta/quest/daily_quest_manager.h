#pragma once
/// `DailyQuestManager`: the day's three daily quests, chosen each morning from the quest kinds and
/// counted from what the player does in levels. The lobby asks it whether an achieved quest waits to
/// be announced, and the world overlay has it refresh the day's quests on entry.
///
/// The daily quests themselves come with the meta-game; until then there is no daily quest, so
/// nothing is ever achieved or announced and a refresh chooses nothing.
class DailyQuestManager {
 public:
  /// True when a daily quest was achieved and has not been announced yet; the call marks such quests
  /// announced, so a second call answers false.
  static bool CanShowDailyPopup();
  /// Chooses the day's quests when the refresh time has passed (08:00 local time).
  static void RefreshDailyQuest();
  /// How many of the day's quests are achieved and not yet claimed.
  static int AchievedCount();
};

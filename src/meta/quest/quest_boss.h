#pragma once
/// `QuestBoss`: the quest chest at the foot of the quest page. It is ready once all three of the
/// day's quests are claimed, and a claim opens "QuestBossRewardPopup", which pays its contents.
///
/// Its state is the preference integer "QUEST_BOSS": 0 still playing, 1 ready, 2 claimed; absent,
/// or any other value, reads as 0. The daily refresh stores 0 again. One chest for the page.
#include "app/singleton.h"
#include "runtime/core/ref.h"

namespace rt {
class Object;
}

class QuestBoss : public SingletonComponent<QuestBoss> {
  RT_COMPONENT(QuestBoss)
 public:
  static constexpr const char* Key = "QUEST_BOSS";
  static constexpr const char* kRewardPopup = "QuestBossRewardPopup";
  static constexpr int kPlaying = 0;
  static constexpr int kAchieved = 1;
  static constexpr int kClaimed = 2;

  // Set in the page --------------------------------------------------------------------------
  rt::Ref<rt::Object> playingUI;
  rt::Ref<rt::Object> achievedUI;
  rt::Ref<rt::Object> completedUI;
  rt::Ref<rt::Object> ClaimBtn;

  /// The stored state, 0 when absent or unreadable.
  static int State();
  /// Stores the state and commits the store.
  static void SetState(int state);

  /// `UpdateState`, then `UpdateCurUI`; the quest page calls it after building its rows.
  void UpdateQuestBoss();
  /// Unless claimed: ready when the three quests of the day are claimed, otherwise playing.
  void UpdateState();
  /// Shows the look of the state: playing, ready, or claimed for any other value.
  void UpdateCurUI();
  /// The claim button: stores 2 and queues the reward popup. Only a ready chest answers, so a
  /// second press (a double tap) opens nothing more.
  void OnClickGet();
};

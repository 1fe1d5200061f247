#pragma once
/// `DailyQuest`: the base of the daily quest kinds (daily_quest_kinds.cpp). Each kind reads one
/// daily-quest counter of the game record and has a goal; the day's three quests are chosen and
/// refreshed by `DailyQuestManager`, and the quest page shows and claims them.
///
/// A daily quest's state goes through its own `SetState`, which writes whatever it is given and
/// raises nothing, so the daily reset can take it back to TRACKING and the quest manager neither
/// grants its reward nor announces it: the quest page grants the reward on a claim.
#include <string>

#include "meta/quest/quest.h"

class DailyQuest : public Kestrune::Quest::Quest {
  RT_COMPONENT(DailyQuest)
 public:
  /// Whether the daily-quest popup has announced the achieved quest in this run.
  enum class SEENPOPUP { NONE = 0, SEEN = 1 };

  /// The sprite of the goal's icon.
  virtual std::string NeedsName() const = 0;
  /// The goal is met by today's counters.
  virtual bool IsClear() const = 0;
  /// "current/target", the current value capped at the target.
  virtual std::string GetProgress() const = 0;

  /// Stores `value` whatever the stored state, commits the store, raises nothing.
  void SetState(Kestrune::Quest::STATE value) { StoreState(value); }
  using Quest::State;

  int CurRewardIndex() const { return curRewardIndex_; }
  void SetCurRewardIndex(int index) { curRewardIndex_ = index; }
  SEENPOPUP SeenPopup() const { return seenPopup_; }
  void SetSeenPopup(SEENPOPUP seen) { seenPopup_ = seen; }

  /// The count paid on a claim: 1 for an item; for coins 5 in tiers 0 and 1 and 8 in tier 2.
  int GetCurRewardCount() const;
  /// The element of the '%'-separated `RewardItemName` at the current reward index; empty when the
  /// list is shorter.
  std::string GetCurRewardItemName() const;
  /// Draws the reward: coins 30 % of the time, otherwise one of the three items, each equally.
  void UpdateRandomCurRewardIndex();

 private:
  int curRewardIndex_ = 0;
  SEENPOPUP seenPopup_ = SEENPOPUP::NONE;
};

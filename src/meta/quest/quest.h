#pragma once
/// `Kestrune::Quest::Quest`: one quest of the quest module, a component with an identity, texts, a
/// reward and a three-step state kept in the preference store under "KX_QUEST_" + `ID()`.
///
/// When it becomes enabled it registers itself with the run's `QuestManager` (quest_manager.h),
/// which starts its tracking and reacts to its state changes: the reward is granted when the state
/// becomes REWARDED, the quest is announced when it becomes ACHIEVED. Through `SetState` the state
/// only moves forward; a lower or equal value is ignored.
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/event.h"

namespace Kestrune::Quest {

/// A quest's stored state, an integer in the preference store.
enum class STATE : int {
  TRACKING = 0,  ///< running; also what an absent or unreadable value reads as
  ACHIEVED = 1,  ///< goal met, reward not yet taken
  REWARDED = 2,  ///< reward taken
};

class Quest : public rt::Component {
  RT_COMPONENT(Quest)
 public:
  static constexpr const char* SAVE_KEY_PREFIX = "KX_QUEST_";

  /// Raised by `SetState` after a forward change, with the quest and its new state.
  rt::Event<Quest&, STATE> OnChangeState;

  /// The tier (daily quests: 0, 1 or 2).
  virtual int GroupIndex() const = 0;
  /// The kind number within the tier (daily quests: 0 to 11).
  virtual int Index() const = 0;
  virtual std::string Title() const = 0;
  virtual std::string Description() const = 0;
  /// The wallet item id of the reward.
  virtual std::string RewardItemName() const = 0;
  virtual int RewardCount() const = 0;
  /// Unique among all quests; also the preference key's suffix.
  virtual std::string ID() const = 0;
  /// Whether the quest counts as achieved when it is enabled; false unless a kind says otherwise.
  virtual bool IsAchieved() const { return false; }
  virtual void BeginTracking() = 0;
  virtual void EndTracking() = 0;

  std::string Key() const { return SAVE_KEY_PREFIX + ID(); }
  /// The stored state; TRACKING when nothing, or a value outside the three states, is stored.
  STATE State() const;
  /// Stores `value` only when it is above the stored state, commits the store and raises
  /// `OnChangeState`; anything else is ignored without a trace.
  void SetState(STATE value);

 protected:
  /// Writes the state and commits the store, raising nothing.
  void StoreState(STATE value) const;
  /// Marks the quest ACHIEVED when it is still TRACKING and `IsAchieved` holds (without the event),
  /// then registers it.
  void OnEnable() override;
};

}  // namespace Kestrune::Quest

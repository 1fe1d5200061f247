/*
 * Keeps a quest's state in the preference store, range-checked on reading and committed on every
 * write.
 */
#include "meta/quest/quest.h"

#include "meta/quest/quest_manager.h"
#include "runtime/core/describe.h"
#include "runtime/store/prefs.h"

namespace Kestrune::Quest {

RT_DESCRIBE(Quest, rt::Component) {}

STATE Quest::State() const {
  const int stored = rt::Prefs::Get().GetInt(Key(), 0);
  if (stored < static_cast<int>(STATE::TRACKING) || stored > static_cast<int>(STATE::REWARDED))
    return STATE::TRACKING;
  return static_cast<STATE>(stored);
}

void Quest::StoreState(STATE value) const {
  rt::Prefs::Get().SetInt(Key(), static_cast<int>(value));
  rt::Prefs::Commit();
}

void Quest::SetState(STATE value) {
  // The stored state decides, so a repeated or backward call neither writes nor raises the event.
  if (static_cast<int>(State()) >= static_cast<int>(value)) return;
  StoreState(value);
  OnChangeState.Raise(*this, value);
}

void Quest::OnEnable() {
  // Settled before registering, so the manager receives a quest whose stored state is already
  // current.
  if (State() == STATE::TRACKING && IsAchieved()) StoreState(STATE::ACHIEVED);
  QuestManager::Register(*this);
}

}  // namespace Kestrune::Quest

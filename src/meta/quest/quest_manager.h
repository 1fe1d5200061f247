#pragma once
/// `Kestrune::Quest::QuestManager`: the quest component, one for the whole run.
///
/// The title places it under "1.Director", taken either from the title scene's own object or from
/// the template "Templates/QuestManager", so it lives across every engine scene change; the rest of
/// the game reaches it through `Instance()` (app/singleton.h), and a second copy destroys itself.
///
/// So far it is only that single instance. The meta-game's quest work adds what it holds and does:
/// the quest list and its counters, their progress records, the daily refresh and the rewards.
#include "app/singleton.h"

namespace Kestrune::Quest {

class QuestManager : public SingletonComponent<QuestManager> {
  RT_COMPONENT(QuestManager)
};

}  // namespace Kestrune::Quest

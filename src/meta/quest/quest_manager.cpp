#include "meta/quest/quest_manager.h"

#include "runtime/core/describe.h"

namespace Kestrune::Quest {

RT_DESCRIBE(QuestManager, rt::Component) {}

}  // namespace Kestrune::Quest

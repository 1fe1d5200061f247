#include "automation/actions.h"

#include <algorithm>

#include "automation/action_kinds.h"

namespace Automation {

const std::vector<ActionKind>& ActionTable() {
  static const std::vector<ActionKind> table = [] {
    std::vector<ActionKind> out;
    AddTouchActions(out);
    AddElementActions(out);
    AddSceneActions(out);
    AddGameActions(out);
    // Registered in the order of their names, as drivers list them.
    std::sort(out.begin(), out.end(),
              [](const ActionKind& a, const ActionKind& b) { return a.name < b.name; });
    return out;
  }();
  return table;
}

}  // namespace Automation

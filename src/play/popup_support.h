#pragma once
/// Small helpers that the popups of the play screen share: showing an optional object, reading the
/// level out of a popup parameter, and the goal-type decorations.
#include <any>
#include <string>
#include <vector>

#include "runtime/core/ref.h"

namespace Data {
class Level;
}
namespace rt {
class Object;
}

namespace play_popups {

/// Shows or hides the object when it is set; an unset reference is left alone.
void Show(const rt::Ref<rt::Object>& object, bool on);
/// The level a popup was opened with, or null when the parameter holds no (non-null) `Data::Level*`.
Data::Level* LevelParam(const std::any& param);
/// Hides every decoration and shows the one at `index` (when there is one).
void ShowOnly(const std::vector<rt::Ref<rt::Object>>& decorations, int index);
/// The shown level number, "Level 4" for global index 10.
std::string LevelTitle(int globalIndex);

}  // namespace play_popups

/*
 * Shared popup helpers that answer an unset reference, a parameter of another type or an index
 * outside the list with no effect or null rather than failing.
 */
#include "play/popup_support.h"

#include <string>

#include "economy/level_numbers.h"
#include "runtime/core/object.h"

namespace play_popups {

void Show(const rt::Ref<rt::Object>& object, bool on) {
  if (rt::Object* o = object.Get()) o->SetActive(on);
}

Data::Level* LevelParam(const std::any& param) {
  auto* level = std::any_cast<Data::Level*>(&param);
  return level ? *level : nullptr;
}

void ShowOnly(const std::vector<rt::Ref<rt::Object>>& decorations, int index) {
  for (const auto& d : decorations) Show(d, false);
  // An index such as -1 leaves every decoration hidden.
  if (index >= 0 && index < static_cast<int>(decorations.size())) Show(decorations[index], true);
}

std::string LevelTitle(int globalIndex) {
  return "Level " + std::to_string(Economy::subtutoriallevel(globalIndex));
}

}  // namespace play_popups

#include "play/popup_support.h"

#include <string>

#include "app/scene/scene.h"
#include "economy/level_numbers.h"
#include "runtime/core/log.h"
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
  if (index >= 0 && index < static_cast<int>(decorations.size())) Show(decorations[index], true);
}

std::string LevelTitle(int globalIndex) {
  return "Level " + std::to_string(Economy::subtutoriallevel(globalIndex));
}

bool OpenPending(std::string_view popupName, std::any param, std::function<void(const std::any&)> onClose) {
  if (!Scene::HasPopup(popupName)) {
    rt::log::Warning("\"{}\" is not in this build", popupName);
    return false;
  }
  return Scene::ShowPopup(popupName, std::move(param), std::move(onClose));
}

}  // namespace play_popups

/*
 * Holds the enabled toggles of a group and settles which may be on. Toggles call in when they
 * join, leave or turn on, and the group answers through Set, which does not ask the group again.
 */
#include "runtime/ui/ui_toggle_group.h"

#include <algorithm>

#include "runtime/core/describe.h"
#include "runtime/ui/ui_toggle.h"

namespace rt {

RT_DESCRIBE(UiToggleGroup, Component) { d.Field("allowNone", &UiToggleGroup::allowNone_); }

UiToggle* UiToggleGroup::ActiveToggle() const {
  for (auto& t : toggles_)
    if (t && t->IsOn()) return t.Get();
  return nullptr;
}

std::vector<UiToggle*> UiToggleGroup::Toggles() const {
  std::vector<UiToggle*> out;
  for (auto& t : toggles_)
    if (t) out.push_back(t.Get());
  return out;
}

void UiToggleGroup::Join(UiToggle& t) {
  std::erase_if(toggles_, [](const Ref<UiToggle>& r) { return !r; });
  if (std::find(toggles_.begin(), toggles_.end(), Ref<UiToggle>(&t)) == toggles_.end())
    toggles_.emplace_back(&t);
  if (!t.IsOn()) return;
  for (auto& other : toggles_)
    if (other && other.Get() != &t && other->IsOn()) {
      // The newcomer yields, and the toggle already on stays on. Returning at once also matters
      // because listeners run inside Set and may change the list being walked.
      t.Set(false);
      return;
    }
}

void UiToggleGroup::Leave(UiToggle& t) {
  std::erase_if(toggles_, [&](const Ref<UiToggle>& r) { return !r || r.Get() == &t; });
}

void UiToggleGroup::TurnOthersOff(const UiToggle& on) {
  auto members = toggles_;  // a listener may move toggles between groups
  for (auto& t : members)
    if (t && t.Get() != &on) t->Set(false);
}

}  // namespace rt

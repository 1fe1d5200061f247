/*
 * Keeps an on/off state in step with its graphic, its listeners and its group. Changes after
 * loading go through Set; SetIsOn first has the group turn the others off, and enabling or
 * disabling the toggle joins or leaves the group.
 */
#include "runtime/ui/ui_toggle.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/ui/ui_toggle_group.h"

namespace rt {

RT_DESCRIBE(UiToggle, UiButton) {
  d.Field("isOn", &UiToggle::on_);
  d.Field("group", &UiToggle::group_);
  d.Field("onGraphic", &UiToggle::onGraphic_);
  d.Field("changeMessage", &UiToggle::changeMessage_);
}

void UiToggle::SetIsOn(bool on) {
  if (on == on_) return;
  // The others go off while this one is still off, so their listeners do not find two on. A
  // disabled toggle skips this, and Join settles any conflict later.
  if (UiToggleGroup* g = group_.Get(); on && g && IsActiveAndEnabled()) g->TurnOthersOff(*this);
  Set(on);
}

void UiToggle::SetGroup(UiToggleGroup* group) {
  bool member = IsActiveAndEnabled();
  if (UiToggleGroup* old = group_.Get(); old && member) old->Leave(*this);
  group_ = group;
  if (group && member) group->Join(*this);
}

void UiToggle::SetOnGraphic(Object* graphic) {
  onGraphic_ = graphic;
  Show();
}

void UiToggle::OnEnable() {
  UiButton::OnEnable();
  Show();
  if (UiToggleGroup* g = group_.Get()) g->Join(*this);
}

void UiToggle::OnDisable() {
  if (UiToggleGroup* g = group_.Get()) g->Leave(*this);
}

void UiToggle::OnClicked() {
  UiToggleGroup* g = group_.Get();
  // Blocks the tap only; SetIsOn(false) from code still leaves none on.
  if (on_ && g && !g->AllowNone()) return;
  SetIsOn(!on_);
}

void UiToggle::Set(bool on) {
  if (on == on_) return;
  on_ = on;
  Show();
  onChanged.Raise(*this, on);
  Send(changeMessage_);
}

void UiToggle::Show() {
  if (Object* g = onGraphic_.Get()) g->SetActive(on_);
}

}  // namespace rt

/*
 * Turns pointer callbacks into press state, events and named messages. A press is held from down
 * to up, while the pressed flag follows whether the finger is over the item. SetPressed is where
 * onDown and onUp are raised, and it ignores a repeated value, so the two alternate.
 */
#include "runtime/ui/ui_item.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"

namespace rt {

RT_DESCRIBE(UiItem, Component) {
  d.Field("interactable", &UiItem::interactable_);
  d.Field("messageTarget", &UiItem::target_);
  d.Field("downMessage", &UiItem::downMessage_);
  d.Field("upMessage", &UiItem::upMessage_);
  d.Field("clickMessage", &UiItem::clickMessage_);
  d.Field("releaseMessage", &UiItem::releaseMessage_);
}

void UiItem::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // The press stays held, so the later pointer up still raises onRelease. The cancelled flag lasts
  // until the next pointer down, so neither sliding back nor turning the item on again revives
  // this press.
  if (!interactable && held_) {
    cancelled_ = true;
    SetPressed(false);
  }
  OnLookChanged();
}

void UiItem::OnPointerDown(const PointerEventData& e) {
  if (!interactable_) return;
  held_ = true;
  cancelled_ = false;
  SetPressed(true);
}

void UiItem::OnPointerEnter(const PointerEventData& e) {
  if (held_ && !cancelled_) SetPressed(true);
}

void UiItem::OnPointerExit(const PointerEventData& e) { SetPressed(false); }

void UiItem::OnPointerUp(const PointerEventData& e) {
  // A press that was refused while non-interactable never became held, so its up raises nothing,
  // not even onRelease.
  if (!held_) return;
  held_ = false;
  SetPressed(false);
  // Interactable is tested again because an onUp listener may just have turned it off; held is
  // already false by then, so SetInteractable would not have set the cancelled flag.
  if (e.tap && !cancelled_ && interactable_) {
    onClick.Raise(*this);
    Send(clickMessage_);
    OnClicked();
  }
  onRelease.Raise(*this);
  Send(releaseMessage_);
}

void UiItem::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  OnLookChanged();
  if (pressed) {
    onDown.Raise(*this);
    Send(downMessage_);
  } else {
    onUp.Raise(*this);
    Send(upMessage_);
  }
}

void UiItem::Validate(std::vector<std::string>& problems) const {
  for (const std::string* message : {&downMessage_, &upMessage_, &clickMessage_, &releaseMessage_}) {
    if (message->empty()) continue;
    Object* target = target_.Get();
    if (!target) {
      problems.push_back(Describe() + ": sends '" + *message + "' but has no message target");
      continue;
    }
    bool received = false;
    for (size_t i = 0; i < target->ComponentCount() && !received; ++i)
      received = target->ComponentAt(i)->Type().FindMessage(*message) != nullptr;
    if (!received)
      problems.push_back(Describe() + ": nothing on " + target->Path() + " receives '" + *message + "'");
  }
}

void UiItem::Send(const std::string& message) {
  Object* target = target_.Get();
  if (message.empty() || !target || !target->ActiveInHierarchy()) return;
  target->SendMessage(message, std::any(this));
}

void UiItem::SimulateClick() {
  if (!interactable_) return;
  onClick.Raise(*this);
  Send(clickMessage_);
  OnClicked();
}

}  // namespace rt

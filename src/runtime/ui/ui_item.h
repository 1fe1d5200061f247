#pragma once
/// A clickable item of the UI: a button, a toggle, a field, or any object the finger may press.
///
/// The item needs a collider on its object or under it (see collider.h); the press of anything
/// under it that has no handler of its own reaches the item. It tells what the finger does through
/// four owned events, each also sent, when its name is set, as a named message (with the item as
/// argument) to the message target object:
/// - `onDown`: the item becomes pressed: the finger went down on it, or slid back onto it while
///   still held;
/// - `onUp`: it stops being pressed: the finger slid off, lifted, or the press was cancelled (a
///   drag took it, the item stopped being interactable). Every `onDown` is followed by one `onUp`;
/// - `onClick`: the press was a tap (see pointer_handler.h);
/// - `onRelease`: the press that began on the item is over: the finger lifted, wherever, or a
///   drag took the press.
/// At the end of a press the order is `onUp`, `onClick`, `onRelease`. Like the pointer's own up,
/// `onUp` and `onRelease` arrive also when the item's object was deactivated or recycled into a pool
/// meanwhile; an inactive target receives no message.
///
/// A non-interactable item ignores presses, but still takes them: nothing under it is pressed.
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/object.h"
#include "runtime/input/pointer_handler.h"

namespace rt {

class UiItem : public Component, public PointerHandler {
  RT_COMPONENT(UiItem)
 public:
  bool Interactable() const { return interactable_; }
  /// Turning it off ends a press in progress: `onUp` at once, and no click.
  void SetInteractable(bool interactable);
  /// The finger is down on the item and over it.
  bool IsPressed() const { return pressed_; }
  /// A press that began on the item is in progress, over it or not.
  bool IsHeld() const { return held_; }

  /// The object that receives the named messages; none sends none.
  Object* MessageTarget() const { return target_.Get(); }
  void SetMessageTarget(Object* target) { target_ = target; }
  /// Message names; an empty one sends nothing.
  void SetDownMessage(std::string name) { downMessage_ = std::move(name); }
  void SetUpMessage(std::string name) { upMessage_ = std::move(name); }
  void SetClickMessage(std::string name) { clickMessage_ = std::move(name); }
  void SetReleaseMessage(std::string name) { releaseMessage_ = std::move(name); }

  Event<UiItem&> onDown, onUp, onClick, onRelease;

  /// What a tap on an interactable item does (`onClick`, its message, the item's own reaction),
  /// without a finger: a tutorial's spotlight passes its tap on to the control under it. A
  /// non-interactable item ignores it.
  void SimulateClick();

  void Validate(std::vector<std::string>& problems) const override;

 protected:
  /// The item's look may have changed (pressed, or interactable).
  virtual void OnLookChanged() {}
  /// A tap, after `onClick` and its message.
  virtual void OnClicked() {}

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  /// Sends the named message to the message target, when both are there and the target is active.
  void Send(const std::string& message);

 private:
  void SetPressed(bool pressed);

  bool interactable_ = true;
  Ref<Object> target_;
  std::string downMessage_, upMessage_, clickMessage_, releaseMessage_;
  bool pressed_ = false;
  bool held_ = false;
  bool cancelled_ = false;  // this press can no longer click
};

}  // namespace rt

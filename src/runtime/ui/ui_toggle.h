#pragma once
/// A button that stays on or off: a tap flips it. Its on graphic (an object, say a check mark)
/// is active exactly while it is on.
///
/// In a group (see ui_toggle_group.h) at most one toggle is on: turning one on turns the others
/// off, and unless the group allows none, a tap on the one that is on leaves it on.
#include "runtime/ui/ui_button.h"

namespace rt {

class UiToggleGroup;

class UiToggle : public UiButton {
  RT_COMPONENT(UiToggle)
 public:
  bool IsOn() const { return on_; }
  /// Sets the state; in a group, turning on turns the others off. Raises `onChanged` when the
  /// state changes.
  void SetIsOn(bool on);
  UiToggleGroup* Group() const { return group_.Get(); }
  /// Moves the toggle into `group` (null: into none).
  void SetGroup(UiToggleGroup* group);
  Object* OnGraphic() const { return onGraphic_.Get(); }
  void SetOnGraphic(Object* graphic);

  /// The new state; also sent as the message `changeMessage` (with the toggle as its argument,
  /// through the item's message target) when that is set.
  Event<UiToggle&, bool> onChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnClicked() override;

 private:
  friend class UiToggleGroup;
  void Show();
  void Set(bool on);  // without asking the group

  bool on_ = false;
  Ref<UiToggleGroup> group_;
  Ref<Object> onGraphic_;
  std::string changeMessage_;
};

}  // namespace rt

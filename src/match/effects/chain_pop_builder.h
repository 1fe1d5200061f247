#pragma once
/// `ChainPopBuilder`: whenever its object is shown, the buttons and other UI items under it pop in
/// one row after another: each grows from nothing with a small wobble at the end, items on the same
/// height together, a row every `popIntervalSec`. DOWN starts with the highest row, UP with the
/// lowest. Items whose name matches an entry of `ignoreList` are left alone.
///
/// The items are collected once when the component is created, and again when it is shown with
/// none. Showing the object while a pop runs first snaps that pop to its end. The running pop is
/// the tween sequence whose id is the object's name.
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"

namespace rt {
class Object;
}

class ChainPopBuilder : public rt::Component {
  RT_COMPONENT(ChainPopBuilder)
 public:
  enum class Y_DIRECTION : int { UP = 0, DOWN = 1 };

  /// Collects the UI items under this object, drops the ignored ones and puts them in popping order.
  void Init();
  /// Appends `root` and its descendants (depth first, children in order, shown or not) that carry a
  /// UI item and are not yet listed.
  void CollectUIItems(rt::Object& root);
  /// Drops every item whose name is the name of an entry of `ignoreList`.
  void RemoveItemsByIgnoreList();
  /// True unless the direction is DOWN.
  bool IsAscending() const;
  /// Sorts the items by world y; items of one height keep their order.
  void ArrangeItems(bool ascending);
  /// The item stands at the height of the item before it (never for the first).
  bool IsSamePositionWithPrevItem(const rt::Object& item) const;
  /// Shrinks the item to nothing and answers the tween that grows it back to its scale over 0.2 s,
  /// showing it when it starts and wobbling it when it ends.
  rt::Tween MakeTweener(rt::Object& item);
  /// From 0.95 of its scale back to its scale over 0.2 s, with an overshoot.
  static rt::Tween AnimateLikePudding(rt::Object& item);
  /// The pop (see the header comment).
  rt::Task AnimateChainPop();

  Y_DIRECTION direction = Y_DIRECTION::DOWN;
  float delaySecOnStart = 0;
  float popIntervalSec = 0.03f;
  std::vector<rt::Ref<rt::Object>> ignoreList;
  /// The items in popping order.
  std::vector<rt::Ref<rt::Object>> items;

 protected:
  void Awake() override;
  void OnEnable() override;
};

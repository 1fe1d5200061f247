#pragma once
/// The grid of level buttons that a page of a paged scroll carries when the pager is set to level
/// packages. The world map implements it (its class is registered as `kClassName`); the pager
/// only knows this door, and adds that class by name to a page template that has none.
#include <cstddef>

#include "runtime/core/component.h"

namespace rt {
class Object;
}

class SprUIScrollPage;

class LevelPackage : public rt::Component {
  RT_COMPONENT(LevelPackage)
 public:
  static constexpr const char* kClassName = "PackagePage";

  /// Lays the buttons out for `scrollPage`'s grid, making the ones that are missing.
  virtual void Reset(SprUIScrollPage& scrollPage) = 0;
  /// The button at `index`, or null when there is none there.
  virtual rt::Object* operator[](size_t index) const = 0;
};

#pragma once
/// Two small components for scene bindings. `CustomAction` offers colour operations and the extra
/// moves sound to a scene's controls; no code calls them. `SolvingOrder` has no behaviour.
#include <cstdint>

#include "runtime/core/component.h"

namespace Data {
class Level;
}

class CustomAction : public rt::Component {
  RT_COMPONENT(CustomAction)
 public:
  /// Any of six colours in bonus time, else one of the level's colours.
  int32_t GetColorIndex();
  /// Draws again until the colour differs from `except` (when 0 or more); answers `except` itself
  /// when the level has no other colour.
  int32_t GetRandomColorIndex(int32_t except);
  /// The level's colour entry for a cell, stored 1-based: a stored 0 gives -1.
  int32_t GetColorIndex(const Data::Level& level, int32_t colorIndex);
  /// Plays "item_extramoves".
  void AddExtraMoves();
};

class SolvingOrder : public rt::Component {
  RT_COMPONENT(SolvingOrder)
};

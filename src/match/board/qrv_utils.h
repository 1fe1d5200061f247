#pragma once
/// `QRVUtils`: the one door to the running engine, and the fitting of a view object to one cell.
///
/// `GM` is set by the engine itself when it is created and never cleared; every part of the rules
/// reaches the engine through it. The fitting operations scale an object so that the larger side
/// of its renderer's bounds is one cell pitch (`GameManager::Size`); the ratio arguments take no
/// part and the three `autoScale` forms are one operation under three names. Main thread only.
#include <string>

#include <glm/vec3.hpp>

#include "match/board/board_fwd.h"
#include "runtime/draw/bounds.h"

namespace rt {
class Object;
}

class QRVUtils {
 public:
  /// The running engine, or null before the first is created.
  static GameManager* GM;

  /// Scale 1, measure the bounds, scale to pitch / the larger side (at least 1e-7), asserting
  /// "autoScaleRatio val <= 0.1f" when the factor is not above 0.1 (applied all the same); a box
  /// collider is sized to the unscaled extent.
  static void autoScaleRatio(rt::Object& obj, float ratio);
  static void autoScale(rt::Object& obj);
  static void autoScalePadded(rt::Object& obj);
  static void autoScaleHexagon(rt::Object& obj);
  /// The factor `autoScaleRatio` would apply, with the same assertion; leaves the object at scale 1.
  static float GetScaleRatio(rt::Object& obj, float ratio);
  /// The world bounds of the object's renderer, else its first descendant's; empty bounds and a
  /// logged error naming the object when it has none.
  static rt::Bounds findObjectBounds(rt::Object& obj);
  /// A pooled item flies from `startPos` to `targetPos` over `duration`, growing then shrinking,
  /// and goes back to the pool. Nothing calls it.
  static void ShowItemGainEffect(const std::string& itemName, glm::vec3 startPos, glm::vec3 targetPos,
                                 float duration);
};

#pragma once
/// Small views the rules drive on the board: the dashed board outline (`DashBound`), the bonus-time
/// banner (`WordEffect`) and the turning picture of a rainbow piece (`Shining`).
#include <vector>

#include <glm/vec3.hpp>

#include "app/pool/kx_recycler.h"
#include "match/board/board_fwd.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

/// Draws the outline around the given cells at the given cell scale.
class DashBound : public rt::Component {
  RT_COMPONENT(DashBound)
 public:
  float blockScale = 1.0f;
  void SetBlockPositions(const std::vector<Point>& blks);
};

/// The bonus-time banner, pooled as "WordEffect"; given back to the pool after the lollipop hides.
class WordEffect : public KXRecycler {
  RT_COMPONENT(WordEffect)
 public:
  rt::Ref<rt::Object> lollipop;
  rt::Task CoShowEffectLollipop(glm::vec3 campos);
};

/// Turns the picture through a full turn per `duration`, looping.
class Shining : public rt::Component {
  RT_COMPONENT(Shining)
 public:
  void OnEnable() override;
  void OnDisable() override;
  float duration = 1.0f;
};

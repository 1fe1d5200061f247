#pragma once
/// `DefaultEffect`: the component on every pooled effect template; the effect manager lends the
/// object, places it and starts it through one of these operations.
#include <string>

#include <glm/vec3.hpp>

#include "app/pool/kx_recycler.h"
#include "match/board/board_fwd.h"
#include "match/board/directions.h"
#include "match/effects/effect_types.h"

class DefaultEffect : public KXRecycler {
  RT_COMPONENT(DefaultEffect)
 public:
  /// Plays the effect's particle system.
  void ShowEffect();
  /// The hammer swing from the effect's place to `to`.
  void ShowHammerEffect(glm::vec3 to);
  /// Scales the sweep by `size`, then plays it.
  void ShowLineEffect(LINE_EFFECT_TYPE size);
  /// The puzzle line power's flight; hides itself at its end.
  void NewShowIngameLinePopEffect(Board& cell, glm::vec3 destination, float dimension,
                                  QRV_DIRECTION direction, float duration);
  void PlayTwoTwoEffect(glm::vec3 position, int32_t color, const std::string& combinationName);
};

#pragma once
/// `Shining`: turns its object about z, a full turn every `duration` seconds, for as long as it is
/// enabled: clockwise (towards -360 degrees) unless `isClockwise` is cleared. Enabling it starts
/// again from no rotation; disabling it stops the turn where it is. The rainbow piece's picture
/// and the glows behind rewards carry one.
#include "runtime/core/component.h"
#include "runtime/tween/tween.h"

class Shining : public rt::Component {
  RT_COMPONENT(Shining)
 public:
  void OnEnable() override;
  void OnDisable() override;

  /// Seconds of one full turn.
  float duration = 20.0f;
  bool isClockwise = true;
  /// The running turn; inactive while disabled.
  rt::Tween tweener;
};

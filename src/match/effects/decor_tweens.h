#pragma once
/// Decorations of the screens and popups that move by themselves once their object is shown: a
/// one-shot or looping tween (`TweenAnim`), a candy pop-in (`Candy`) and a jelly wobble
/// (`PuddingAnimation`). None reads game state; every setting is a field set on the object.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "runtime/core/component.h"
#include "runtime/core/task.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween.h"

/// One tween of the local position, rotation (Euler degrees) or scale to `targetValue`, started
/// once when the component first runs, after `delay`; endless when `isLoop`. Deactivating the
/// object does not stop it.
class TweenAnim : public rt::Component {
  RT_COMPONENT(TweenAnim)
 public:
  enum class TweenType : int32_t { Position = 0, Rotation = 1, Scale = 2 };
  void Start() override;

  float delay = 0.5f;
  float duration = 1.0f;
  TweenType tweenType = TweenType::Position;
  rt::Ease ease = rt::Ease::Linear;
  glm::vec3 targetValue{0.0f};
  bool isLoop = false;
};

/// Pops its object in from nothing to full size with a bounce (0.5 s) each time it is enabled.
class Candy : public rt::Component {
  RT_COMPONENT(Candy)
 public:
  void OnEnable() override;
  void OnDisable() override;
  rt::Tween tweener;
};

/// Wobbles its object like a jelly while enabled: x and y scale swing to `targetScale` and back
/// over `duration`, y `yDelay` later; with `playOnce` a single swing, after which the scale goes
/// back to what it was. Disabling it puts the scale back at once.
class PuddingAnimation : public rt::Component {
  RT_COMPONENT(PuddingAnimation)
 public:
  /// Starts the wobble of `target`'s `PuddingAnimation`, adding one with the defaults when it
  /// has none. Nothing for an inactive object.
  static void Do(rt::Object& target);
  /// Stops every tween of the object and puts back its scale from creation.
  void Reset();
  /// Tweens the scale back to the scale from creation over half of `duration`.
  rt::Tween TweenScaleToOriginal();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  glm::vec2 targetScale{1.02f, 0.97f};
  float duration = 1.2f;
  bool playOnce = false;
  float yDelay = 0.1f;
  rt::Ease ease = rt::Ease::InOutCubic;
  glm::vec3 originalScale{1.0f};

 private:
  rt::Task coAnimate();
};

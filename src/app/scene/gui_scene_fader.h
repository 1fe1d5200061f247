#pragma once
/// `GUISceneFader`: the full-screen colour that the "Fade" transition animates.
///
/// One instance for the whole run: a fader in a loaded scene, or one made on first use (and kept
/// across engine scene loads). While its colour has any alpha it is drawn over the whole game area,
/// in front of everything the cameras drew.
#include "app/singleton.h"
#include "runtime/core/color.h"
#include "runtime/tween/tween.h"

class GUISceneFader : public SingletonComponent<GUISceneFader> {
  RT_COMPONENT(GUISceneFader)
 public:
  /// Tweens the colour to clear black over `sec` seconds.
  static rt::Tween FadeIn(float sec);
  /// Tweens the colour to black with `alpha` over `sec` seconds.
  static rt::Tween FadeOut(float sec, float alpha);

  const rt::Color& FadeColor() const { return fadeColor_; }

 protected:
  void Init() override;
  void Update() override;

 private:
  rt::Tween FadeTo(float alpha, float sec);

  /// Starts as a light shade, so that the first fade out starts from it.
  rt::Color fadeColor_ = rt::Color::Black().WithAlpha(0.3f);
};

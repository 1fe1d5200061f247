#pragma once
/// Decorations that glow or flicker on their own while their object is shown: a twinkle
/// (`Bling`), a two-picture flip (`LoopChangeSprite`) and two periodic glows behind a picture
/// (`TreasureCircleAnimation`, which also wobbles the picture, and `BackShiningAnimation`). Each
/// starts from its first step when enabled and stops, tidying up, when disabled.
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/draw/sprite_renderer.h"

class PuddingAnimation;

/// Transparent, then every 0 to 4 s (drawn anew each time) a yellow twinkle: 1 s in, 1 s out.
class Bling : public rt::Component {
  RT_COMPONENT(Bling)
 public:
  void OnEnable() override;
  void OnDisable() override;
  rt::Ref<rt::SpriteRenderer> bling;

 private:
  rt::Task CoBling();
};

/// Shows `spriteName1` and `spriteName2` in turn, `interval` seconds each. An empty name is
/// reported (one report per name) and the flip still runs.
class LoopChangeSprite : public rt::Component {
  RT_COMPONENT(LoopChangeSprite)
 public:
  void OnEnable() override;
  void OnDisable() override;
  rt::Ref<rt::SpriteRenderer> sprite;
  float interval = 0.5f;
  std::string spriteName1;
  std::string spriteName2;

 private:
  rt::Task CoChangeSprite();
};

/// The glow cycle both circles share: transparent for 4 s, then a 1 s fade to 65 % with a 2 s
/// quarter turn, 1 s, a 1 s fade out, 1 s, and again. Disabling it stops the glow where it is.
class BackShiningAnimation : public rt::Component {
  RT_COMPONENT(BackShiningAnimation)
 public:
  void OnEnable() override;
  void OnDisable() override;
  rt::Ref<rt::SpriteRenderer> circle;

 protected:
  rt::Task CoDo();
  virtual void OnGlow() {}
  virtual void OnDark() {}
  void StopGlow();
};

/// The glow cycle with its circle shown only while it glows, and the picture `image` wobbling
/// (its `PuddingAnimation` enabled) from each glow until the glow has faded.
class TreasureCircleAnimation : public BackShiningAnimation {
  RT_COMPONENT(TreasureCircleAnimation)
 public:
  void OnEnable() override;
  void OnDisable() override;
  rt::Ref<PuddingAnimation> image;

 protected:
  void OnGlow() override;
  void OnDark() override;
};

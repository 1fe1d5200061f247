#pragma once
/// `ClearPopupButton`: fades a button of the clear popup in. Its elements (a sprite, a label, an
/// image, each optional) start white and transparent with the button untouchable; `FadeIn` brings
/// them to opaque white. Nothing in the clear popup calls it; a popup may, by name.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class BoxCollider;
class Label;
class SpriteRenderer;
}  // namespace rt

class ClearPopupButton : public rt::Component {
  RT_COMPONENT(ClearPopupButton)
 public:
  rt::Ref<rt::BoxCollider> buttonCollider;
  rt::Ref<rt::SpriteRenderer> buttonSprite;
  /// The three optional elements.
  rt::Ref<rt::SpriteRenderer> textSprite;
  rt::Ref<rt::Label> label;
  rt::Ref<rt::SpriteRenderer> imageSprite;

  /// Completes each element's running colour tween (tagged with the element's id), disables the
  /// collider and makes each element white with alpha 0.
  void ResetButton();
  /// `ResetButton`, then each element to opaque white over `duration` (in-quad); the collider stays
  /// disabled.
  void FadeIn(float duration);
};

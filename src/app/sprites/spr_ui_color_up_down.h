#pragma once
/// Darkens (or tints) a button while the finger is down on it.
///
/// `SprUIColorUpDown` collects the colour-bearing parts of a button (its sprites and labels),
/// remembers each one's normal ("up") colour, and on the press and release of the UI item on its
/// own object tweens every part to its pressed colour and back. Parts that sit on `target` itself
/// use the component's `upColor` and go to `downColor` exactly; parts on descendants keep their
/// own colour as up colour and are multiplied by `downColor` when pressed, so a red label under a
/// grey-pressing button turns dark red rather than grey. A graded label's foot colour is multiplied
/// by `downColor` wherever the label sits. The theme recolours such buttons through the message
/// "OnChangeTheme".
///
/// An object without a UI item still collects its parts, but never tweens them.
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"

/// A sprite of the button and the colour it shows when the button is up.
struct SprColorSprite {
  rt::Ref<rt::SpriteRenderer> sprite;
  rt::Color upColor = rt::Color::White();
};

/// A label of the button and the colours it shows when the button is up: `upBottomColor` is the
/// foot of its gradient, when it has one.
struct SprColorTextMesh {
  rt::Ref<rt::Label> textMesh;
  rt::Color upColor = rt::Color::White();
  rt::Color upBottomColor = rt::Color::White();
};

class SprUIColorUpDown : public rt::Component {
  RT_COMPONENT(SprUIColorUpDown)
 public:
  /// The normal colour of the parts on `target`; setting it only stores it (the next
  /// `SetColor(true)` or release shows it).
  const rt::Color& UpColor() const { return upColor_; }
  void SetUpColor(const rt::Color& c) { upColor_ = c; }
  const rt::Color& DownColor() const { return downColor_; }
  void SetDownColor(const rt::Color& c) { downColor_ = c; }
  float TweenDuration() const { return tweenDuration_; }
  void SetTweenDuration(float seconds) { tweenDuration_ = seconds; }
  /// The button whose parts are coloured; empty means the component's own object.
  rt::Object* Target() const { return target_.Get(); }
  void SetTarget(rt::Object* target) { target_ = target; }
  /// When set, its object becomes the target.
  void SetButtonSprite(rt::SpriteRenderer* sprite) { buttonSprite_ = sprite; }
  /// Also colour the parts of every descendant of the target, inactive ones included.
  void SetChildTween(bool on) { isChildTween_ = on; }

  /// Collects the parts afresh. With `isChangeTheme` the parts on the target show `upColor` at
  /// once; the descendants keep the colours they have, which become their up colours.
  void SetColor(bool isChangeTheme);
  /// The theme changed: `SetColor(true)`.
  void OnChangeTheme();
  /// The handlers of the UI item's press and release: tween every part to its pressed or up colour,
  /// from wherever its colour is now.
  void OnDown(rt::UiItem& item);
  void OnUp(rt::UiItem& item);

  const std::vector<SprColorSprite>& Sprites() const { return sprSprites_; }
  const std::vector<SprColorTextMesh>& TextMeshes() const { return sprTextMeshs_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr float kDefaultTweenDuration = 0.2f;

  /// Tweens every part, each to the colour `end` answers for it.
  void TweenParts(bool down);

  rt::Ref<rt::Object> target_;
  rt::Ref<rt::SpriteRenderer> buttonSprite_;
  bool isChildTween_ = false;
  float tweenDuration_ = kDefaultTweenDuration;
  rt::Color upColor_ = rt::Color::White();
  rt::Color downColor_ = rt::Color::White();
  std::vector<SprColorSprite> sprSprites_;
  std::vector<SprColorTextMesh> sprTextMeshs_;
  rt::Ref<rt::UiItem> item_;
  int downListener_ = 0, upListener_ = 0;
};

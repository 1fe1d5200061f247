#pragma once
/// Press feedback for buttons: a springy squash while a UI item is held (`ButtonTween`,
/// `HNButtonTween`, `JellyButtonTween`), a hover grow for buttons driven by pointer events
/// (`UButton`, `UButtonScale`), and a tint while held (`ColorButton`). None plays a sound.
///
/// The press tweens carry their object's name as their id (`JellyButtonTween` prefixes it with
/// "BUTTON_TWEEN_"), so a press completes the running press tween of any object of the same name.
#include <string>

#include <glm/vec3.hpp>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/input/pointer_handler.h"
#include "runtime/tween/tween.h"

namespace rt {
class UiItem;
class SpriteRenderer;
class Label;
}  // namespace rt

/// What the three press tweens share: the UI item they follow and which of its events ends a press.
class PressTweenBase : public rt::Component {
  RT_COMPONENT(PressTweenBase)
 public:
  bool UseOnReleaseInsteadOfOnUp() const { return useOnReleaseInsteadOfOnUp_; }
  void InternalSetUseOnReleaseInsteadOfOnUp(bool use) { useOnReleaseInsteadOfOnUp_ = use; }
  /// The UI item followed; without one the tween does nothing.
  rt::UiItem* Item() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void ButtonDown() = 0;
  virtual void ButtonUp() = 0;

  rt::Ref<rt::UiItem> uiItem_;
  float tweenDuration_ = 1.3f;
  bool useOnReleaseInsteadOfOnUp_ = false;

 private:
  rt::Event<rt::UiItem&>::Subscription down_, up_;
};

/// The squash of `ButtonTween` and `HNButtonTween`: from the up scale to `onDownScale` on a press
/// and back on release, each time completing the running tween first, so a release always
/// springs back from the fully pressed scale. They differ only in the object they scale.
class SquashTween : public PressTweenBase {
  RT_COMPONENT(SquashTween)
 public:
  void ButtonDown() override;
  void ButtonUp() override;
  void TweenButton();
  void OnCompleteTween() { internalTweenInProgress_ = false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  /// The object whose scale is set at once (and whose up scale is remembered).
  virtual rt::Object* Immediate() = 0;
  /// The object the tween scales.
  virtual rt::Object* Tweened() = 0;

  glm::vec3 onDownScale_{0.9f, 0.9f, 0.9f};

 private:
  void Press(const glm::vec3& to);
  glm::vec3 onUpScale_{1.0f};
  glm::vec3 tweenTargetScale_{1.0f};
  bool internalTweenInProgress_ = false;
};

/// Tweens the UI item's object; the immediate sets act on its own object.
class ButtonTween : public SquashTween {
  RT_COMPONENT(ButtonTween)
 protected:
  rt::Object* Immediate() override { return &Obj(); }
  rt::Object* Tweened() override;
};

/// Scales `target` for everything; `target` is its own object unless set.
class HNButtonTween : public SquashTween {
  RT_COMPONENT(HNButtonTween)
 protected:
  void Awake() override;
  rt::Object* Immediate() override { return target_ ? target_.Get() : &Obj(); }
  rt::Object* Tweened() override { return Immediate(); }

 private:
  rt::Ref<rt::Object> target_;
};

class JellyButtonTween : public PressTweenBase {
  RT_COMPONENT(JellyButtonTween)
 public:
  enum class TWEEN_MODE { FENCY = 0, CHILD = 1 };
  static constexpr const char* TWEEN_KEY = "BUTTON_TWEEN_";

  void InitData();
  void SetUpScale();
  void SetDownScale();
  void ButtonDown() override;
  void ButtonUp() override;
  void TweenButton(bool isForUp);
  void OnCompleteTween() { isInternalTweenInProgress_ = false; }
  bool IsTweeningUp() const { return isTweeningUp_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  glm::vec3 Current() const;
  void Apply(const glm::vec3& scale);
  rt::Ref<rt::Object> target_;
  float onDownScale_ = 0.9f;
  TWEEN_MODE mode_ = TWEEN_MODE::FENCY;
  rt::Ref<rt::SpriteRenderer> targetSprite_;
  glm::vec3 targetUpScale_{1.0f};
  bool isInternalTweenInProgress_ = false;
  bool isTweeningUp_ = true;
};

/// The base of buttons driven by pointer events: it keeps whether the pointer is over the button
/// and whether it is pressed, and shows its hover look while both hold.
class UButton : public rt::Component, public rt::PointerHandler {
  RT_COMPONENT(UButton)
 public:
  bool IsIn() const { return isIn_; }
  bool IsDown() const { return isDown_; }
  void OnPointerEnter(const rt::PointerEventData& e) override;
  void OnPointerDown(const rt::PointerEventData& e) override;
  void OnPointerUp(const rt::PointerEventData& e) override;
  void OnPointerExit(const rt::PointerEventData& e) override;

 protected:
  void Awake() override { Initialize(); }
  virtual void Initialize() {}
  virtual void OnHoverOver() = 0;
  virtual void OnHoverOut() = 0;

 private:
  bool isIn_ = false;
  bool isDown_ = false;
};

class UButtonScale : public UButton {
  RT_COMPONENT(UButtonScale)
 public:
  bool IsTweening() const { return tweener_.IsPlaying(); }

 protected:
  void Initialize() override;
  void OnHoverOver() override { TweenTo(hoverScale_); }
  void OnHoverOut() override { TweenTo(orgScale_); }
  void OnDisable() override;

 private:
  void TweenTo(const glm::vec3& scale);
  glm::vec3 hoverScale_{1.1f, 1.1f, 1.1f};
  float tweenDuration_ = 0.1f;
  glm::vec3 orgScale_{1.0f};
  rt::Tween tweener_;
};

/// Tints a button's visuals while it is held: `downColor` (or a colour of the palette drawn anew at
/// each press), then `upColor` or the colour the visuals had.
class ColorButton : public rt::Component {
  RT_COMPONENT(ColorButton)
 public:
  static const rt::Color colors[6];
  void OnMsgButtonDown();
  void OnMsgButtonUp();
  void ChangeColor(const rt::Color& c);
  void SetOriginalColor();
  const rt::Color& DownColor() const { return downColor_; }

 protected:
  void Awake() override;
  void Start() override { SetOriginalColor(); }

 private:
  rt::Ref<rt::UiItem> button_;
  rt::Ref<rt::Object> targetObject_;
  bool upColorOriginal_ = false;
  rt::Color downColor_ = rt::Color::White();
  rt::Color upColor_ = rt::Color::White();
  rt::Color originalColor_ = rt::Color::White();
  bool randomColor_ = false;
  rt::Ref<rt::SpriteRenderer> sprite_;
  rt::Ref<rt::Label> textMesh_;
  rt::Event<rt::UiItem&>::Subscription down_, up_;
};

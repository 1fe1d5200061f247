#pragma once
/// A UI item with a look for each state: normal, pressed and disabled (not interactable).
///
/// With the colour transition the button tints its graphic (a renderer; by default the first one
/// on its object) with the state's colour; with the sprite transition its graphic, a sprite
/// renderer, shows the state's sprite (the pressed and disabled ones default to the normal one,
/// and that to what the graphic showed when the button woke; an unknown name is an error when the
/// button wakes). With a pressed scale other than 1 the object's scale is
/// multiplied by it while pressed, at once; springier feedback (tweens) listens to `onDown` and
/// `onUp`, or to `onStateChanged`, and leaves the pressed scale at 1.
#include <string>

#include <glm/vec3.hpp>

#include "runtime/core/color.h"
#include "runtime/core/ref.h"
#include "runtime/draw/renderer.h"
#include "runtime/ui/ui_item.h"

namespace rt {

enum class ButtonState : uint8_t { Normal, Pressed, Disabled };
enum class ButtonTransition : uint8_t { None, Color, Sprite };

class UiButton : public UiItem {
  RT_COMPONENT(UiButton)
 public:
  ButtonState State() const { return state_; }
  ButtonTransition Transition() const { return transition_; }
  void SetTransition(ButtonTransition t);
  Renderer* Graphic() const { return graphic_.Get(); }
  void SetGraphic(Renderer* graphic);
  /// The tint for a state.
  const Color& StateColor(ButtonState s) const;
  void SetStateColor(ButtonState s, const Color& c);
  /// The sprite shown in a state, after the defaults above.
  const std::string& StateSprite(ButtonState s) const;
  void SetStateSprite(ButtonState s, std::string name);
  /// The clip played, through the object's audio source, each time the button is pressed; empty
  /// for none. A button without an audio source plays nothing.
  const std::string& PressSound() const { return pressSound_; }
  void SetPressSound(std::string clip) { pressSound_ = std::move(clip); }
  float PressedScale() const { return pressedScale_; }
  void SetPressedScale(float factor) { pressedScale_ = factor; }

  /// Raised when the state changes, after the look was applied.
  Event<UiButton&, ButtonState> onStateChanged;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnLookChanged() override;

 private:
  void Apply();

  ButtonTransition transition_ = ButtonTransition::Color;
  Ref<Renderer> graphic_;
  Color normalColor_ = Color::White();
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.5f, 0.5f, 0.5f, 1};
  std::string normalSprite_, pressedSprite_, disabledSprite_;
  std::string pressSound_;
  float pressedScale_ = 1;
  ButtonState state_ = ButtonState::Normal;
  glm::vec3 restScale_{1, 1, 1};
};

}  // namespace rt

#pragma once
/// `MessageBlock`: a full-screen message bubble on a camera: a dimming plane that fades in, a
/// busy circle that turns, and a line of text, all sized to what the camera shows.
///
/// `Show` hangs the bubble in front of a camera, fades the plane to `fadeTarget` over 0.3 s and
/// turns the circle 28 times a minute; `Hide` fades the plane out over 0.3 s and then deactivates
/// the bubble (a plane that cannot be faded, having no renderer, leaves it active). A shown bubble
/// is hidden once; to show it again its owner activates it first. The parts are the template's
/// (see templates/widgets/MessageBlock.yaml); the scale of each follows the camera's visible width:
/// the plane covers the view, the circle is that many times its own size, and the text a
/// fortieth-odd of it, a little under the centre.
#include <string>

#include <glm/vec3.hpp>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Camera;
class Object;
}  // namespace rt

class MessageBlock : public rt::Component {
  RT_COMPONENT(MessageBlock)
 public:
  /// The text's scale per unit of visible width (the single-precision value 0x3CB8520A).
  static constexpr float kTextScale = 0.0225000568f;
  /// The text's place under the centre, per unit of visible width.
  static constexpr float kTextDrop = -0.15f;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr int kCircleTurns = 28;
  static constexpr float kCircleSeconds = 60;

  /// The text of the label on `message`; empty without one.
  std::string Text() const;
  void SetText(const std::string& text);
  void Show(rt::Camera& cam);
  void Hide();
  void SetPlaneColor(const rt::Color& color);
  /// Scales the parts to the camera; a missing camera is a failed assertion.
  void UpdateScale(rt::Camera* cam);
  /// (visible width, visible height, 1): a sprite camera's screen extents, else the orthographic
  /// view.
  static glm::vec3 GetCameraScale(const rt::Camera& cam);

  void SetParts(rt::Object* circle, rt::Object* message, rt::Object* plane);

 private:
  rt::Ref<rt::Object> circle_, message_, plane_;
  float fadeTarget_ = 0.5f;
};

/*
 * Places a message over a camera's view and fades its backdrop. Show hangs the block under the
 * camera, starts the fade and the turning circle, and sizes the parts through UpdateScale; Hide
 * fades the backdrop out and then switches the block off. The parts are optional references, and a
 * missing one is skipped.
 */
#include "app/text/message_block.h"

#include "app/debugger.h"
#include "app/sprites/sprite_camera.h"
#include "app/tools/scene_object_ext2.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/text/label.h"

RT_DESCRIBE(MessageBlock, rt::Component) {
  d.Field("circle", &MessageBlock::circle_);
  d.Field("message", &MessageBlock::message_);
  d.Field("plane", &MessageBlock::plane_);
  d.Field("fadeTarget", &MessageBlock::fadeTarget_);
}

namespace Ext = KXCommon::SceneObjectExt2;

void MessageBlock::SetParts(rt::Object* circle, rt::Object* message, rt::Object* plane) {
  circle_ = circle;
  message_ = message;
  plane_ = plane;
}

std::string MessageBlock::Text() const {
  const rt::Object* m = message_.Get();
  const rt::Label* label = m ? m->Get<rt::Label>() : nullptr;
  return label ? label->Text() : std::string();
}

void MessageBlock::SetText(const std::string& text) {
  rt::Object* m = message_.Get();
  if (rt::Label* label = m ? m->Get<rt::Label>() : nullptr) label->SetText(text);
}

// Gives the view's width and height in world units. Without a SpriteCamera they come from the
// orthographic size, which is half the height: size 5 and aspect 0.5 give a height of 10 and a
// width of 5.
glm::vec3 MessageBlock::GetCameraScale(const rt::Camera& cam) {
  if (const auto* sc = cam.Obj().Get<SpriteCamera>()) {
    const glm::vec3 size = sc->ScreenExtents().size;
    return {size.x, size.y, 1};
  }
  const float h = 2 * cam.OrthographicSize();
  return {h * cam.Aspect(), h, 1};
}

void MessageBlock::UpdateScale(rt::Camera* cam) {
  Kestrune::Diagnostics::Debugger::Assert(cam != nullptr, "MessageBlock.UpdateScale : cam is null");
  if (!cam) return;
  const glm::vec3 s = GetCameraScale(*cam);
  // Circle and text scale evenly by the view's width, so they keep their shape, while the plane
  // takes width and height separately to cover the view. The text's offset grows with the width
  // too, which keeps the layout in proportion.
  if (rt::Object* c = circle_.Get()) c->SetLocalScale(glm::vec3(s.x));
  if (rt::Object* m = message_.Get()) {
    m->SetLocalScale(glm::vec3(s.x * kTextScale));
    m->SetLocalPosition({0, s.x * kTextDrop, 1});
  }
  if (rt::Object* p = plane_.Get()) p->SetLocalScale(s);
}

void MessageBlock::Show(rt::Camera& cam) {
  // Parented first, because the local position set below is meant relative to the camera.
  Obj().SetParent(&cam.Obj());
  if (rt::Object* p = plane_.Get()) Ext::FadeIn(*p, kFadeSeconds, fadeTarget_);
  if (rt::Object* c = circle_.Get()) Ext::Round(*c, kCircleTurns, kCircleSeconds, false);
  // Our cameras are centred on their object, so the bubble's centre is the view's.
  Obj().SetLocalPosition({0, 0, 1});
  UpdateScale(&cam);
}

void MessageBlock::Hide() {
  rt::Object* p = plane_.Get();
  // Without a plane there is no fade whose end could switch the block off, so it stays as it is.
  if (!p) return;
  // The callback runs when the fade ends, and the block may be destroyed by then; the reference is
  // therefore checked again instead of capturing this.
  rt::Ref<rt::Object> self(&Obj());
  Ext::FadeOut(*p, kFadeSeconds, false, [self] {
    if (rt::Object* o = self.Get()) o->SetActive(false);
  });
}

void MessageBlock::SetPlaneColor(const rt::Color& color) {
  rt::Object* p = plane_.Get();
  if (auto* r = p ? p->Get<rt::Renderer>() : nullptr) r->SetColor(color);
}

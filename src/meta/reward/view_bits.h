#pragma once
/// Small null-safe steps on the parts that a popup's scene author binds: a missing part is simply
/// left alone, as the popups of the lobby do everywhere.
#include <string>

#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"

namespace Reward {

inline void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}
inline void SetText(const rt::Ref<rt::Label>& label, const std::string& text) {
  if (rt::Label* l = label.Get()) l->SetText(text);
}
inline void ShowLabel(const rt::Ref<rt::Label>& label, bool on) {
  if (rt::Label* l = label.Get()) l->Obj().SetActive(on);
}
inline void SetSprite(const rt::Ref<rt::SpriteRenderer>& sprite, const std::string& name) {
  if (rt::SpriteRenderer* s = sprite.Get()) s->SetSprite(name);
}
inline void ShowSprite(const rt::Ref<rt::SpriteRenderer>& sprite, bool on) {
  if (rt::SpriteRenderer* s = sprite.Get()) s->Obj().SetActive(on);
}

}  // namespace Reward

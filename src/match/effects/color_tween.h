#pragma once
/// A colour tween of a renderer, tied to it: it is killed with the renderer, and found by
/// `rt::TweenEngine::KillTarget(&renderer)`.
#include "runtime/core/color.h"
#include "runtime/core/ref.h"
#include "runtime/draw/renderer.h"
#include "runtime/tween/tween.h"

inline rt::Tween ColorTo(rt::Renderer& renderer, rt::Color to, float seconds) {
  rt::Ref<rt::Renderer> ref(&renderer);
  return rt::tween::To([ref] { return ref ? ref->GetColor() : rt::Color::White(); },
                       [ref](const rt::Color& c) {
                         if (ref) ref->SetColor(c);
                       },
                       to, seconds, &renderer);
}

// Fills the animation layer's doors to the sprite layer at start-up.
#include "runtime/anim/sprite_doors.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"

namespace rt {
namespace {

// The constant exists for its initialiser, which calls `SetSpriteDoors` during static
// initialisation; the comma operator then yields `true` as its value.
[[maybe_unused]] const bool kDoorsFilled =
    (SetSpriteDoors({
         [](Object& on, const std::string& sprite) {
           auto* r = on.Get<SpriteRenderer>();
           if (!r) {
             log::Error("{} has no sprite renderer to show '{}'", on.Path(), sprite);
             return false;
           }
           return r->SetSprite(sprite);
         },
         [](const Object& on) {
           // Reading from an object without a renderer answers an empty name and logs nothing,
           // unlike setting.
           auto* r = on.Get<SpriteRenderer>();
           return r ? r->Sprite() : std::string();
         },
         [](std::string_view name) { return Sprites::Find(name); },
     }),
     true);

}  // namespace
}  // namespace rt

/*
 * Keeps one shared set of sprite functions and passes each request on to the one it needs, after
 * checking that it has been set.
 */
#include "runtime/anim/sprite_doors.h"

#include "runtime/core/component.h"

#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt {
namespace {

// Built on first use, so the doors can be filled even while other static objects are being
// initialised.
SpriteDoors& Doors() {
  static SpriteDoors doors;
  return doors;
}

}  // namespace

SpriteDoors SetSpriteDoors(SpriteDoors doors) { return std::exchange(Doors(), std::move(doors)); }

bool ShowSprite(Object& on, const std::string& sprite) {
  if (!Doors().show) {
    log::Error("no sprite layer to show '{}' on {}", sprite, on.Path());
    return false;
  }
  return Doors().show(on, sprite);
}

std::string ShownSprite(const Object& on) {
  if (!Doors().shown) {
    log::Error("no sprite layer to ask the sprite of {}", on.Path());
    return {};
  }
  return Doors().shown(on);
}

const SpriteFrame* FindSprite(std::string_view name) {
  if (!Doors().find) {
    log::Error("no sprite layer to find the sprite '{}'", name);
    return nullptr;
  }
  return Doors().find(name);
}

const SpriteFrame* FindSpriteFor(const std::string& name, const Component& who, bool& complained) {
  const SpriteFrame* frame = FindSprite(name);
  if (!frame && !complained) log::Error("{}: no sprite '{}'", who.Describe(), name);
  // Set on the first miss and never cleared here, so a renderer that asks on every draw does not
  // repeat this error; the caller owns the flag.
  if (!frame) complained = true;
  return frame;
}

}  // namespace rt

#pragma once
/// How the animation pieces reach the sprite layer: showing a sprite by name on an object's
/// `SpriteRenderer`, reading which one it shows, and finding a sprite's picture for meshes and
/// particles.
///
/// The animation library asks through these doors rather than calling `SpriteRenderer` and
/// `Sprites` itself, so that it links and is tested on its own; the sprite layer's side is a few
/// lines that fill them in at start-up (see `SetSpriteDoors`). A door that is needed while empty
/// logs an error naming what was asked, so a game that forgot to fill them fails loudly.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

class Object;
class Component;
struct SpriteFrame;

struct SpriteDoors {
  /// Shows `sprite` on the sprite renderer of `on`; false (after logging) when `on` has none or
  /// no sprite has that name.
  std::function<bool(Object& on, const std::string& sprite)> show;
  /// The sprite that the sprite renderer of `on` shows; empty when none.
  std::function<std::string(const Object& on)> shown;
  /// The picture of that name, or null.
  std::function<const SpriteFrame*(std::string_view name)> find;
};

/// Replaces the doors; answers the ones that were there, so a test can put them back.
SpriteDoors SetSpriteDoors(SpriteDoors doors);

/// The doors, with an error when the one needed is empty (then false, "" or null).
bool ShowSprite(Object& on, const std::string& sprite);
std::string ShownSprite(const Object& on);
const SpriteFrame* FindSprite(std::string_view name);
/// `FindSprite` for a renderer that draws `name`: a missing sprite is an error naming `who`, written
/// once (while `complained` stays set).
const SpriteFrame* FindSpriteFor(const std::string& name, const Component& who, bool& complained);

}  // namespace rt

#pragma once
/// `SprLocaleSprite`: a sprite kind of its own, for the pictures a scene marks as showing text of
/// one language. It draws and behaves exactly as a plain sprite; no code treats it apart.
#include "runtime/draw/sprite_renderer.h"

class SprLocaleSprite : public rt::SpriteRenderer {
  RT_COMPONENT(SprLocaleSprite)
};

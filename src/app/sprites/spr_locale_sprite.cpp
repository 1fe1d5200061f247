/*
 * Describes this sprite kind without adding fields of its own.
 */
#include "app/sprites/spr_locale_sprite.h"

#include "runtime/core/describe.h"

RT_DESCRIBE(SprLocaleSprite, rt::SpriteRenderer) {}

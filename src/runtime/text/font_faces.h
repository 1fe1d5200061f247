#pragma once
/// Inside the text module: the SDL_ttf fonts behind `Fonts`, at the sizes glyphs are drawn at.
#include "runtime/text/fonts.h"

struct _TTF_Font;

namespace rt::text {

/// `face` at `pixels` per em, drawing an outline of `outline` pixels (0: the glyphs themselves),
/// opened on first use and kept until the fonts close; null when the fonts are not open.
_TTF_Font* FaceAt(FontFace face, int pixels, int outline);

}  // namespace rt::text

#pragma once
/// The pooled views of the layer panels that carry only what their templates set: the ice's sprite
/// and crack particles, the colour icing's skins and renderer, and the hole cell's panel view. The
/// panel layer picks and draws their sprites; these classes have no behaviour of their own.
#include <string>
#include <vector>

#include "app/pool/kx_recycler.h"
#include "match/board/panel.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/draw/sprite_renderer.h"

/// Ice over a piece.
class FrostBlock : public KXRecycler {
  RT_COMPONENT(FrostBlock)
 public:
  rt::Ref<rt::SpriteRenderer> sprite;
  rt::Ref<rt::Object> particles;
};

/// Colour icing: one skin name per colour.
class ColorIcing : public KXRecycler {
  RT_COMPONENT(ColorIcing)
 public:
  std::vector<std::string> sprites;
  rt::Ref<rt::SpriteRenderer> spriteRenderer;
};

/// The panel view of a hole cell.
class TLNEmptyPanel : public Panel {
  RT_COMPONENT(TLNEmptyPanel)
};

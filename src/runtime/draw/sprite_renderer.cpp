/*
 * Turns a sprite's name, mode, size and corner edits into textured, tinted quads. `Frame` resolves
 * the name to a cached picture, `LocalRect` places that picture about its pivot, and both
 * `LocalBounds` and `Submit` start from that rectangle. `Submit` opens one item in the draw list
 * and cuts the rectangle up by mode, while `QuadWriter` colours, flips and moves the pieces into
 * world space. Apart from the picture pointer nothing derived is kept, so a changed setting shows
 * in the next call.
 */
#include "runtime/draw/sprite_renderer.h"

#include <cmath>

#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/texture_store.h"

namespace rt {
namespace {

// A new mode needs a name here and a branch in `Submit`, which treats whatever is neither Simple
// nor Sliced as Tiled.
const EnumCodec<SpriteMode> kModeCodec({{SpriteMode::Simple, "Simple"},
                                        {SpriteMode::Sliced, "Sliced"},
                                        {SpriteMode::Tiled, "Tiled"}});

// More tiles than this is a size or a sprite set by mistake; the rest are not drawn.
constexpr int kMaxTiles = 4096;

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// Builds quads in the sprite's local space and writes them into the list in world space.
class QuadWriter {
 public:
  // `world` and `corners` are kept by reference, so both must outlive the writer; `Submit` uses it
  // as a local only.
  QuadWriter(DrawList& list, const glm::mat4& world, glm::vec2 lo, glm::vec2 hi, bool flipX, bool flipY,
             const Color& tint, const std::optional<std::array<Color, 4>>& corners)
      : list_(list),
        world_(world),
        lo_(lo),
        hi_(hi),
        flipX_(flipX),
        flipY_(flipY),
        tint_(tint),
        corners_(corners) {}

  /// An axis-aligned piece from `a` to `b` (local, before flipping) showing the page from
  /// `uvA` (at `a`) to `uvB` (at `b`).
  void Piece(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB) {
    const glm::vec2 pos[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    const glm::vec2 uv[4] = {{uvA.x, uvA.y}, {uvB.x, uvA.y}, {uvB.x, uvB.y}, {uvA.x, uvB.y}};
    Quad(pos, uv);
  }

  void Quad(const glm::vec2 pos[4], const glm::vec2 uv[4]) {
    glm::vec3 corners[4];
    Color colors[4];
    for (int i = 0; i < 4; ++i) {
      glm::vec2 p = pos[i];
      // The colour is taken before flipping, because the corner colours belong to the unflipped
      // rectangle and are mirrored along with the picture.
      colors[i] = ColorAt(p);
      if (flipX_) p.x = -p.x;
      if (flipY_) p.y = -p.y;
      corners[i] = glm::vec3(world_ * glm::vec4(p, 0.0f, 1.0f));
    }
    list_.Quad(corners, uv, colors);
  }

 private:
  Color ColorAt(glm::vec2 p) const {
    if (!corners_) return tint_;
    glm::vec2 size = hi_ - lo_;
    // Moved corners may lie outside the rectangle, hence the clamp; a side of length zero takes
    // the left or bottom colour instead of dividing by zero.
    float s = size.x != 0 ? std::clamp((p.x - lo_.x) / size.x, 0.0f, 1.0f) : 0.0f;
    float t = size.y != 0 ? std::clamp((p.y - lo_.y) / size.y, 0.0f, 1.0f) : 0.0f;
    const auto& c = *corners_;
    // Blends along the bottom edge (0 to 1) and the top edge (3 to 2), then between the two. At s
    // = 0.5, t = 0 the result is halfway between corners 0 and 1, times the tint.
    return tint_ * Lerp(Lerp(c[0], c[1], s), Lerp(c[3], c[2], s), t);
  }

  DrawList& list_;
  const glm::mat4& world_;
  glm::vec2 lo_, hi_;
  bool flipX_, flipY_;
  Color tint_;
  const std::optional<std::array<Color, 4>>& corners_;
};

}  // namespace

RT_DESCRIBE(SpriteRenderer, Renderer) {
  // Through the setter, so that an unknown name is reported where the file sets it.
  d.Property("sprite", &SpriteRenderer::Sprite, &SpriteRenderer::SetSprite);
  d.Field("mode", &SpriteRenderer::mode_, kModeCodec);
  d.Field("size", &SpriteRenderer::size_);
  d.Field("flipX", &SpriteRenderer::flipX_);
  d.Field("flipY", &SpriteRenderer::flipY_);
  d.Field("spriteScale", &SpriteRenderer::spriteScale_);
}

const SpriteFrame* SpriteRenderer::Frame() const {
  if (spriteName_.empty()) return nullptr;
  uint64_t generation = Sprites::Generation();
  // The generation must be compared first: after `Sprites::Clear` the old pointer dangles and its
  // name may not be read. A failed lookup is not remembered, so a sprite added later under this
  // name is found on the next call.
  if (frameGeneration_ == generation && frame_ && frame_->name == spriteName_) return frame_;
  frame_ = Sprites::Find(spriteName_);
  frameGeneration_ = generation;
  return frame_;
}

bool SpriteRenderer::SetSprite(const std::string& name) {
  // The name is kept even when it turns out to be unknown; the sprite then appears once a picture
  // of that name is added.
  spriteName_ = name;
  if (name.empty()) {
    frame_ = nullptr;
    return true;
  }
  if (!Frame()) {
    log::Error("sprite {} is unknown, set on {}", name, Describe());
    return false;
  }
  // A picture set where it shows is a picture soon drawn: its page starts decoding now, beside
  // the loading. Hidden ones (popups waiting to open) leave theirs until they are drawn.
  if (Obj().ActiveInHierarchy()) draw::Prefetch(Frame()->texture);
  return true;
}

void SpriteRenderer::Awake() {
  if (!spriteName_.empty() && !Frame())
    log::Error("sprite {} is unknown, set on {}", spriteName_, Describe());
}

// Catches up on the page that `SetSprite` left alone while the object was inactive.
void SpriteRenderer::OnEnable() {
  if (const SpriteFrame* f = Frame()) draw::Prefetch(f->texture);
}

void SpriteRenderer::SetMode(SpriteMode m) { mode_ = m; }

glm::vec2 SpriteRenderer::Size() const {
  const SpriteFrame* f = Frame();
  glm::vec2 own = f ? f->Size() : glm::vec2(0);
  if (mode_ == SpriteMode::Simple) return own;
  // One side above zero is enough for the set size to count; with both at zero the picture's own
  // size is used.
  return size_.x > 0 || size_.y > 0 ? size_ : own;
}

void SpriteRenderer::SetSize(const glm::vec2& size) { size_ = glm::max(size, glm::vec2(0)); }

void SpriteRenderer::SetFlip(bool x, bool y) {
  flipX_ = x;
  flipY_ = y;
}

void SpriteRenderer::SetCorner(int corner, const glm::vec2& offset) {
  if (corner < 0 || corner > 3) {
    log::Error("corner {} of {} does not exist (0 to 3)", corner, Describe());
    return;
  }
  cornerOffset_[static_cast<size_t>(corner)] = offset;
}

void SpriteRenderer::SetCornerColor(int corner, const Color& color) {
  if (corner < 0 || corner > 3) {
    log::Error("corner {} of {} does not exist (0 to 3)", corner, Describe());
    return;
  }
  // The first coloured corner creates all four as white, which leaves the tint unchanged at the
  // corners not set.
  if (!cornerColors_) cornerColors_.emplace().fill(Color::White());
  (*cornerColors_)[static_cast<size_t>(corner)] = color;
}

void SpriteRenderer::ResetCorners() {
  cornerOffset_ = {};
  cornerColors_.reset();
}

std::optional<SpriteRenderer::Rect> SpriteRenderer::LocalRect() const {
  const SpriteFrame* f = Frame();
  if (!f) return std::nullopt;
  glm::vec2 size = Size() * glm::vec2(spriteScale_);
  // A 130 pixel picture at 100 pixels per unit is 1.3 units wide; with a pivot of 0.5 it runs from
  // -0.65 to 0.65.
  glm::vec2 lo = -f->pivot * size;
  return Rect{lo, lo + size};
}

Bounds SpriteRenderer::LocalBounds() const {
  auto rect = LocalRect();
  if (!rect) return Bounds{};
  glm::vec2 lo = rect->lo, hi = rect->hi;
  // Only simple sprites draw with corner offsets, so only their bounds take them in. The offsets
  // come before the flip, in the same order as `Submit` and `QuadWriter` apply them.
  if (mode_ == SpriteMode::Simple) {
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    glm::vec2 a = corners[0] + cornerOffset_[0], b = a;
    for (size_t i = 1; i < 4; ++i) {
      a = glm::min(a, corners[i] + cornerOffset_[i]);
      b = glm::max(b, corners[i] + cornerOffset_[i]);
    }
    lo = a;
    hi = b;
  }
  // Mirroring swaps the ends as well as the signs: -1 to 3 becomes -3 to 1. The pair holds copies,
  // so neither end is overwritten before it is read.
  if (flipX_) std::tie(lo.x, hi.x) = std::pair(-hi.x, -lo.x);
  if (flipY_) std::tie(lo.y, hi.y) = std::pair(-hi.y, -lo.y);
  return Bounds::FromMinMax({lo, 0.0f}, {hi, 0.0f});
}

void SpriteRenderer::Submit(DrawList& list) const {
  auto rect = LocalRect();
  if (!rect) return;
  // `LocalRect` has just refreshed `frame_` through `Frame`, and its having a value means the
  // pointer is not null.
  const SpriteFrame& f = *frame_;
  glm::vec2 lo = rect->lo, hi = rect->hi;
  const glm::mat4& world = Obj().WorldMatrix();
  // Depth is the z of the object's world position, one value for the whole sprite, so its slices
  // or tiles sort as a unit.
  list.Begin(f.texture, world[3].z, sortingOrder_, Blend::Alpha, std::nullopt, sortingLayer_);
  QuadWriter out(list, world, lo, hi, flipX_, flipY_, color_, cornerColors_);
  // Page v grows downwards: the bottom of the picture is at uvMax.y.
  glm::vec2 uvBottomLeft{f.uvMin.x, f.uvMax.y}, uvTopRight{f.uvMax.x, f.uvMin.y};

  if (mode_ == SpriteMode::Simple) {
    const glm::vec2 pos[4] = {
        glm::vec2{lo.x, lo.y} + cornerOffset_[0], glm::vec2{hi.x, lo.y} + cornerOffset_[1],
        glm::vec2{hi.x, hi.y} + cornerOffset_[2], glm::vec2{lo.x, hi.y} + cornerOffset_[3]};
    const glm::vec2 uv[4] = {uvBottomLeft, {f.uvMax.x, f.uvMax.y}, uvTopRight, {f.uvMin.x, f.uvMin.y}};
    out.Quad(pos, uv);
    return;
  }

  glm::vec2 uvPerPixel = (f.uvMax - f.uvMin) / f.pixelSize;
  if (mode_ == SpriteMode::Sliced) {
    glm::vec2 size = hi - lo;
    float left = f.border.x / f.pixelsPerUnit, bottom = f.border.y / f.pixelsPerUnit;
    float right = f.border.z / f.pixelsPerUnit, top = f.border.w / f.pixelsPerUnit;
    // Borders of 0.3 + 0.3 units in a width of 0.3 are scaled by 0.5 to 0.15 each, leaving no room
    // for the middle.
    if (left + right > size.x && left + right > 0) {
      float k = size.x / (left + right);
      left *= k;
      right *= k;
    }
    if (bottom + top > size.y && bottom + top > 0) {
      float k = size.y / (bottom + top);
      bottom *= k;
      top *= k;
    }
    const float xs[4] = {lo.x, lo.x + left, hi.x - right, hi.x};
    const float ys[4] = {lo.y, lo.y + bottom, hi.y - top, hi.y};
    // The page coordinates keep the full border even when it was shrunk above, so a narrow sprite
    // squeezes the border's picture and does not crop it.
    const float us[4] = {f.uvMin.x, f.uvMin.x + f.border.x * uvPerPixel.x,
                         f.uvMax.x - f.border.z * uvPerPixel.x, f.uvMax.x};
    const float vs[4] = {f.uvMax.y, f.uvMax.y - f.border.y * uvPerPixel.y,
                         f.uvMin.y + f.border.w * uvPerPixel.y, f.uvMin.y};
    // Rows or columns without extent, such as those of a zero border, are skipped.
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
          out.Piece({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    return;
  }

  glm::vec2 tile = f.Size();
  if (tile.x <= 0 || tile.y <= 0) return;
  glm::vec2 size = hi - lo;
  // The small allowance keeps rounding from adding a sliver: a ratio of 3.00001 gives 3 tiles, not
  // 4. With 1.3 unit tiles, a width of 3.2 gives 3 columns, the last cut to 0.6 units.
  int nx = static_cast<int>(std::ceil(size.x / tile.x - 1e-4f));
  int ny = static_cast<int>(std::ceil(size.y / tile.y - 1e-4f));
  int drawn = 0;
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      if (++drawn > kMaxTiles) return;
      glm::vec2 a = lo + glm::vec2(i, j) * tile;
      glm::vec2 b = glm::min(a + tile, hi);
      glm::vec2 part = (b - a) / tile;  // a cut tile shows the bottom-left part of the picture
      glm::vec2 uvB{f.uvMin.x + (f.uvMax.x - f.uvMin.x) * part.x,
                    f.uvMax.y - (f.uvMax.y - f.uvMin.y) * part.y};
      out.Piece(a, b, uvBottomLeft, uvB);
    }
  }
}

}  // namespace rt

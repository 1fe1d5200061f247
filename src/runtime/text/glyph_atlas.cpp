/*
 * Draws glyphs and their outlines once and packs them into a few square pages that become
 * textures. `Find` looks a piece up by face, size, outline and text; on a miss `Draw` renders it,
 * trims it to its ink, has `Place` reserve a rectangle and copies the alpha in. When the last page
 * is full, `StartAgain` empties them all and raises the generation, which tells holders of older
 * pieces that their places are gone. Pixels reach the texture only when `PageTexture` is asked for
 * it.
 */
#include "runtime/text/glyph_atlas.h"

#include <SDL2/SDL_ttf.h>

#include <unordered_map>

#include <fmt/format.h>

#include "runtime/text/font_faces.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace rt::text {

namespace {

/// Transparent pixels inside a piece's rectangle, and between rectangles.
constexpr int kMargin = 1;
// Reserved to the right of and below each rectangle, so that filtering does not pick up a
// neighbour's pixels.
constexpr int kGap = 1;

/// Sizes that glyphs are drawn at, in pixels per em.
constexpr int kDrawnSizes[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160};

struct Ink {
  int left, top, right, bottom;  // half-open, in the surface
};

// Expects ARGB8888, where alpha is the top byte. The box starts inside out, so a surface without
// ink, such as a space, leaves `right` at 0 and answers nullopt. Rows are stepped by `pitch`,
// which may exceed the width in bytes.
std::optional<Ink> InkOf(const SDL_Surface* s) {
  Ink ink{s->w, s->h, 0, 0};
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] >> 24) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
  }
  if (ink.right <= ink.left) return std::nullopt;
  return ink;
}

}  // namespace

struct GlyphAtlas::Page {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
  stbrp_context packer{};
  // The packer keeps pointers into this array and into itself, so a page must not be copied or
  // moved; `pages_` therefore holds them by pointer. One node per pixel of width lets the packer
  // work at full precision.
  std::vector<stbrp_node> nodes = std::vector<stbrp_node>(kPageSize);
  TextureId texture;
  bool dirty = true;

  Page() { Reset(); }
  void Reset() {
    std::fill(pixels.begin(), pixels.end(), 0);
    // Colour is white throughout and only alpha varies, so filtering at a glyph's edge blends in
    // no dark fringe.
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    stbrp_init_target(&packer, kPageSize, kPageSize, nodes.data(), static_cast<int>(nodes.size()));
    dirty = true;
  }
};

struct GlyphAtlas::Impl {
  // An empty value records that there was nothing to draw or that drawing failed, so it is not
  // tried again in this generation.
  std::unordered_map<std::string, std::optional<GlyphPiece>> pieces;
  size_t drawn = 0;
};

// Rounds up so that glyphs are shrunk rather than enlarged: 18 gives 20. Above the largest size it
// stays there, so 200 gives 160.
int DrawnPixelsFor(float pixelsPerEm) {
  for (int size : kDrawnSizes)
    if (static_cast<float>(size) >= pixelsPerEm) return size;
  return kDrawnSizes[std::size(kDrawnSizes) - 1];
}

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() : impl_(std::make_unique<Impl>()) {}
GlyphAtlas::~GlyphAtlas() = default;

size_t GlyphAtlas::GlyphCount() const { return impl_->drawn; }

// The pointer holds until the pieces are cleared by `StartAgain` or `Clear`; adding other pieces
// does not move it. A call that misses may itself start again, so pointers from earlier calls need
// the generation checked.
const GlyphPiece* GlyphAtlas::Find(FontFace face, int pixels, int outline, std::string_view cluster) {
  std::string key = fmt::format("{}:{}:{}:{}", static_cast<int>(face), pixels, outline, cluster);
  if (auto it = impl_->pieces.find(key); it != impl_->pieces.end())
    return it->second ? &*it->second : nullptr;
  std::optional<GlyphPiece> piece = Draw(face, pixels, outline, cluster);
  // Drawing may have started the atlas again; what it answers belongs to the new generation.
  auto [it, inserted] = impl_->pieces.insert_or_assign(std::move(key), piece);
  return it->second ? &*it->second : nullptr;
}

std::optional<GlyphPiece> GlyphAtlas::Draw(FontFace face, int pixels, int outline, std::string_view cluster) {
  TTF_Font* font = FaceAt(face, pixels, outline);
  if (!font) return std::nullopt;
  // A leading space puts the pen at a known place: marks that overhang to the left of their
  // character would otherwise shift the whole surface.
  const std::string framed = " " + std::string(cluster);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, framed.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return std::nullopt;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return std::nullopt;
  std::optional<Ink> ink = InkOf(surface);
  std::optional<GlyphPiece> piece;
  if (ink) {
    const int inkWidth = ink->right - ink->left, inkHeight = ink->bottom - ink->top;
    GlyphPiece p;
    if (outline == 0) {
      int space = 0, h = 0;
      TTF_SizeUTF8(font, " ", &space, &h);
      // Both offsets are for the rectangle with its margin, from the pen and the baseline. With a
      // space of 6 and ink from x = 7, `left` is 7 - 6 - 1 = 0. With an ascent of 30 and ink from
      // y = 8, `top` is 30 - 8 + 1 = 23, counted upwards.
      p.left = ink->left - space - kMargin;
      p.top = TTF_FontAscent(font) - ink->top + kMargin;
    } else if (const GlyphPiece* fill = Find(face, pixels, 0, cluster)) {
      // The outline is the glyph grown evenly on every side: centre it on the glyph's own ink.
      const int fillWidth = fill->width - 2 * kMargin, fillHeight = fill->height - 2 * kMargin;
      // For a fill with left 0, top 23 and ink 10 by 20, an outline with ink 14 by 24 gets left 0
      // + 1 - 2 - 1 = -2 and top 23 - 1 + 2 + 1 = 25. `fill` must be read before `Place`, which
      // may clear the pieces it points into.
      p.left = fill->left + kMargin - (inkWidth - fillWidth) / 2 - kMargin;
      p.top = fill->top - kMargin + (inkHeight - fillHeight) / 2 + kMargin;
    } else {
      SDL_FreeSurface(surface);
      return std::nullopt;
    }
    p.width = inkWidth + 2 * kMargin;
    p.height = inkHeight + 2 * kMargin;
    // Fills in only the page and position. When it fails, `piece` stays empty.
    if (Place(p.width, p.height, p)) {
      Page& page = *pages_[static_cast<size_t>(p.page)];
      for (int y = 0; y < inkHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            (ink->top + y) * surface->pitch);
        uint8_t* out = &page.pixels[(static_cast<size_t>(p.y + kMargin + y) * kPageSize + p.x + kMargin) * 4];
        // Writes alpha alone and leaves the page's white as it is.
        for (int x = 0; x < inkWidth; ++x) out[x * 4 + 3] = static_cast<uint8_t>(row[ink->left + x] >> 24);
      }
      page.dirty = true;
      ++impl_->drawn;
      piece = p;
    }
  }
  SDL_FreeSurface(surface);
  return piece;
}

bool GlyphAtlas::Place(int width, int height, GlyphPiece& piece) {
  // A piece larger than an empty page is refused here, before the loop would throw away the whole
  // atlas for nothing.
  if (width + kGap > kPageSize || height + kGap > kPageSize) return false;
  // Fill the pages in turn; when the last is full, start again on the first.
  for (int step = 0; step <= 2 * kMaxPages; ++step) {
    // Pages are made when first needed. `current_` moves on by one at a time, so it is at most the
    // next index to create.
    if (current_ == pages_.size()) pages_.push_back(std::make_unique<Page>());
    stbrp_rect r{};
    r.w = width + kGap;
    r.h = height + kGap;
    stbrp_pack_rects(&pages_[current_]->packer, &r, 1);
    if (r.was_packed) {
      piece.page = static_cast<int>(current_);
      piece.x = r.x;
      piece.y = r.y;
      return true;
    }
    if (current_ + 1 < static_cast<size_t>(kMaxPages)) {
      ++current_;
    } else {
      // The next attempt then finds an empty first page.
      StartAgain();
    }
  }
  return false;
}

void GlyphAtlas::StartAgain() {
  // The pages and their textures stay: labels drawn earlier this frame still name them, and
  // show their glyphs again from the next frame on.
  for (auto& page : pages_) page->Reset();
  current_ = 0;
  impl_->pieces.clear();
  impl_->drawn = 0;
  // Tells holders of pieces to look them up again, since their rectangles may now be given to
  // other glyphs.
  ++generation_;
}

// Uploads the whole page if something changed since the last call, so several new glyphs share one
// upload. Glyphs drawn after this call stay out of the texture until the next one.
TextureId GlyphAtlas::PageTexture(int index) {
  Page& page = *pages_.at(static_cast<size_t>(index));
  if (!page.texture) {
    page.texture = Textures::Create(kPageSize, kPageSize, page.pixels);
    page.dirty = false;
  } else if (page.dirty) {
    Textures::Update(page.texture, page.pixels);
    page.dirty = false;
  }
  return page.texture;
}

const std::vector<uint8_t>& GlyphAtlas::PagePixels(int page) const {
  return pages_.at(static_cast<size_t>(page))->pixels;
}

// Unlike `StartAgain`, this destroys the textures too, so ids answered by `PageTexture` earlier
// are no longer valid.
void GlyphAtlas::Clear() {
  for (auto& page : pages_)
    if (page->texture) Textures::Destroy(page->texture);
  pages_.clear();
  current_ = 0;
  impl_->pieces.clear();
  impl_->drawn = 0;
  ++generation_;
}

}  // namespace rt::text

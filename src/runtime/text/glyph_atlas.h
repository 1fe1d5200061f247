#pragma once
/// The shared texture that every label's glyphs are drawn from.
///
/// A glyph is drawn once per face, pixel size and outline width, white with its coverage in alpha
/// (labels tint it with vertex colours), onto one of a few square pages, and kept until the fonts
/// close. When all pages are full the atlas starts again empty and its generation grows; labels
/// look their glyphs up again when they see a new generation. Nothing is drawn until a label is
/// drawn, so headless play never fills it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw/texture.h"
#include "runtime/text/fonts.h"

namespace rt::text {

/// Where a drawn glyph sits in its page and how it hangs from the pen, in pixels of the size it
/// was drawn at. The rectangle includes a transparent margin, so that filtering fades its edge.
struct GlyphPiece {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;  // in the page, y down
  int left = 0;                             // from the pen to the rectangle's left edge
  int top = 0;                              // from the baseline up to the rectangle's top edge
};

/// The size glyphs are drawn at to show `pixelsPerEm` on screen: the next of a few fixed sizes at
/// or above it, so that the GPU only ever shrinks them (by at most a third), up to the largest.
int DrawnPixelsFor(float pixelsPerEm);

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 4;

  static GlyphAtlas& Instance();

  /// The glyph of `cluster` (one character with its marks) in `face` at `pixels` per em, or its
  /// outline `outline` pixels wide; drawn on first use. Null for a cluster without ink (a space),
  /// when the fonts are not open, or when the glyph is larger than a page.
  const GlyphPiece* Find(FontFace face, int pixels, int outline, std::string_view cluster);

  uint32_t Generation() const { return generation_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  /// Number of glyphs drawn since the atlas last started empty.
  size_t GlyphCount() const;
  /// The page's texture, created or brought up to date with its pixels first.
  TextureId PageTexture(int page);
  /// A page's straight-alpha RGBA pixels, kPageSize square.
  const std::vector<uint8_t>& PagePixels(int page) const;
  /// Forgets every glyph and page (and destroys their textures).
  void Clear();

  GlyphAtlas();
  ~GlyphAtlas();

 private:
  struct Page;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<Page>> pages_;
  size_t current_ = 0;  // the page that new glyphs go to
  uint32_t generation_ = 1;

  std::optional<GlyphPiece> Draw(FontFace face, int pixels, int outline, std::string_view cluster);
  bool Place(int width, int height, GlyphPiece& piece);
  void StartAgain();
};

}  // namespace rt::text

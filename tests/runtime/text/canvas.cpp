/*
 * Paints a draw list into an array of straight-alpha colours on the CPU, so a test can read back
 * what would appear on screen. Draw maps each quad from world units to pixels, finds the atlas
 * page behind its texture with PageOf, filters that page with Sample and blends the result over
 * what is already there. Since every Draw adds to the same pixels, later calls cover earlier ones.
 * At reads one pixel and Save turns the array into a PNG.
 */
#include "canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "runtime/text/glyph_atlas.h"

namespace test {

namespace {

/// The atlas page behind a texture, or null.
const std::vector<uint8_t>* PageOf(rt::TextureId id) {
  auto& atlas = rt::text::GlyphAtlas::Instance();
  for (int p = 0; p < atlas.PageCount(); ++p)
    if (atlas.PageTexture(p) == id) return &atlas.PagePixels(p);
  return nullptr;
}

rt::Color Sample(const std::vector<uint8_t>& page, glm::vec2 uv) {
  constexpr int kSize = rt::text::GlyphAtlas::kPageSize;
  // Texel centres lie at half coordinates, hence the 0.5. If uv.x * kSize is 10.25, x is 9.75, so
  // texel 9 weighs 0.25 and texel 10 weighs 0.75.
  const float x = uv.x * kSize - 0.5f, y = uv.y * kSize - 0.5f;
  // floor rather than a plain cast, which rounds towards zero: -0.25 has to give texel -1 and
  // fraction 0.75, not texel 0 and fraction -0.25.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  rt::Color out{0, 0, 0, 0};
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const int sx = std::clamp(x0 + dx, 0, kSize - 1), sy = std::clamp(y0 + dy, 0, kSize - 1);
      const float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
      const uint8_t* p = &page[(static_cast<size_t>(sy) * kSize + sx) * 4];
      out.r += w * p[0] / 255.0f;
      out.g += w * p[1] / 255.0f;
      out.b += w * p[2] / 255.0f;
      out.a += w * p[3] / 255.0f;
    }
  return out;
}

}  // namespace

Canvas::Canvas(int width, int height, float pixelsPerUnit, const rt::Color& background)
    : width_(width),
      height_(height),
      pixelsPerUnit_(pixelsPerUnit),
      pixels_(static_cast<size_t>(width) * height, background) {}

void Canvas::Draw(const rt::DrawList& list) {
  const auto& v = list.Vertices();
  const auto& idx = list.Indices();
  for (const rt::DrawItem& item : list.Items()) {
    const std::vector<uint8_t>* page = PageOf(item.texture);
    for (uint32_t i = item.firstIndex; i + 6 <= item.firstIndex + item.indexCount; i += 6) {
      // Quads are written bottom-left, bottom-right, top-right, top-left.
      const rt::DrawVertex& bl = v[idx[i]];
      const rt::DrawVertex& tr = v[idx[i + 2]];
      // World y points up and rows count down, so the top edge comes from tr. On a 1080 by 760
      // canvas at 100 pixels a unit, world (1, 2.6) lands on pixel (640, 120).
      const float x0 = bl.position.x * pixelsPerUnit_ + width_ / 2.0f,
                  x1 = tr.position.x * pixelsPerUnit_ + width_ / 2.0f;
      const float y0 = height_ / 2.0f - tr.position.y * pixelsPerUnit_,
                  y1 = height_ / 2.0f - bl.position.y * pixelsPerUnit_;
      for (int y = std::max(0, static_cast<int>(std::floor(y0)));
           y < std::min(height_, static_cast<int>(std::ceil(y1))); ++y)
        for (int x = std::max(0, static_cast<int>(std::floor(x0)));
             x < std::min(width_, static_cast<int>(std::ceil(x1))); ++x) {
          const float fx = (static_cast<float>(x) + 0.5f - x0) / (x1 - x0),
                      fy = (static_cast<float>(y) + 0.5f - y0) / (y1 - y0);
          // A pixel counts when its centre is inside the quad: one starting at x 10.6 skips pixel
          // 10, whose centre is 10.5.
          if (fx < 0 || fx > 1 || fy < 0 || fy > 1) continue;
          // Top-left's uv is (bl.u, tr.v), y down in the page.
          const glm::vec2 uv{bl.uv.x + (tr.uv.x - bl.uv.x) * fx, tr.uv.y + (bl.uv.y - tr.uv.y) * fy};
          // A texture that is no atlas page is drawn as solid white, leaving only the vertex
          // colour.
          rt::Color s = page ? Sample(*page, uv) : rt::Color::White();
          s = s * bl.color;
          rt::Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
          const float a = s.a + d.a * (1 - s.a);
          // Nothing covers this pixel, and the division by a below would be by zero.
          if (a <= 0) continue;
          d = {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
               (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
        }
    }
  }
}

// There is no range check: x must be in 0 to Width() - 1 and y in 0 to Height() - 1, row 0 being
// the top.
rt::Color Canvas::At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

bool Canvas::Save(const std::string& path) const {
  std::vector<uint8_t> bytes(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const rt::Color& c = pixels_[i];
    bytes[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
    bytes[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
    bytes[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
    bytes[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
  }
  // The surface borrows bytes instead of copying them, so the vector has to outlive it, and
  // SDL_FreeSurface leaves the pixels alone. RGBA32 means the byte order R, G, B, A on any
  // endianness, as filled above.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32, width_ * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace test

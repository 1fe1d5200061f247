/*
 * Paints a small sprite atlas in memory and loads it by way of a PNG and a JSON file.
 * `LoadDemoAtlas` drives it: shape functions give signed distances, painters turn those into
 * blended pixels on one shared `Picture`, and a list of rectangles records where each picture
 * went. Page and list are written to a temporary directory, read back by `LoadAtlas`, then
 * deleted. Painted positions and recorded rectangles must agree, since nothing compares them.
 */
#include "demo_atlas.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "runtime/core/log.h"
#include "runtime/draw/png_file.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/texture_store.h"

namespace tool {
namespace {

using glm::vec2;
using glm::vec4;

constexpr int kPage = 640;
constexpr int kGem = 128;
constexpr float kPi = 3.14159265f;

/// Straight-alpha float pixels with "over" painting.
class Picture {
 public:
  Picture() : px_(static_cast<size_t>(kPage) * kPage, vec4(0)) {}
  // Blends in straight alpha, so the colour is divided by the combined alpha again. Half-opaque
  // over half-opaque gives alpha 0.5 + 0.5 * 0.5 = 0.75, with two thirds of the colour from `c`.
  // Pixels off the page are ignored.
  void Over(int x, int y, vec4 c) {
    if (x < 0 || y < 0 || x >= kPage || y >= kPage || c.a <= 0) return;
    vec4& d = px_[static_cast<size_t>(y) * kPage + static_cast<size_t>(x)];
    float a = c.a + d.a * (1 - c.a);
    vec4 rgb =
        a > 0 ? (vec4(c.r, c.g, c.b, 0) * c.a + vec4(d.r, d.g, d.b, 0) * d.a * (1 - c.a)) / a : vec4(0);
    d = {rgb.r, rgb.g, rgb.b, a};
  }
  // RGBA, row by row. Clamping comes before rounding, as a value above 1 would not fit a byte.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i)
      for (int k = 0; k < 4; ++k)
        out[i * 4 + static_cast<size_t>(k)] =
            static_cast<uint8_t>(std::lround(std::clamp(px_[i][k], 0.0f, 1.0f) * 255.0f));
    return out;
  }

 private:
  std::vector<vec4> px_;
};

/// A shape as a signed distance in shape units (about -1 to 1 across the cell), negative inside.
using Sdf = std::function<float(vec2)>;

// `half` includes the rounding: the box is shrunk by `r`, measured and grown back. At the centre
// of a 0.72 box with `r` 0.22, q is -0.5 on both axes and the result -0.72.
float Box(vec2 p, vec2 half, float r) {
  vec2 q = glm::abs(p) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Folding x at zero leaves one half to measure. Beyond x + y = 1 the outline is the lobe's arc
// around (0.25, 0.75); otherwise it is the nearer of the notch at (0, 1) and the diagonal x = y.
// Dividing by 0.8 undoes the scaling.
float Heart(vec2 p) {
  p = vec2(std::abs(p.x), p.y + 0.62f) * 0.8f;  // shape space: 0 at the bottom tip, y up
  auto dot2 = [](vec2 v) { return glm::dot(v, v); };
  if (p.y + p.x > 1.0f) return (std::sqrt(dot2(p - vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f) / 0.8f;
  float d =
      std::sqrt(std::min(dot2(p - vec2(0.0f, 1.0f)), dot2(p - 0.5f * std::max(p.x + p.y, 0.0f) * vec2(1))));
  return d * (p.x - p.y > 0 ? 1.0f : -1.0f) / 0.8f;
}

float Star(vec2 p) {
  float best = 1e9f;
  float inside = 0;
  // Distance to the ten-sided outline; inside when the winding test says so.
  vec2 pts[10];
  for (int i = 0; i < 10; ++i) {
    float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    float r = (i % 2 == 0) ? 0.95f : 0.45f;
    pts[i] = vec2(std::cos(a), std::sin(a) - 0.05f) * r;
  }
  bool in = false;
  // `j` trails `i` and starts at 9, which closes the outline. Each edge crossed to the right of
  // the point flips `in`; the height test also rules out level edges, so the division never meets
  // a zero.
  for (int i = 0, j = 9; i < 10; j = i++) {
    vec2 a = pts[j], b = pts[i];
    vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    best = std::min(best, glm::length(pa - ba * h));
    if (((a.y > p.y) != (b.y > p.y)) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  inside = in ? -1.0f : 1.0f;
  return best * inside - 0.06f;  // rounded tips
}

float Drop(vec2 p) {
  // An uneven capsule: a round bottom narrowing to a point at the top.
  p.y += 0.35f;
  p.x = std::abs(p.x);
  float r1 = 0.58f, r2 = 0.04f, h = 1.2f;
  float b = (r1 - r2) / h, a = std::sqrt(1 - b * b);
  // `k` is the position along the slanted side: below 0 the bottom circle is nearest, above a * h
  // (about 1.07) the tip's circle, and between them the side itself.
  float k = glm::dot(p, vec2(-b, a));
  if (k < 0) return glm::length(p) - r1;
  if (k > a * h) return glm::length(p - vec2(0, h)) - r2;
  return glm::dot(p, vec2(a, b)) - r1;
}

float Shell(vec2 p) {
  // A fan opening upwards from a hinge, with a scalloped rim.
  vec2 q = p - vec2(0, -0.75f);
  float ang = std::atan2(q.x, q.y);
  float r = 1.45f + 0.06f * std::cos(ang * 14);
  // The larger value keeps what lies inside both rim and wedge. The wedge term is in radians, so
  // the result is only roughly a distance.
  float fan = std::max(glm::length(q) - r, std::abs(ang) - 0.95f);
  return std::max(fan, Box(p, vec2(0.9f), 0.2f));
}

float Disc(vec2 p) { return glm::length(p) - 0.86f; }

vec4 Mix(vec4 a, vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

vec4 Rgb(uint32_t hex) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

/// Paints a gem: soft shadow, a body lit from the top left, a darker outline of its own hue, a
/// gloss; `pattern` may add its own marks on the body.
void PaintGem(Picture& pic, int ox, int oy, const Sdf& shape, uint32_t hex,
              const std::function<vec4(vec2, vec4)>& pattern = {}) {
  const float unit = kGem / 2.0f * 0.9f;  // pixels per shape unit
  const float aa = 1.0f / unit;
  vec4 base = Rgb(hex);
  vec4 light = Mix(base, vec4(1), 0.45f), dark = Mix(base, vec4(0, 0, 0, 1), 0.45f);
  for (int y = 0; y < kGem; ++y) {
    for (int x = 0; x < kGem; ++x) {
      vec2 p{(static_cast<float>(x) + 0.5f - kGem / 2.0f) / unit,
             (kGem / 2.0f - static_cast<float>(y) - 0.5f) / unit};
      // Sampling up and to the left moves the shadow down and to the right, by about 5 and 3
      // pixels. It is painted first, so that the body covers it.
      float shadow = shape(p + vec2(-0.06f, 0.09f));
      pic.Over(ox + x, oy + y,
               vec4(0.02f, 0.05f, 0.12f, 0.35f * std::clamp(0.5f - shadow / 0.12f, 0.0f, 1.0f)));
      float d = shape(p);
      // A ramp one pixel wide: a pixel centred on the outline is half covered.
      float cover = std::clamp(0.5f - d / aa, 0.0f, 1.0f);
      if (cover <= 0) continue;
      float lit = std::clamp(0.5f + 0.45f * glm::dot(p, vec2(-0.6f, 0.8f)), 0.0f, 1.0f);
      vec4 c = Mix(dark, light, lit);
      c = Mix(c, base, 0.35f);
      // The pattern goes on before outline and gloss, so its marks lie beneath both.
      if (pattern) c = pattern(p, c);
      float rim = std::clamp((d + 0.1f) / 0.05f, 0.0f, 1.0f);  // the outline's inner edge
      c = Mix(c, dark * 0.8f + vec4(0, 0, 0, 0.2f), rim);
      vec2 g = (p - vec2(-0.28f, 0.38f)) / vec2(0.34f, 0.2f);
      float gloss = std::clamp(1.0f - glm::length(g), 0.0f, 1.0f);
      c = Mix(c, vec4(1), gloss * 0.7f);
      // Set last, since the pattern and the mixing can change alpha too.
      c.a = cover;
      pic.Over(ox + x, oy + y, c);
    }
  }
}

// Both ellipses measure in multiples of their own radii. The factors 0.6 and 0.15 bring them close
// to shape units, because `PaintGem` reads the joined value as a distance for its outline and soft
// edge.
void PaintPebblo(Picture& pic, int ox, int oy) {
  auto body = [](vec2 p) { return glm::length((p - vec2(0, -0.2f)) / vec2(0.9f, 0.68f)) - 1.0f; };
  auto leaf = [](vec2 p) {
    vec2 q = p - vec2(0.32f, 0.7f);
    float c = std::cos(0.6f), s = std::sin(0.6f);
    q = vec2(c * q.x - s * q.y, s * q.x + c * q.y);
    return glm::length(q / vec2(0.3f, 0.13f)) - 1.0f;
  };
  PaintGem(
      pic, ox, oy, [&](vec2 p) { return std::min(body(p) * 0.6f, leaf(p) * 0.15f); }, 0x9aa7b4,
      [&](vec2 p, vec4 c) {
        // Only the part of the leaf outside the body turns green, so it seems to grow from behind.
        if (leaf(p) < 0 && body(p) > 0) c = Mix(Rgb(0x5ccf5a), Rgb(0xb8f5a0), p.y - 0.6f);
        // Eyes looking right and a smile: the picture is not symmetric, so flips show.
        for (float ex : {-0.2f, 0.28f}) {
          float e = glm::length(p - vec2(ex, -0.02f));
          if (e < 0.13f) c = vec4(1);
          if (glm::length(p - vec2(ex + 0.05f, -0.03f)) < 0.07f) c = Rgb(0x1d2433);
        }
        vec2 m = p - vec2(0.07f, -0.2f);
        if (std::abs(glm::length(m) - 0.2f) < 0.035f && m.y < -0.05f) c = Rgb(0x1d2433);
        if (glm::length(p - vec2(-0.42f, -0.3f)) < 0.1f) c = Mix(c, Rgb(0xff9ab0), 0.6f);
        if (glm::length(p - vec2(0.55f, -0.3f)) < 0.1f) c = Mix(c, Rgb(0xff9ab0), 0.6f);
        return c;
      });
}

// Works in pixels, not shape units. The 3 pixels left around the box hold the shadow, and 3 + 26 =
// 29 keeps each rounded corner within the 32-pixel border that `LoadDemoAtlas` records.
void PaintPanel(Picture& pic, int ox, int oy, int size) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      vec2 p{static_cast<float>(x) + 0.5f - size / 2.0f, size / 2.0f - static_cast<float>(y) - 0.5f};
      float d = Box(p, vec2(size / 2.0f - 3), 26);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      pic.Over(ox + x, oy + y,
               vec4(0.1f, 0.05f, 0.0f, 0.25f * std::clamp(0.5f - (d - 2.5f) / 2.0f, 0.0f, 1.0f)));
      if (cover <= 0) continue;
      float t = static_cast<float>(y) / static_cast<float>(size);
      vec4 c = Mix(Rgb(0xfff8e6), Rgb(0xf3dfb8), t);
      if (d > -5)
        c = Rgb(0xc99b62);
      else if (d > -8 && p.y > 0)
        c = Mix(c, vec4(1), 0.6f);
      c.a = cover;
      pic.Over(ox + x, oy + y, c);
    }
}

// `u` and `v` each make one full turn over the tile, so opposite edges match when it repeats. The
// streak's half angle flips the sine's sign after a turn, which the absolute value hides.
void PaintTile(Picture& pic, int ox, int oy, int size) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(size) * 2 * kPi;
      float v = static_cast<float>(y) / static_cast<float>(size) * 2 * kPi;
      float wave = 0.5f + 0.25f * std::sin(u + v) + 0.25f * std::sin(u - v);
      vec4 c = Mix(Rgb(0x12304f), Rgb(0x1f4f74), wave);
      if (std::abs(std::sin((u + v) * 0.5f)) < 0.05f) c = Mix(c, Rgb(0x7fc4e8), 0.35f);
      pic.Over(ox + x, oy + y, c);
    }
}

struct Placed {
  std::string name;
  int x, y, w, h;
  int border = 0;
  vec2 pivot{0.5f, 0.5f};
};

const int kCell = kGem + 2;  // a gap between pictures, so that filtering never reads a neighbour

}  // namespace

// The order matters: `LoadDemoAtlas` pairs these names by index with its shapes and colours.
const std::vector<std::string>& DemoGems() {
  static const std::vector<std::string> names{"gem_red",  "gem_yellow", "gem_green",
                                              "gem_blue", "gem_purple", "gem_orange"};
  return names;
}

bool LoadDemoAtlas(bool headless) {
  Picture pic;
  const Sdf shapes[6] = {Heart, Star, [](vec2 p) { return Box(p, vec2(0.72f), 0.22f); }, Drop, Shell, Disc};
  const uint32_t colours[6] = {0xe8384f, 0xffc627, 0x3cc45a, 0x2f8ff0, 0x9b5de5, 0xff8a2a};
  std::vector<Placed> placed;
  for (int i = 0; i < 6; ++i) {
    // Four cells to a row: index 5 lands at (130, 130), and the pictures painted after the loop
    // share the rest of that row.
    int x = (i % 4) * kCell, y = (i / 4) * kCell;
    std::function<vec4(vec2, vec4)> pattern;
    if (i == 4)
      pattern = [](vec2 p, vec4 c) {
        // Measured from the same hinge as `Shell`, so the ribs fan out with it, at 0 and about 0.7
        // radians to either side.
        float ang = std::atan2(p.x, p.y + 0.75f);
        return std::abs(std::sin(ang * 4.5f)) < 0.12f ? Mix(c, vec4(0.3f, 0.1f, 0.45f, 1), 0.5f) : c;
      };
    if (i == 5)
      pattern = [](vec2 p, vec4 c) {
        // Turns plus a share of the radius make a spiral. Where atan2 wraps, the jump is one whole
        // turn, which dropping the whole part hides.
        float ang = std::atan2(p.y, p.x) / (2 * kPi) + glm::length(p) * 1.2f;
        return ang - std::floor(ang) < 0.35f ? Mix(c, vec4(1, 0.85f, 0.5f, 1), 0.45f) : c;
      };
    PaintGem(pic, x, y, shapes[i], colours[i], pattern);
    placed.push_back({DemoGems()[static_cast<size_t>(i)], x, y, kGem, kGem});
  }
  PaintPebblo(pic, 2 * kCell, kCell);
  placed.push_back({"pebblo", 2 * kCell, kCell, kGem, kGem, 0, {0.5f, 0.3f}});
  PaintPanel(pic, 3 * kCell, kCell, 96);
  placed.push_back({"panel", 3 * kCell, kCell, 96, 96, 32});
  PaintTile(pic, 3 * kCell, kCell + 100, 64);
  placed.push_back({"ice_tile", 3 * kCell, kCell + 100, 64, 64});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pic.Over(3 * kCell + 70 + x, kCell + 100 + y, vec4(1));
  placed.push_back({"white", 3 * kCell + 70, kCell + 100, 8, 8});

  namespace fs = std::filesystem;
  std::error_code ec;
  // The process id keeps two simultaneous runs out of each other's directory.
  fs::path dir = fs::temp_directory_path(ec) / ("pebblo-demo-atlas-" + std::to_string(getpid()));
  fs::create_directories(dir, ec);
  if (ec) {
    rt::log::Error("demo atlas: cannot make {}: {}", dir.string(), ec.message());
    return false;
  }
  bool ok = rt::SavePng((dir / "demo.png").string(), kPage, kPage, pic.Bytes());
  std::string json = "{ \"page\": \"demo.png\", \"pixelsPerUnit\": 100, \"sprites\": {\n";
  for (auto& p : placed)
    json += fmt::format(
        "  \"{}\": {{ \"x\": {}, \"y\": {}, \"w\": {}, \"h\": {}, \"pivot\": [{}, {}], "
        "\"border\": [{}, {}, {}, {}] }},\n",
        p.name, p.x, p.y, p.w, p.h, p.pivot.x, p.pivot.y, p.border, p.border, p.border, p.border);
  // Closes the list without a comma, which JSON forbids after the last entry.
  json += "  \"default_panel\": { \"alias\": \"white\" }\n} }\n";
  // The unnamed stream closes at the end of this statement, so the text is written out before
  // `LoadAtlas` opens the file.
  std::ofstream((dir / "demo.json").string()) << json;
  ok = ok && rt::Sprites::LoadAtlas((dir / "demo.json").string(), headless);
  // A page's pixels are read when it is first drawn; this one's file is about to go.
  if (const rt::SpriteFrame* gem = ok ? rt::Sprites::Find(DemoGems().front()) : nullptr)
    rt::draw::SdlTexture(gem->texture);
  // `ec` is not read again: a directory left behind does not change the result.
  fs::remove_all(dir, ec);
  return ok;
}

}  // namespace tool

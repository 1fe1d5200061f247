#include "runtime/draw/draw_pass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/common.hpp>

#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/hole_cut.h"
#include "runtime/draw/immediate.h"
#include "runtime/draw/mask.h"
#include "runtime/draw/renderer.h"
#include "runtime/draw/texture_store.h"

namespace rt {
namespace {

struct Drawable {
  const Renderer* renderer;
  std::optional<ClipRect> clip;
  int layer;
};

struct Hole {
  ClipRect rect;
  int layer;
};

/// Everything drawable in the loaded scenes, in scene order, depth first.
struct Gathered {
  std::vector<Drawable> drawables;
  std::vector<Hole> holes;
};

ClipRect RectOf(const Bounds& b) { return {glm::vec2(b.Min()), glm::vec2(b.Max())}; }

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

bool Overlaps(const Bounds& b, const ClipRect& r) {
  glm::vec3 lo = b.Min(), hi = b.Max();
  return lo.x <= r.max.x && hi.x >= r.min.x && lo.y <= r.max.y && hi.y >= r.min.y && r.min.x < r.max.x &&
         r.min.y < r.max.y;
}

bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

void Visit(Object& o, std::optional<ClipRect> clip, Gathered& g) {
  if (!o.ActiveInHierarchy()) return;
  size_t n = o.ComponentCount();
  for (size_t i = 0; i < n; ++i) {
    Component* c = o.ComponentAt(i);
    if (!c->Enabled() || c->IsDestroying()) continue;
    const ComponentType& type = c->Type();
    if (&type == &ClipMask::StaticType()) {
      ClipRect r = RectOf(static_cast<ClipMask*>(c)->WorldRect());
      clip = clip ? Intersect(*clip, r) : r;
    } else if (&type == &HoleMask::StaticType()) {
      g.holes.push_back({RectOf(static_cast<HoleMask*>(c)->WorldRect()), o.Layer()});
    }
  }
  for (size_t i = 0; i < n; ++i) {
    Component* c = o.ComponentAt(i);
    if (!c->Enabled() || c->IsDestroying()) continue;
    if (auto* r = dynamic_cast<const Renderer*>(c)) g.drawables.push_back({r, clip, o.Layer()});
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), clip, g);
}

Gathered Gather() {
  Gathered g;
  for (Scene* scene : Engine::Scenes())
    for (size_t i = 0; i < scene->RootCount(); ++i) Visit(*scene->Root(i), std::nullopt, g);
  return g;
}

/// Copies the items of `from` into `to`, clipped by `clip` and cut by `holes`.
void Transfer(const DrawList& from, DrawList& to, const std::optional<ClipRect>& clip,
              const std::vector<ClipRect>& holes) {
  std::vector<int64_t> remap(from.Vertices().size());
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  for (const DrawItem& item : from.Items()) {
    std::fill(remap.begin(), remap.end(), -1);
    vertices.clear();
    indices.clear();
    for (uint32_t k = item.firstIndex; k < item.firstIndex + item.indexCount; ++k) {
      uint32_t old = from.Indices()[k];
      if (remap[old] < 0) {
        remap[old] = static_cast<int64_t>(vertices.size());
        vertices.push_back(from.Vertices()[old]);
      }
      indices.push_back(static_cast<uint32_t>(remap[old]));
    }
    draw::CutHoles(vertices, indices, holes);
    std::optional<ClipRect> c = item.clip;
    if (clip) c = c ? Intersect(*c, *clip) : *clip;
    to.Begin(item.texture, item.z, item.order, item.blend, c, item.layer);
    to.Triangles(vertices, indices);
  }
}

/// Moves a hole's edges onto the camera's pixel grid: the pieces around a hole then meet on
/// whole pixels, where no rasteriser leaves a seam between them.
ClipRect SnapToPixels(const ClipRect& r, const Camera& camera) {
  glm::vec4 px = camera.PixelRect();
  Bounds view = camera.WorldRect();
  glm::vec2 origin(view.Min()), size(view.size);
  if (size.x <= 0 || size.y <= 0 || px.z <= 0 || px.w <= 0) return r;
  glm::vec2 perUnit{px.z / size.x, px.w / size.y};
  auto snap = [&](glm::vec2 p) { return origin + glm::round((p - origin) * perUnit) / perUnit; };
  return {snap(r.min), snap(r.max)};
}

void CollectFrom(const Gathered& g, const Camera& camera, DrawList& list, DrawStats& stats) {
  // Text rasterises its glyphs at the size this camera shows them.
  if (camera.OrthographicSize() > 0)
    list.SetPixelsPerUnit(camera.PixelRect().w / (2 * camera.OrthographicSize()));
  ClipRect view = RectOf(camera.WorldRect());
  uint32_t mask = camera.CullingMask();
  std::vector<ClipRect> holes;
  for (const Hole& h : g.holes)
    if (InMask(mask, h.layer)) holes.push_back(SnapToPixels(h.rect, camera));
  static DrawList scratch;
  std::vector<ClipRect> touching;
  for (const Drawable& d : g.drawables) {
    if (!InMask(mask, d.layer)) continue;
    Bounds b = d.renderer->WorldBounds();
    if (!Overlaps(b, view) || (d.clip && !Overlaps(b, *d.clip))) {
      ++stats.culled;
      continue;
    }
    touching.clear();
    if (d.renderer->CutByHoles())
      for (const ClipRect& h : holes)
        if (Overlaps(b, h)) touching.push_back(h);
    try {
      if (!d.clip && touching.empty()) {
        d.renderer->Submit(list);
      } else {
        scratch.Clear();
        d.renderer->Submit(scratch);
        Transfer(scratch, list, d.clip, touching);
      }
      ++stats.renderers;
    } catch (const std::exception& e) {
      log::Error("drawing {}: {}", d.renderer->Describe(), e.what());
    }
  }
}

bool SameClip(const std::optional<ClipRect>& a, const std::optional<ClipRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->min == b->min && a->max == b->max);
}

SDL_BlendMode SdlBlend(Blend b) {
  switch (b) {
    case Blend::Additive:
      return SDL_BLENDMODE_ADD;
    case Blend::Multiply:
      return SDL_BLENDMODE_MUL;
    case Blend::Alpha:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

/// Maps world x and y to pixels of a viewport.
struct PixelMap {
  glm::vec2 origin;  // world point at the viewport's top-left corner
  glm::vec2 scale;   // pixels per world unit, y flipped
  // SDL's software renderer draws quads that it recognises as rectangles with truncated
  // positions and sizes, and the rest as triangles, so neighbours that meet between pixels
  // leave a seam; on whole pixels both agree. Only stills are drawn in software.
  bool wholePixels = false;
  // With a size, triangles are cut to the viewport (0, 0)..size before they are drawn: SDL's
  // software renderer misplaces the texture of a triangle that reaches beyond its target, and
  // drops a triangle a thousand pixels across, so big ones are split too.
  glm::vec2 clipTo{0, 0};
  glm::vec2 operator()(glm::vec2 w) const {
    glm::vec2 p{(w.x - origin.x) * scale.x, (w.y - origin.y) * scale.y};
    return wholePixels ? glm::round(p) : p;
  }
};

// One corner of a triangle being cut: what is interpolated along an edge.
struct CutVertex {
  glm::vec2 p, uv;
  glm::vec4 c;
};

CutVertex FromSdl(const SDL_Vertex& v) {
  return {{v.position.x, v.position.y},
          {v.tex_coord.x, v.tex_coord.y},
          {v.color.r, v.color.g, v.color.b, v.color.a}};
}

SDL_Vertex ToSdl(const CutVertex& v) {
  auto ch = [](float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 255.0f))); };
  return {{v.p.x, v.p.y}, {ch(v.c.r), ch(v.c.g), ch(v.c.b), ch(v.c.a)}, {v.uv.x, v.uv.y}};
}

// The largest piece, in pixels across, that SDL's software renderer is given: it loses bigger
// triangles (half of a full-screen sprite at 1080 x 1920 vanished).
constexpr float kMaxSoftwareTriangle = 512;

// The point where the edge a-b crosses the line where coordinate `axis` is `limit`. It is worked
// out from the same end whichever way round the edge is given, so two triangles that share the
// edge get the very same point.
CutVertex Crossing(const CutVertex& a, const CutVertex& b, int axis, float limit) {
  const bool flip = b.p.x < a.p.x || (b.p.x == a.p.x && b.p.y < a.p.y);
  const CutVertex& from = flip ? b : a;
  const CutVertex& to = flip ? a : b;
  const float k = (limit - from.p[axis]) / (to.p[axis] - from.p[axis]);
  CutVertex v{from.p + (to.p - from.p) * k, from.uv + (to.uv - from.uv) * k, from.c + (to.c - from.c) * k};
  v.p[axis] = limit;
  return v;
}

// Keeps the part of the convex polygon `poly` where coordinate `axis` is at least (`low`) or at
// most `limit` (Sutherland-Hodgman).
void KeepSide(std::vector<CutVertex>& poly, std::vector<CutVertex>& scratch, int axis, float limit,
              bool low) {
  auto inside = [&](const CutVertex& v) { return low ? v.p[axis] >= limit : v.p[axis] <= limit; };
  scratch.clear();
  for (size_t i = 0; i < poly.size(); ++i) {
    const CutVertex& a = poly[i];
    const CutVertex& b = poly[(i + 1) % poly.size()];
    if (inside(a)) scratch.push_back(a);
    if (inside(a) != inside(b)) scratch.push_back(Crossing(a, b, axis, limit));
  }
  std::swap(poly, scratch);
}

// Cuts the triangles `indices` of `vertices` to the rectangle (0, 0)..size and appends what is
// left as fans of triangles. Big pieces are cut along a fixed grid of lines `kMaxSoftwareTriangle`
// apart: an edge that two triangles share is then cut at the same points on both sides. (Halving
// each triangle by itself cut a shared edge on one side only, and the rasteriser left a thin crack
// along it: a diagonal line through a curtain with a hole.) Colour and texture coordinates are
// affine, so the pieces draw exactly what the whole would.
void CutToRect(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, glm::vec2 size,
               std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices) {
  std::vector<CutVertex> poly, cell, scratch;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    poly = {FromSdl(vertices[indices[t]]), FromSdl(vertices[indices[t + 1]]),
            FromSdl(vertices[indices[t + 2]])};
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge)
      KeepSide(poly, scratch, edge / 2, edge % 2 == 0 ? 0.0f : size[edge / 2], edge % 2 == 0);
    if (poly.size() < 3) continue;
    glm::vec2 lo = poly[0].p, hi = poly[0].p;
    for (const CutVertex& v : poly) lo = glm::min(lo, v.p), hi = glm::max(hi, v.p);
    const glm::ivec2 first(glm::floor(lo / kMaxSoftwareTriangle));
    for (int gx = first.x; static_cast<float>(gx) * kMaxSoftwareTriangle < hi.x || gx == first.x; ++gx)
      for (int gy = first.y; static_cast<float>(gy) * kMaxSoftwareTriangle < hi.y || gy == first.y; ++gy) {
        const glm::vec2 from = glm::vec2(gx, gy) * kMaxSoftwareTriangle, to = from + kMaxSoftwareTriangle;
        cell = poly;
        if (from.x > lo.x) KeepSide(cell, scratch, 0, from.x, true);
        if (to.x < hi.x) KeepSide(cell, scratch, 0, to.x, false);
        if (from.y > lo.y) KeepSide(cell, scratch, 1, from.y, true);
        if (to.y < hi.y) KeepSide(cell, scratch, 1, to.y, false);
        if (cell.size() < 3) continue;
        // A fan around the centre: no two of its triangles make a rectangle, which the software
        // renderer would copy with a texture rectangle of whole texels, and so from the wrong place
        // when the piece shows less than a texel of a stretched sprite.
        CutVertex centre{{0, 0}, {0, 0}, {0, 0, 0, 0}};
        for (const CutVertex& v : cell) centre = {centre.p + v.p, centre.uv + v.uv, centre.c + v.c};
        const float n = static_cast<float>(cell.size());
        centre = {centre.p / n, centre.uv / n, centre.c / n};
        const int base = static_cast<int>(outVertices.size());
        outVertices.push_back(ToSdl(centre));
        for (const CutVertex& v : cell) outVertices.push_back(ToSdl(v));
        for (int i = 0; i < static_cast<int>(cell.size()); ++i)
          outIndices.insert(outIndices.end(),
                            {base, base + 1 + i, base + 1 + (i + 1) % static_cast<int>(cell.size())});
      }
  }
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Rect RoundRect(float x0, float y0, float x1, float y1) {
  int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
  return {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0};
}

/// Draws a list's batches into the current viewport, mapping positions through `map`.
void DrawBatches(SDL_Renderer* renderer, const DrawList& list, const std::vector<DrawBatch>& batches,
                 const PixelMap& map, DrawStats& stats) {
  static std::vector<SDL_Vertex> vertices;
  static std::vector<int> indices;
  vertices.resize(list.Vertices().size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const DrawVertex& v = list.Vertices()[i];
    glm::vec2 p = map(glm::vec2(v.position));
    vertices[i] = {{p.x, p.y},
                   {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                   {v.uv.x, v.uv.y}};
  }
  // Pages not yet read are read side by side, each on a thread of its own.
  for (const DrawBatch& batch : batches)
    if (batch.texture) draw::Prefetch(batch.texture);
  for (const DrawBatch& batch : batches) {
    SDL_Texture* texture = nullptr;
    if (batch.texture) {
      texture = draw::SdlTexture(batch.texture);
      if (!texture) continue;  // freed since it was submitted
      SDL_SetTextureBlendMode(texture, SdlBlend(batch.blend));
    } else {
      SDL_SetRenderDrawBlendMode(renderer, SdlBlend(batch.blend));
    }
    if (batch.clip) {
      glm::vec2 a = map(batch.clip->min), b = map(batch.clip->max);
      SDL_Rect r = RoundRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
      if (r.w <= 0 || r.h <= 0) continue;
      SDL_RenderSetClipRect(renderer, &r);
    } else {
      SDL_RenderSetClipRect(renderer, nullptr);
    }
    indices.clear();
    for (uint32_t item : batch.items) {
      const DrawItem& it = list.Items()[item];
      for (uint32_t k = it.firstIndex; k < it.firstIndex + it.indexCount; ++k)
        indices.push_back(static_cast<int>(list.Indices()[k]));
    }
    if (map.clipTo.x > 0 && map.clipTo.y > 0) {
      static std::vector<SDL_Vertex> cutVertices;
      static std::vector<int> cutIndices;
      cutVertices.clear();
      cutIndices.clear();
      CutToRect(vertices, indices, map.clipTo, cutVertices, cutIndices);
      SDL_RenderGeometry(renderer, texture, cutVertices.data(), static_cast<int>(cutVertices.size()),
                         cutIndices.data(), static_cast<int>(cutIndices.size()));
    } else {
      SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
    }
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(indices.size() / 3);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawCamera(SDL_Renderer* renderer, const Camera& camera, const Gathered& g, const glm::ivec4& area,
                DrawStats& stats) {
  SDL_Texture* target = nullptr;
  glm::vec4 px = camera.PixelRect();
  if (camera.Target()) {
    target = draw::SdlTexture(camera.Target());
    if (!target || !draw::IsRenderTarget(camera.Target())) return;
  } else {
    // The screen's pixels may differ from the game area's if the area was not told to Screen.
    glm::vec2 k{static_cast<float>(area.z) / static_cast<float>(Screen::Width()),
                static_cast<float>(area.w) / static_cast<float>(Screen::Height())};
    px = {area.x + px.x * k.x, area.y + px.y * k.y, px.z * k.x, px.w * k.y};
  }
  SDL_SetRenderTarget(renderer, target);
  SDL_Rect viewport = RoundRect(px.x, px.y, px.x + px.z, px.y + px.w);
  if (viewport.w <= 0 || viewport.h <= 0) return;
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_RenderSetClipRect(renderer, nullptr);
  ++stats.cameras;
  if (camera.Clear() == ClearMode::Color) {
    const Color& c = camera.Background();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderFillRect(renderer, nullptr);
    ++stats.clears;
  }
  static DrawList list;
  list.Clear();
  CollectFrom(g, camera, list, stats);
  stats.items += static_cast<int>(list.Items().size());
  Bounds view = camera.WorldRect();
  glm::vec3 lo = view.Min(), hi = view.Max();
  PixelMap map{
      {lo.x, hi.y},
      {static_cast<float>(viewport.w) / (hi.x - lo.x), -static_cast<float>(viewport.h) / (hi.y - lo.y)},
      IsSoftware(renderer)};
  if (map.wholePixels) map.clipTo = {static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
  DrawBatches(renderer, list, DrawPass::Batch(list), map, stats);
}

DrawStats& Last() {
  static DrawStats stats;
  return stats;
}

}  // namespace

void DrawPass::Collect(const Camera& camera, DrawList& list, DrawStats* stats) {
  DrawStats ignored;
  CollectFrom(Gather(), camera, list, stats ? *stats : ignored);
}

std::vector<DrawBatch> DrawPass::Batch(const DrawList& list) {
  const auto& items = list.Items();
  std::vector<uint32_t> order(items.size());
  std::iota(order.begin(), order.end(), 0u);
  // The index breaks ties, so the order of submission holds among equals.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (items[a].layer != items[b].layer) return items[a].layer < items[b].layer;
    if (items[a].z != items[b].z) return items[a].z > items[b].z;
    if (items[a].order != items[b].order) return items[a].order < items[b].order;
    return a < b;
  });
  std::vector<DrawBatch> out;
  for (uint32_t i : order) {
    const DrawItem& it = items[i];
    if (it.indexCount == 0) continue;
    if (!out.empty() && out.back().texture == it.texture && out.back().blend == it.blend &&
        SameClip(out.back().clip, it.clip)) {
      out.back().items.push_back(i);
    } else {
      out.push_back(DrawBatch{it.texture, it.blend, it.clip, {i}});
    }
  }
  return out;
}

DrawStats DrawPass::Render(SDL_Renderer* renderer, const glm::ivec4& area) {
  DrawStats stats;
  Gathered g = Gather();
  std::vector<Camera*> cameras = Camera::AllByDepth();
  for (bool targets : {true, false})
    for (const Camera* camera : cameras)
      if (static_cast<bool>(camera->Target()) == targets) DrawCamera(renderer, *camera, g, area, stats);

  SDL_SetRenderTarget(renderer, nullptr);
  SDL_Rect viewport{area.x, area.y, area.z, area.w};
  SDL_RenderSetViewport(renderer, &viewport);
  const DrawList& overlay = Immediate::Pending();
  if (!overlay.Items().empty()) {
    // Immediate items are drawn in the order asked for; only neighbours merge.
    std::vector<DrawBatch> batches;
    for (uint32_t i = 0; i < overlay.Items().size(); ++i) {
      const DrawItem& it = overlay.Items()[i];
      if (!batches.empty() && batches.back().texture == it.texture)
        batches.back().items.push_back(i);
      else
        batches.push_back(DrawBatch{it.texture, it.blend, std::nullopt, {i}});
    }
    DrawBatches(renderer, overlay, batches, PixelMap{{0, 0}, {1, 1}, IsSoftware(renderer)}, stats);
  }
  Immediate::Clear();
  SDL_RenderSetViewport(renderer, nullptr);
  Last() = stats;
  return stats;
}

DrawStats DrawPass::RenderCamera(SDL_Renderer* renderer, const Camera& camera) {
  DrawStats stats;
  if (!renderer || !camera.Target()) return stats;
  SDL_Texture* before = SDL_GetRenderTarget(renderer);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  DrawCamera(renderer, camera, Gather(), {0, 0, Screen::Width(), Screen::Height()}, stats);
  SDL_SetRenderTarget(renderer, before);
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_RenderSetClipRect(renderer, nullptr);
  return stats;
}

const DrawStats& DrawPass::LastStats() { return Last(); }

}  // namespace rt

#pragma once
/// What renderers hand to the drawing backend each frame: textured triangles in world space.
///
/// A renderer appends one or more items; each item is a run of triangles with one texture, one
/// blend mode and an optional clip rectangle. The backend sorts the items of a camera by sorting
/// layer (a later layer in front), then by depth (higher z first, so that a lower z is drawn in
/// front), then by `order`, then by submission, and
/// merges neighbours that share a texture, blend and clip into one draw call. Headless play never
/// builds a draw list.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "runtime/core/color.h"
#include "runtime/draw/texture.h"

namespace rt {

enum class Blend : uint8_t { Alpha, Additive, Multiply };

struct DrawVertex {
  glm::vec3 position;  // world space
  Color color;
  glm::vec2 uv;
};

/// A world-space rectangle that clips an item: what lies outside it is not drawn.
struct ClipRect {
  glm::vec2 min, max;
};

struct DrawItem {
  TextureId texture;  // none: plain colour
  Blend blend = Blend::Alpha;
  float z = 0;    // depth used for sorting
  int order = 0;  // sorting order among items of equal z
  int layer = 0;  // sorting layer's place in draw order (see SortingLayers); sorted before z
  std::optional<ClipRect> clip;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class DrawList {
 public:
  /// Starts a new item; the vertices and indices added until the next `Begin` belong to it.
  /// `layer` is the renderer's sorting layer index (`Renderer::SortingLayerIndex`).
  void Begin(TextureId texture, float z, int order = 0, Blend blend = Blend::Alpha,
             std::optional<ClipRect> clip = std::nullopt, int layer = 0);
  /// A quad from four corners (bottom-left, bottom-right, top-right, top-left) and their UVs.
  void Quad(const glm::vec3 corners[4], const glm::vec2 uvs[4], const Color& color);
  void Quad(const glm::vec3 corners[4], const glm::vec2 uvs[4], const Color colors[4]);
  /// Raw triangles; `indices` index into `vertices`.
  void Triangles(const std::vector<DrawVertex>& vertices, const std::vector<uint32_t>& indices);

  /// Screen pixels per world unit where this list is shown (0: not known), set by whoever fills
  /// it for a camera. Renderers that rasterise, such as text, choose their resolution by it.
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float pixels) { pixelsPerUnit_ = pixels; }

  const std::vector<DrawItem>& Items() const { return items_; }
  const std::vector<DrawVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  void Clear();

 private:
  std::vector<DrawItem> items_;
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  float pixelsPerUnit_ = 0;
};

}  // namespace rt

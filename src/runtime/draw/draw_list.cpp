/*
 * Builds three parallel buffers in which each item owns a run of indices, and the indices point
 * into one shared vertex array. Begin opens a run at the current end; Quad and Triangles append to
 * the last item and lengthen its run.
 */
#include "runtime/draw/draw_list.h"

namespace rt {

void DrawList::Begin(TextureId texture, float z, int order, Blend blend, std::optional<ClipRect> clip,
                     int layer) {
  DrawItem item;
  item.texture = texture;
  item.z = z;
  item.order = order;
  item.layer = layer;
  item.blend = blend;
  item.clip = clip;
  item.firstIndex = static_cast<uint32_t>(indices_.size());
  items_.push_back(item);
}

void DrawList::Quad(const glm::vec3 corners[4], const glm::vec2 uvs[4], const Color& color) {
  const Color colors[4] = {color, color, color, color};
  Quad(corners, uvs, colors);
}

void DrawList::Quad(const glm::vec3 corners[4], const glm::vec2 uvs[4], const Color colors[4]) {
  // Geometry added before any Begin gets an untextured item at the depth of its first corner.
  if (items_.empty()) Begin({}, corners[0].z);
  auto base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], colors[i], uvs[i]});
  // Two triangles share the diagonal from corner 0 to corner 2. A second quad has base 4 and adds
  // 4, 5, 6, 4, 6, 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  items_.back().indexCount += 6;
}

void DrawList::Triangles(const std::vector<DrawVertex>& vertices, const std::vector<uint32_t>& indices) {
  if (items_.empty()) Begin({}, vertices.empty() ? 0.0f : vertices[0].position.z);
  auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // The caller's indices count from its own first vertex, so they are shifted to where its
  // vertices landed.
  for (uint32_t i : indices) indices_.push_back(base + i);
  items_.back().indexCount += static_cast<uint32_t>(indices.size());
}

// The pixels-per-unit setting survives; only the geometry goes.
void DrawList::Clear() {
  items_.clear();
  vertices_.clear();
  indices_.clear();
}

}  // namespace rt

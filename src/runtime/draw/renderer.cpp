/*
 * Holds what renderers have in common: their described fields, a sorting layer set by name but
 * stored as an index, and world bounds derived from the local ones.
 */
#include "runtime/draw/renderer.h"

#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/sorting_layers.h"

namespace rt {

RT_DESCRIBE(Renderer, Component) {
  d.Field("color", &Renderer::color_);
  d.Field("sortingOrder", &Renderer::sortingOrder_);
  d.Property("sortingLayer", &Renderer::SortingLayer, &Renderer::SetSortingLayer);
  d.Field("cutByHoles", &Renderer::cutByHoles_);
}

const std::string& Renderer::SortingLayer() const { return SortingLayers::NameOf(sortingLayer_); }

void Renderer::SetSortingLayer(const std::string& name) {
  std::optional<int> index = SortingLayers::IndexOf(name);
  if (!index) {
    log::Error("{}: no sorting layer \"{}\"; keeping \"{}\"", Describe(), name, SortingLayer());
    return;
  }
  sortingLayer_ = *index;
}

// All eight corners are transformed, because under rotation any of them may be outermost: a 2 x 2
// square turned by 45 degrees needs a box about 2.83 wide.
Bounds Renderer::WorldBounds() const {
  Bounds local = LocalBounds();
  glm::vec3 lo = local.Min(), hi = local.Max();
  Bounds out;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    // Each bit of `i` picks one axis: 5 gives hi.x, lo.y, hi.z.
    glm::vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    glm::vec3 w = Obj().TransformPoint(corner);
    if (first) {
      out = Bounds{w, glm::vec3(0.0f)};
      first = false;
    } else {
      out.Encapsulate(w);
    }
  }
  return out;
}

}  // namespace rt

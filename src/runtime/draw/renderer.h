#pragma once
/// The base of everything that draws: sprites, text, meshes, particles.
///
/// A renderer draws its object's geometry into a `DrawList` in world space, and answers its
/// bounds at once, also straight after a change (a new sprite, text or size), without a frame
/// having been drawn. A renderer is drawn by every camera whose culling mask holds its object's
/// layer. It is drawn only while enabled and its object active. Its sorting layer (see
/// `SortingLayers`) comes first in the draw order, before depth and sorting order.
#include <cstdint>
#include <string>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/draw/bounds.h"
#include "runtime/draw/draw_list.h"

namespace rt {

class Renderer : public Component {
  RT_COMPONENT(Renderer)
 public:
  /// Tint, multiplied into the geometry's colours.
  const Color& GetColor() const { return color_; }
  virtual void SetColor(const Color& c) { color_ = c; }
  /// Among items of equal depth, a higher order is drawn later (in front).
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The name of the sorting layer this renderer draws in; "Default" unless set.
  const std::string& SortingLayer() const;
  /// Moves the renderer to the named sorting layer. An unknown name logs an error and keeps the
  /// current layer.
  void SetSortingLayer(const std::string& name);
  /// The sorting layer's place in draw order, as handed to `DrawList::Begin`.
  int SortingLayerIndex() const { return sortingLayer_; }
  /// Whether hole masks cut through this renderer (a curtain, a dimming panel).
  bool CutByHoles() const { return cutByHoles_; }
  void SetCutByHoles(bool cut) { cutByHoles_ = cut; }

  /// Bounds in the object's local space.
  virtual Bounds LocalBounds() const = 0;
  /// The local bounds carried through the object's transform.
  Bounds WorldBounds() const;
  /// Appends this renderer's geometry. Only called while it is active and enabled.
  virtual void Submit(DrawList& list) const = 0;

 protected:
  Color color_ = Color::White();
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
  bool cutByHoles_ = false;
};

}  // namespace rt

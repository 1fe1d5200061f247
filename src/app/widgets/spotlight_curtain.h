#pragma once
/// The dark plane of the scene spotlight, with the spotlight's hole cut out of it.
///
/// The plane is the unit square centred on its object, scaled to the view it covers; it is drawn
/// in its colour everywhere except inside the hole. The hole is the mesh of the `spot` object (a
/// fan round its vertex 0, as spotlight_shapes.h makes them), taken where the spot's transform puts
/// it; the spot's own renderer is not needed to draw, only its mesh. The curtain shades outwards
/// from the hole's rim, so a hole of scale 0 leaves the plane whole and a hole larger than the
/// view leaves nothing of it. The rim fades in over `feather` world units (less on a hole too small
/// to carry it), which gives the hole a soft edge. Without a spot, or with a spot that has no mesh,
/// the whole plane is drawn.
#include "runtime/core/ref.h"
#include "runtime/draw/renderer.h"

namespace rt {
class Object;
}

class SpotlightCurtain : public rt::Renderer {
  RT_COMPONENT(SpotlightCurtain)
 public:
  rt::Object* Spot() const { return spot_.Get(); }
  void SetSpot(rt::Object* spot);
  float Feather() const { return feather_; }
  void SetFeather(float units) { feather_ = units; }

  rt::Bounds LocalBounds() const override;
  void Submit(rt::DrawList& list) const override;

 private:
  static constexpr float kDefaultFeather = 0.3f;

  rt::Ref<rt::Object> spot_;
  float feather_ = kDefaultFeather;
};

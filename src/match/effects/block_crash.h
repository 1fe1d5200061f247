#pragma once
/// `BlockCrash`: a pooled effect object ("BlockCrash") that bundles the particles of a piece crash,
/// a colour change, boosters, the hammer and a swipe, the rainbow and 2 x 2 pictures, and the
/// special strokes of its `SpecialEffect2`. The board's effects come from the effect manager; this
/// is a complete alternative player that whoever lends it places with `Reset` and fires through its
/// parts. Several parts are carried for that player but read by no operation here (the fourth crash
/// and circle particles, the colour and material tables, the circle sizes, the rainbow pictures, the
/// 2 x 2 animator and the rainbow blend).
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/pool/kx_recycler.h"
#include "runtime/core/color.h"
#include "runtime/core/ref.h"

class SpecialEffect2;
namespace rt {
class Object;
class ParticleSystem;
class SpriteAnimator;
class SpriteRenderer;
}  // namespace rt

class BlockCrash : public KXRecycler {
  RT_COMPONENT(BlockCrash)
 public:
  using KXRecycler::Reset;
  /// Places the effect at (x, y, `zPos`) at scale 1, stops every particle part and hides the
  /// strokes, the hammer and the pictures.
  void Reset(glm::vec3 position, float zPos);
  /// Plays the closing circle, then gives the object back to the pool.
  void Recycle();

  rt::Ref<rt::ParticleSystem> piece1, piece2, piece3, piece4, powder1, powder2, circle1, circle2, circle3,
      circle4, changeColor, cloud, frontCloud, booster, boosterStar, hammerParticle, swipe, twotwoBooster;
  rt::Ref<SpecialEffect2> specialEffect;
  rt::Ref<rt::Object> hammer, rainbowBlend;
  rt::Ref<rt::SpriteRenderer> rainbow, twoTwo, twoTwoCombination;
  std::vector<rt::Ref<rt::SpriteRenderer>> rainbowSprites;
  rt::Ref<rt::SpriteAnimator> twotwoAnimator;
  std::vector<rt::Color> colors;
  std::vector<std::string> colorMaterials, circleMaterials, pieceMaterials, icingColorMaterials;
  float circleSize = 1.875f;
  float circleMaxScale = -1;
};

/*
 * Describes the parts of a pooled crash effect and brings them to rest between uses. Reset comes
 * first in a use, placing the object and quieting its parts before the borrower plays them;
 * Recycle comes last, because it gives the object away. Part references may be empty, so each is
 * tested before it is touched.
 */
#include "match/effects/block_crash.h"

#include "app/pool/kx_pool.h"
#include "match/effects/special_effect2.h"
#include "runtime/anim/particle_system.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"

// circleSize and circleMaxScale are not described here, so they keep their header values unless
// code sets them.
RT_DESCRIBE(BlockCrash, KXRecycler) {
  d.Field("piece1", &BlockCrash::piece1);
  d.Field("piece2", &BlockCrash::piece2);
  d.Field("piece3", &BlockCrash::piece3);
  d.Field("piece4", &BlockCrash::piece4);
  d.Field("powder1", &BlockCrash::powder1);
  d.Field("powder2", &BlockCrash::powder2);
  d.Field("circle1", &BlockCrash::circle1);
  d.Field("circle2", &BlockCrash::circle2);
  d.Field("circle3", &BlockCrash::circle3);
  d.Field("circle4", &BlockCrash::circle4);
  d.Field("changeColor", &BlockCrash::changeColor);
  d.Field("cloud", &BlockCrash::cloud);
  d.Field("frontCloud", &BlockCrash::frontCloud);
  d.Field("booster", &BlockCrash::booster);
  d.Field("boosterStar", &BlockCrash::boosterStar);
  d.Field("hammerParticle", &BlockCrash::hammerParticle);
  d.Field("swipe", &BlockCrash::swipe);
  d.Field("twotwoBooster", &BlockCrash::twotwoBooster);
  d.Field("specialEffect", &BlockCrash::specialEffect);
  d.Field("hammer", &BlockCrash::hammer);
  d.Field("rainbowBlend", &BlockCrash::rainbowBlend);
  d.Field("rainbow", &BlockCrash::rainbow);
  d.Field("twoTwo", &BlockCrash::twoTwo);
  d.Field("twoTwoCombination", &BlockCrash::twoTwoCombination);
  d.Field("rainbowSprites", &BlockCrash::rainbowSprites);
  d.Field("twotwoAnimator", &BlockCrash::twotwoAnimator);
  d.Field("colors", &BlockCrash::colors);
  d.Field("colorMaterials", &BlockCrash::colorMaterials);
  d.Field("circleMaterials", &BlockCrash::circleMaterials);
  d.Field("pieceMaterials", &BlockCrash::pieceMaterials);
  d.Field("icingColorMaterials", &BlockCrash::icingColorMaterials);
}

namespace {

// For a component reference, the object carrying it is switched off, not just the component; the
// overload below takes the object itself.
template <class T>
void Hide(const rt::Ref<T>& r) {
  if (r) r->Obj().SetActive(false);
}
void Hide(const rt::Ref<rt::Object>& o) {
  if (o) o->SetActive(false);
}

}  // namespace

void BlockCrash::Reset(glm::vec3 position, float zPos) {
  // The depth comes from zPos and position.z is ignored: (3, 4, 9) with zPos -2 lands at (3, 4,
  // -2).
  Obj().SetPosition({position.x, position.y, zPos});
  Obj().SetLocalScale({1, 1, 1});
  // Looping outlasts a single use of a pooled object, so a loop set by one borrower would
  // otherwise carry over to the next.
  if (piece1) piece1->SetLooping(false);
  for (const rt::Ref<rt::ParticleSystem>* p :
       {&twotwoBooster, &piece1, &piece2, &piece3, &powder1, &powder2, &circle1, &circle2, &circle3,
        &changeColor, &cloud, &booster, &boosterStar, &hammerParticle, &swipe, &frontCloud})
    if (*p) (*p)->Stop();
  Hide(specialEffect);
  Hide(hammer);
  Hide(rainbow);
  Hide(twoTwo);
  Hide(twoTwoCombination);
}

void BlockCrash::Recycle() {
  if (circle3) circle3->Play();
  // Last on purpose: once the pool has the object it may be lent again, so nothing here may touch
  // it afterwards.
  KXPool::Abandon(&Obj());
}

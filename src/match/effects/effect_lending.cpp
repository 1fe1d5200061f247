/*
 * Tells whether a pooled object is still in the lending recorded earlier, and returns it to the
 * pool only then.
 */
#include "match/effects/effect_lending.h"

#include "app/pool/kx_pool.h"
#include "match/effects/default_effect.h"

EffectLending EffectLending::Of(rt::Object* obj) {
  EffectLending l;
  if (!obj) return l;
  l.object = obj;
  l.recycler = obj->Get<KXRecycler>();
  if (auto* fx = obj->Get<DefaultEffect>()) l.id = fx->LendingId();
  return l;
}

bool EffectLending::StillLent() const {
  rt::Object* o = object.Get();
  if (!o || o->IsDestroying()) return false;
  KXRecycler* r = recycler.Get();
  if (!r || r->State() != RecycleState::InUse) return false;
  auto* fx = o->Get<DefaultEffect>();
  return !fx || fx->LendingId() == id;
}

bool EffectLending::GiveBack(rt::Object* home) const {
  if (!StillLent()) return false;
  rt::Object* o = object.Get();
  // Reparented before the pool takes it; a home that lies below the object is skipped, since that
  // would close a loop in the hierarchy.
  if (home && o->Parent() != home && !home->IsChildOf(o)) o->SetParent(home);
  KXPool::Abandon(o);
  return true;
}

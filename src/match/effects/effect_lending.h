#pragma once
/// `EffectLending`: which lending of a pooled object a delayed give-back was meant for. Effects sit
/// on pooled views and wait up to 600 s; by the time a timer fires, the object may have been given
/// back by someone else (its parent view recycled it), lent again to a new caller, or destroyed
/// with its parent. A timer that takes its lending when it starts gives back only that lending,
/// so every lending is given back exactly once.
///
/// The lending is told by the pool state and, for objects with a `DefaultEffect`, by its lending id,
/// which changes each time the pool lends it.
#include <cstdint>

#include "app/pool/kx_recycler.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

struct EffectLending {
  rt::Ref<rt::Object> object;
  rt::Ref<KXRecycler> recycler;
  uint64_t id = 0;

  /// The present lending of `obj` (empty for a null object).
  static EffectLending Of(rt::Object* obj);
  /// The object is alive, in use, and still the lending this was taken from.
  bool StillLent() const;
  /// Gives the object back under `home` (so that it never travels with a pooled view), when it is
  /// still this lending; otherwise does nothing. Answers whether it gave it back.
  bool GiveBack(rt::Object* home) const;
};

#pragma once
/// `SpecialPowerFlags`: the two fields that the line, X and bomb kinds carry beside their tuning.
///
/// `doNotShowEffect` silences the kind's power for one destroy: a special merged into a 2 x 2
/// piece is destroyed without firing, while the other pieces of its kind keep their power, so the
/// flag is set just around that destroy and cleared right after it (and whenever a piece of the
/// kind is made). `CreateIdleEffectObj` is an effect object the scene may set on the kind; it is
/// handed back to the effect manager when a piece of the kind fires.
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

struct SpecialPowerFlags {
  /// While set, the kind's power does nothing.
  bool doNotShowEffect = false;
  /// Given back to the effect manager when a piece of the kind fires; usually empty.
  rt::Ref<rt::Object> CreateIdleEffectObj;

  /// Hands `CreateIdleEffectObj` to the effect manager, when both exist.
  void RecycleIdleEffect();
};

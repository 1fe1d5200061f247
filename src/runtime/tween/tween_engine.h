#pragma once
/// The tween engine: updates every tween once a step and finds tweens by id and by target.
#include <cstddef>

#include "runtime/tween/tween.h"

namespace rt {

class TweenEngine {
 public:
  /// The tween phase of a step.
  static void Update();
  /// Kills everything, firing nothing.
  static void Reset();

  /// Each answers how many tweens it touched.
  static int Kill(const TweenId& id, bool complete = false);
  static int KillTarget(const Identity* target, bool complete = false);
  static int Complete(const TweenId& id, bool withCallbacks = true);
  static int CompleteTarget(const Identity* target, bool withCallbacks = true);
  static int CompleteAll(bool withCallbacks = true);
  static int KillAll();
  static bool IsTweening(const TweenId& id);
  static bool IsTweeningTarget(const Identity* target);
  /// Tweens and sequences that are alive (inner tweens of sequences included).
  static size_t ActiveCount();
  /// Reserves room so that play does not allocate; the engine grows past it when it must.
  static void SetCapacity(int tweens, int sequences);

  /// Makes a handle; for the engine's own files.
  static Tween Handle(uint32_t index, uint32_t serial);
};

}  // namespace rt

/*
 * Keeps one shared hook set, which a reset overwrites in place.
 */
#include "match/engine/play_hooks.h"

MatchHooks& MatchHooks::Instance() {
  static MatchHooks hooks;
  return hooks;
}

void MatchHooks::Reset() { Instance() = MatchHooks{}; }

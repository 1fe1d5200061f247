/*
 * Advances one process-wide clock by a fixed step, scaling game time but not unscaled time or the
 * frame number.
 */
#include "runtime/core/time.h"

#include <algorithm>

namespace rt::time {

void SetScale(float scale) { detail::g_time.scale = std::max(0.0f, scale); }

void BeginStep() {
  auto& g = detail::g_time;
  ++g.frame;
  g.now += kStep * g.scale;
  g.unscaled += kStep;
}

void Reset() { detail::g_time = detail::FrameTime{}; }

}  // namespace rt::time

#pragma once
/// The frame loop's time. The game advances in fixed steps of 1/60 s of real time; game time is
/// that scaled by `Scale()` (0 stops it). Both are zero before the first step and grow by one step
/// at the start of each, so the same inputs give the same times on every machine.
#include <cstdint>

namespace rt::time {

inline constexpr double kStep = 1.0 / 60.0;

namespace detail {
struct FrameTime {
  int64_t frame = 0;
  double now = 0;
  double unscaled = 0;
  float scale = 1;
};
inline FrameTime g_time;  // read on every wait and tween, so the readers below are inline
}  // namespace detail

/// Number of the step being run (the first step is 1; 0 before any step).
inline int64_t Frame() { return detail::g_time.frame; }
/// Game time at this step, in seconds.
inline double Now() { return detail::g_time.now; }
/// Unscaled time at this step, in seconds.
inline double Unscaled() { return detail::g_time.unscaled; }
/// Game time that this step covers: `kStep * Scale()`.
inline float Delta() { return static_cast<float>(kStep * detail::g_time.scale); }
inline float UnscaledDelta() { return static_cast<float>(kStep); }
inline float Scale() { return detail::g_time.scale; }
/// Clamped to 0 or more.
void SetScale(float scale);

/// Called by the frame loop at the start of each step.
void BeginStep();
/// Back to frame 0, time 0, scale 1.
void Reset();

}  // namespace rt::time

#pragma once
/// The frame loop's time. The game advances in fixed steps of 1/60 s of real time; game time is
/// that scaled by `Scale()` (0 stops it). Both are zero before the first step and grow by one step
/// at the start of each, so the same inputs give the same times on every machine.
#include <cstdint>

namespace rt::time {

inline constexpr double kStep = 1.0 / 60.0;

/// Number of the step being run (the first step is 1; 0 before any step).
int64_t Frame();
/// Game time at this step, in seconds.
double Now();
/// Unscaled time at this step, in seconds.
double Unscaled();
/// Game time that this step covers: `kStep * Scale()`.
float Delta();
float UnscaledDelta();
float Scale();
/// Clamped to 0 or more.
void SetScale(float scale);

/// Called by the frame loop at the start of each step.
void BeginStep();
/// Back to frame 0, time 0, scale 1.
void Reset();

}  // namespace rt::time

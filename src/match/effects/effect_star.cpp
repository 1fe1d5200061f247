/*
 * Runs the sparkle as one countdown, `tick`, armed by `Run` and spent by `CoIRUN`. `Run` enables
 * and stacks the lines and draws a random start angle; the task then lowers `tick` by the frame
 * time, turns and fades the lines, and hides them once it is used up. Lines beyond the third are
 * ignored, and a shorter list is accepted.
 */
#include "match/effects/effect_star.h"

#include <algorithm>

#include "app/debugger.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/renderer.h"
#include "runtime/services/random.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(EffectStar, rt::Component) {
  d.Field("lines", &EffectStar::lines);
  d.Message("Act", &EffectStar::Act);
}

namespace {

constexpr int kLineCount = 3;
constexpr float kSpinSpeed = 100;  // degrees per second
constexpr float kMaxStartAngle = 180;
constexpr float kFade = 0.02f;         // seconds of fade at each end of the sparkle
constexpr float kLineSpread = 20;      // degrees between neighbouring lines
constexpr float kLineDepthStep = -20;  // each line in front of the one before
constexpr float kLineDepthFirst = -1;

}  // namespace

void EffectStar::Awake() {
  tick = 0;
  Init();
}

void EffectStar::Init() {
  tick = 0;
  ShowLines(false);
}

void EffectStar::Act() { Run(); }

void EffectStar::Run() {
  for (int i = 0; i < kLineCount && i < static_cast<int>(lines.size()); ++i) {
    rt::Object* line = lines[i].Get();
    if (!line) continue;
    if (auto* r = line->Get<rt::Renderer>()) r->SetEnabled(true);
    // The depths come out as -1, -21 and -41.
    line->SetLocalPosition({0, 0, kLineDepthStep * static_cast<float>(i) + kLineDepthFirst});
  }
  angleSpeed = kSpinSpeed;
  myAngle = rt::Random::Looks().Range(0.0f, kMaxStartAngle);
  // Set before the task starts: `CoIRUN` takes zero or less as finished and would only hide the
  // lines.
  tick = TARGET_TICK;
  // One spin at a time: two would each count the sparkle down and end it at twice the speed.
  running_.Stop();
  running_ = StartTask(CoIRUN());
}

void EffectStar::Alpha(rt::Object* go, float alpha) {
  Debugger::Assert(go != nullptr, "EffectStar.Alpha : go is null");
  if (!go) return;
  if (auto* r = go->Get<rt::Renderer>()) r->SetColor(rt::Color{1, 1, 1, alpha});
}

void EffectStar::OnDone() { ShowLines(false); }

rt::Task EffectStar::CoIRUN() {
  static constexpr float kFadeInUntil = TARGET_TICK - kFade;
  float alpha = 0;
  while (true) {
    if (tick <= 0) {
      co_await rt::NextFrame{};
      OnDone();
      co_return;
    }
    // Between the two fades neither test holds, so `alpha` keeps its last value and has to live
    // outside the loop. With 0.09 s left it is (0.1 - 0.09) / 0.02 = 0.5.
    if (tick > kFadeInUntil) alpha = std::min(1.0f, (TARGET_TICK - tick) / kFade);
    if (tick < kFade) alpha = (kFade - tick) / kFade;
    const float dt = rt::time::Delta();
    tick -= dt;
    myAngle -= angleSpeed * dt;
    for (int i = 0; i < kLineCount && i < static_cast<int>(lines.size()); ++i) {
      rt::Object* line = lines[i].Get();
      // With `myAngle` at 90 the lines stand at 90, 70 and 50 degrees.
      if (line) line->SetLocalEuler({0, 0, myAngle - kLineSpread * static_cast<float>(i)});
      Alpha(line, alpha);
    }
    co_await rt::NextFrame{};
  }
}

void EffectStar::ShowLines(bool shown) {
  for (int i = 0; i < kLineCount && i < static_cast<int>(lines.size()); ++i)
    if (rt::Object* line = lines[i].Get())
      if (auto* r = line->Get<rt::Renderer>()) r->SetEnabled(shown);
}

#include "runtime/core/time.h"

#include <algorithm>

namespace rt::time {
namespace {

struct State {
  int64_t frame = 0;
  double now = 0;
  double unscaled = 0;
  float scale = 1;
};

State g;

}  // namespace

int64_t Frame() { return g.frame; }
double Now() { return g.now; }
double Unscaled() { return g.unscaled; }
float Delta() { return static_cast<float>(kStep * g.scale); }
float UnscaledDelta() { return static_cast<float>(kStep); }
float Scale() { return g.scale; }
void SetScale(float scale) { g.scale = std::max(0.0f, scale); }

void BeginStep() {
  ++g.frame;
  g.now += kStep * g.scale;
  g.unscaled += kStep;
}

void Reset() { g = State{}; }

}  // namespace rt::time

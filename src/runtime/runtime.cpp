/*
 * Brings up the engine's modules and hangs their per-step work on the engine's phases, with one
 * static State holding the flags and the ids of the hooks. Start calls Stop first, so a second
 * Start begins from a torn-down engine.
 */
#include "runtime/runtime.h"

#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/services/clock.h"
#include "runtime/services/http_client.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"

namespace rt {
namespace {

struct State {
  bool started = false;
  bool headless = false;
  bool quitRequested = false;
  std::vector<int> hooks;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void Runtime::Start(const RuntimeOptions& options) {
  Stop();
  auto& s = S();
  s.started = true;
  s.headless = options.headless;
  s.quitRequested = false;
  // The root must be set before Audio::Open is given it below; an empty path leaves the present
  // root as it is.
  if (!options.assets.empty()) Resources::SetRoot(options.assets);
  audio::DeviceOptions sound;
  sound.mode = options.headless ? audio::Mode::Silent : options.audio;
  Audio::Open(sound, Resources::Root());
  // Tests whether a seed was given, not its value, so a seed of 0 counts as one.
  if (options.seed) {
    Random::SeedAll(*options.seed);
  } else {
    Random::SeedAllFromSystem();
  }
  // A fake clock (tests, play-tests) moves with the steps; the real one ignores this.
  s.hooks.push_back(Engine::AddPhaseHook(Phase::Input, [] { Clocks::AdvanceRealTime(time::kStep); }));
  s.hooks.push_back(Engine::AddPhaseHook(Phase::Input, [] { Http::Poll(); }));
  s.hooks.push_back(Engine::AddPhaseHook(Phase::Late, [] { Audio::Update(time::kStep); }));
  s.hooks.push_back(Engine::AddPhaseHook(Phase::Saving, [] { Prefs::Commit(); }));
}

void Runtime::Stop() {
  auto& s = S();
  Engine::Reset();
  // Hooks left in place would run alongside those the next Start adds, doubling the work of each
  // step.
  for (int id : s.hooks) Engine::RemovePhaseHook(id);
  s.hooks.clear();
  Http::Reset();
  Input::Reset();
  // The Stop inside a first Start finds started false, and so does not close preferences and sound
  // that no Start has set up.
  if (s.started) {
    Prefs::Close();
    Audio::Close();
  }
  s.started = false;
  s.headless = false;
  s.quitRequested = false;
}

bool Runtime::Headless() { return S().headless; }
void Runtime::SetHeadless(bool headless) { S().headless = headless; }
void Runtime::RequestQuit() { S().quitRequested = true; }
bool Runtime::QuitRequested() { return S().quitRequested; }

}  // namespace rt

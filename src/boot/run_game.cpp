#include <chrono>
#include <thread>

#include "boot/options.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"

namespace boot {

int RunGame(const Options& options, volatile std::sig_atomic_t& quit) {
  // Headless play runs at the pace of real time, so that a test driver can talk to it.
  auto next = std::chrono::steady_clock::now();
  while (!quit) {
    rt::Engine::Step();
    next += std::chrono::microseconds(static_cast<int64_t>(rt::time::kStep * 1e6));
    std::this_thread::sleep_until(next);
  }
  rt::Engine::BroadcastQuit();
  return 0;
}

}  // namespace boot

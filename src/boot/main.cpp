// The game's entry: options, the player's profile, the engine layer, and the frame loop.
#include <csignal>
#include <cstdio>

#include "boot/options.h"
#include "boot/platform_wiring.h"
#include "runtime/core/log.h"
#include "runtime/runtime.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"
#include "runtime/store/user_dirs.h"
#include "tutorial/tutorial_wiring.h"

namespace {

volatile std::sig_atomic_t g_quit = 0;

void OnSignal(int) { g_quit = 1; }

}  // namespace

int main(int argc, char** argv) {
  boot::Parsed parsed = boot::ParseOptions(argc, argv);
  if (auto* code = std::get_if<int>(&parsed)) return *code;
  boot::Options options = std::get<boot::Options>(parsed);

  std::optional<std::filesystem::path> profile = options.profile;
  if (!profile) profile = rt::DefaultDataDir("pebblo-match");
  if (!profile) {
    std::fprintf(stderr, "pebblo: no home folder to keep your progress in; use --profile DIR\n");
    return 1;
  }

  // On the fast clock the outside clocks move with the frames, from now on: lives refill and days
  // turn as they would for a player who played those frames in real time.
  if (options.fast) rt::Clocks::UseFake(rt::Clocks::UtcNow());

  rt::RuntimeOptions runtime;
  runtime.headless = options.headless;
  runtime.seed = options.seed;
  rt::Runtime::Start(runtime);
  std::optional<StoreNotice> notice;
  if (auto error = rt::Prefs::Open(*profile, "Pebblo Match")) {
    if (error->kind == rt::PrefStoreError::Kind::AlreadyRunning) {
      std::fprintf(stderr, "pebblo: %s\n", error->message.c_str());
      // With a window the player reads it on the title, whose one button ends this copy.
      if (options.headless) {
        rt::Runtime::Stop();
        return 1;
      }
      notice = StoreNotice{error->message, true};
    } else {
      rt::log::Warning("{} Your progress this time is kept in memory only.", error->message);
    }
  } else if (rt::Prefs::Get().WasReset()) {
    // The damaged file was set aside, not deleted; the player learns where it went.
    std::fprintf(stderr, "pebblo: %s\n", rt::Prefs::Get().ResetMessage().c_str());
    notice = StoreNotice{rt::Prefs::Get().ResetMessage(), false};
  }

  boot::InstallPlatform(options, *profile);
  boot::PlugDirectorAds();
  tutorial::PlugTutorials();
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  int code = boot::RunGame(options, g_quit, notice);
  boot::UninstallPlatform();
  rt::Runtime::Stop();
  return code;
}

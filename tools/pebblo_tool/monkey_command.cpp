// `pebblo-tool monkey [--stage fresh|middle|deep] [--seed S] [--minutes M] [--home-every S] [--json]
// [--steps] [--plant error|stuck --plant-at S]`: random taps, drags, back keys, pauses, resizes and
// clock jumps on the real game, headless, for M minutes of game time; exits 1 at the first error,
// crash, unasked quit or lobby that cannot be reached.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "monkey.h"

namespace tool {
namespace {

// Turns the monkey's command line into one run and one exit code. AddMonkeyCommand binds the flags
// to a shared argument block and returns an action; when that action is called, RunMonkey checks
// the arguments, copies them into `monkey::Options` and waits in `monkey::Run` for the report. The
// report goes to stdout as text or JSON before the verdict is taken, so a failed run still shows
// what it did.
struct MonkeyArgs {
  std::string stage = "fresh";
  uint64_t seed = 1;
  double minutes = 1;
  double homeEvery = 90;
  bool json = false;
  bool trace = false;
  bool steps = false;
  std::string plant = "none";
  double plantAt = 20;
};

int RunMonkey(const MonkeyArgs& args) {
  monkey::Options options;
  if (!monkey::ParseStage(args.stage, options.stage))
    return Fail(fmt::format("--stage: \"{}\" is not fresh, middle or deep", args.stage));
  if (!monkey::ParsePlant(args.plant, options.plant))
    return Fail(fmt::format("--plant: \"{}\" is not none, error or stuck", args.plant));
  if (args.minutes <= 0 || args.homeEvery <= 0) return Fail("--minutes and --home-every must be above 0");
  options.plantAt = args.plantAt;
  options.keepSteps = args.steps;
  options.seed = args.seed;
  // `--minutes` may be a fraction: 0.5 becomes 30 seconds of game time. `--home-every` is in
  // seconds already and goes over as it is.
  options.gameSeconds = args.minutes * 60;
  options.homeEvery = args.homeEvery;
  options.trace = args.trace;
  // Real time, not game time; a steady clock does not jump when the system's clock is set.
  const auto start = std::chrono::steady_clock::now();
  const monkey::Report report = monkey::Run(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (args.json) {
    nlohmann::ordered_json out;
    out["stage"] = args.stage;
    out["seed"] = args.seed;
    out["real_seconds"] = seconds;
    // Merged last so that the three keys above lead the object; a key of the same name in the
    // report would overwrite one of them.
    out.update(monkey::ToJson(report));
    std::printf("%s\n", out.dump().c_str());
  } else {
    std::printf(
        "monkey %s seed %llu: %.0f s of game time in %.0f s, %lld actions, %d trips to the lobby, %d "
        "launches, %zu screens\n",
        args.stage.c_str(), static_cast<unsigned long long>(args.seed), report.gameSeconds, seconds,
        static_cast<long long>(report.actions), report.homes, report.launches, report.screens.size());
    for (const auto& [where, count] : report.screens)
      std::printf("  %-48s %lld\n", where.c_str(), static_cast<long long>(count));
  }
  if (report.Passed()) return 0;
  // The message names the stage and seed, which are needed to repeat the run.
  return Fail(fmt::format("monkey {} seed {}: {}", args.stage, args.seed, report.failure));
}

}  // namespace

Command AddMonkeyCommand(CLI::App& app) {
  auto* sub = app.add_subcommand(
      "monkey", "Random taps, drags, back keys, pauses, resizes and clock jumps on the game");
  // CLI11 fills these fields during parsing, after this function has returned. The action's copy
  // of the pointer keeps them alive, so the returned Command must outlast the parse.
  auto args = std::make_shared<MonkeyArgs>();
  sub->add_option("--stage", args->stage, "Progress to start from: fresh, middle (level ~30) or deep");
  sub->add_option("--seed", args->seed, "Seed of the monkey and the game");
  sub->add_option("--minutes", args->minutes, "Game time to run for");
  sub->add_option("--home-every", args->homeEvery, "Seconds of game time between trips back to the lobby");
  sub->add_flag("--json", args->json, "Prints the report as one JSON object");
  sub->add_flag("--trace", args->trace, "Writes each action to stderr");
  sub->add_flag("--steps", args->steps, "Puts every action into the JSON report");
  sub->add_option("--plant", args->plant,
                  "A fault to put into the game: none, error or stuck (the monkey's own tests)");
  sub->add_option("--plant-at", args->plantAt, "Seconds of game time before the fault is planted");
  return {sub, [args] { return RunMonkey(*args); }};
}

}  // namespace tool

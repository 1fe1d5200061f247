// `pebblo-tool levels plot --from ROWS.json [--from MORE.json] --out PLOT.svg [--schedule FILE]`: draws
// the bot's win rate by level from `playtest --json` rows against the schedule's bands and prints the
// figures a verification run is judged by.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_schedule.h"
#include "commands.h"
#include "levels_plot.h"

namespace tool {
namespace {

namespace fs = std::filesystem;
using namespace design;

struct PlotOptions {
  std::vector<std::string> from;
  std::string out;
  std::string schedule = "assets/Data/plans/schedule.json";
};

int RunPlot(const PlotOptions& o) {
  std::string error;
  auto schedule = Schedule::Load(o.schedule, error);
  if (!schedule) return Fail(fmt::format("levels plot: {}", error));
  std::string rows;
  for (const std::string& file : o.from) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(fmt::format("levels plot: cannot read {}", file));
    std::stringstream text;
    text << in.rdbuf();
    rows += text.str();
    if (!rows.empty() && rows.back() != '\n') rows += '\n';
  }
  auto played = ReadPlayedLevels(rows, error);
  if (!played) return Fail(fmt::format("levels plot: {}", error));
  if (played->empty()) return Fail("levels plot: the rows hold no level");
  const RunFigures figures = Figures(*played, *schedule);
  // Written beside its place and moved in, so that a failed run leaves the old picture whole.
  const fs::path out(o.out);
  const fs::path part = out.string() + ".part";
  {
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    file << PlotSvg(*played, *schedule, figures);
    if (!file.flush()) {
      std::error_code ignored;
      fs::remove(part, ignored);
      return Fail(fmt::format("levels plot: cannot write {}", o.out));
    }
  }
  std::error_code ec;
  fs::rename(part, out, ec);
  if (ec) return Fail(fmt::format("levels plot: cannot write {}: {}", o.out, ec.message()));
  std::fputs(FiguresText(figures).c_str(), stdout);
  return 0;
}

}  // namespace

Command AddLevelsPlotCommand(CLI::App& levels) {
  auto o = std::make_shared<PlotOptions>();
  CLI::App* cmd =
      levels.add_subcommand("plot", "Draws the bot's win rate by level from playtest --json rows");
  cmd->add_option("--from", o->from, "a file of playtest --json rows; may be given more than once")
      ->required();
  cmd->add_option("--out", o->out, "the SVG picture to write")->required();
  cmd->add_option("--schedule", o->schedule, "the campaign's schedule")->capture_default_str();
  return {cmd, [o] { return RunPlot(*o); }};
}

}  // namespace tool

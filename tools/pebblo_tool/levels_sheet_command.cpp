// `pebblo-tool levels sheet --out DIR [--levels A-B] [--jobs J]`: contact sheets of the level set,
// a page of 60 boards a file ("levels-001-060.png", ...), each page drawn by a worker process of
// its own.
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "commands.h"
#include "data/data_container.h"
#include "data/model.h"
#include "levels_sheet.h"
#include "playtest.h"
#include "runtime/core/log.h"

namespace tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelSet = "MASTER";
// The exit code of a worker process that could not run the tool.
constexpr int kCannotStart = 127;

struct SheetOptions {
  std::string out;
  std::string levels;
  int jobs = 1;
  std::string page;  // a worker's page, "A-B"
};

/// The levels of `spec` ("A-B", "N"), which must run without gaps; nothing after a failure line.
std::optional<std::pair<int, int>> Range(const std::string& spec) {
  std::string error;
  auto list = playtest::ParseLevelList(spec, error);
  if (!list) {
    Fail("levels sheet: --levels: " + error);
    return std::nullopt;
  }
  const int first = std::stoi(list->front()), last = std::stoi(list->back());
  if (last - first + 1 != static_cast<int>(list->size())) {
    Fail("levels sheet: --levels must be one range of levels, like 1-906");
    return std::nullopt;
  }
  return std::pair{first, last};
}

/// Starts a worker that draws levels `first` .. `last` into `folder`; its process id, or -1.
pid_t StartWorker(int first, int last, const fs::path& folder) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string page = fmt::format("{}-{}", first, last);
  const std::string out = folder.string();
  pid_t pid = fork();
  if (pid != 0) return pid;
  const char* args[] = {self.c_str(), "levels", "sheet",     "--page",
                        page.c_str(), "--out",  out.c_str(), nullptr};
  execv(self.c_str(), const_cast<char* const*>(args));
  _exit(kCannotStart);
}

int RunWorker(const SheetOptions& o) {
  auto range = Range(o.page);
  if (!range) return 1;
  const sheet::Layout layout;
  return sheet::DrawPage(range->first, range->second, layout,
                         sheet::PageFile(o.out, range->first, range->second))
             ? 0
             : 1;
}

int RunSheet(const SheetOptions& o) {
  if (o.out.empty()) return Fail("levels sheet: say where the pages go with --out DIR");
  if (o.jobs < 1) return Fail("levels sheet: --jobs must be at least 1");
  if (!o.page.empty()) return RunWorker(o);

  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix(kLevelSet);
  const Data::Root* set = DataContainer<Data::Root>::Data();
  if (!set) return Fail("levels sheet: the level set does not load");
  const int total = set->TotalLevelCount();
  std::pair<int, int> range{1, total};
  if (!o.levels.empty()) {
    auto asked = Range(o.levels);
    if (!asked) return 1;
    range = *asked;
  }
  if (range.first < 1 || range.second > total)
    return Fail(fmt::format("levels sheet: the set has levels 1 to {}", total));
  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (ec) return Fail(fmt::format("levels sheet: cannot make {}: {}", o.out, ec.message()));

  // Pages keep their places whatever range is asked for: page k holds levels 60k + 1 to 60k + 60,
  // and a page that holds an asked-for level is drawn whole.
  const int perPage = sheet::Layout{}.PerPage();
  range.first = (range.first - 1) / perPage * perPage + 1;
  range.second = std::min(total, ((range.second - 1) / perPage + 1) * perPage);
  std::vector<std::pair<int, int>> pages;
  for (int first = range.first; first <= range.second;) {
    const int pageEnd = ((first - 1) / perPage + 1) * perPage;
    const int last = std::min(pageEnd, range.second);
    pages.emplace_back(first, last);
    first = last + 1;
  }
  std::map<pid_t, std::pair<int, int>> running;
  size_t next = 0, done = 0;
  int failed = 0;
  while (next < pages.size() || !running.empty()) {
    while (next < pages.size() && static_cast<int>(running.size()) < o.jobs) {
      const auto [first, last] = pages[next++];
      const pid_t pid = StartWorker(first, last, o.out);
      if (pid < 0) return Fail("levels sheet: cannot start a worker");
      running[pid] = {first, last};
    }
    int status = 0;
    const pid_t ended = wait(&status);
    if (ended < 0) break;
    auto it = running.find(ended);
    if (it == running.end()) continue;
    const auto [first, last] = it->second;
    running.erase(it);
    ++done;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ++failed;
      const std::string why =
          WIFSIGNALED(status) ? fmt::format("its worker died of signal {}", WTERMSIG(status))
          : WEXITSTATUS(status) == kCannotStart ? std::string("its worker could not be started")
                                                : std::string("see the lines above");
      std::fprintf(stderr, "levels sheet: the page of levels %d-%d failed (%s)\n", first, last, why.c_str());
    } else {
      std::fprintf(stderr, "[%zu/%zu] %s\n", done, pages.size(),
                   sheet::PageFile(o.out, first, last).string().c_str());
    }
  }
  return failed ? Fail(fmt::format("levels sheet: {} page(s) failed", failed)) : 0;
}

}  // namespace

Command AddLevelsSheetCommand(CLI::App& levels) {
  auto o = std::make_shared<SheetOptions>();
  CLI::App* cmd =
      levels.add_subcommand("sheet", "Draws contact sheets of the levels: pages of 60 small boards");
  cmd->add_option("--out", o->out, "the folder for the pages")->required();
  cmd->add_option("--levels", o->levels,
                  "one range of levels, like 1-120: the pages that hold them (default: the whole set)");
  cmd->add_option("--jobs", o->jobs, "worker processes at a time")->capture_default_str();
  cmd->add_option("--page", o->page)->group("");
  return {cmd, [o] { return RunSheet(*o); }};
}

}  // namespace tool

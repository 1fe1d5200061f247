// `pebblo-tool levels check [FILE...]` validates level files; `pebblo-tool levels pack` packs the
// level set into the binary resource the game loads; `levels mutate` is in levels_mutate.cpp.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "commands.h"
#include "data/data_builder.h"
#include "data/json_file_system.h"
#include "data/level_check.h"
#include "data/level_json.h"
#include "runtime/assets/resources.h"

namespace tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultSource = "assets/Data/text/MASTER";
constexpr const char* kSetFile = "Data.Root";
constexpr const char* kLevelFolder = "split";

/// The authoring folder of one set as the file system of the level-set reader.
class FolderFileSystem : public Data::IJsonFileSystem {
 public:
  explicit FolderFileSystem(fs::path folder) : folder_(std::move(folder)) {}
  // Adds the ".txt" that links in the set leave out, so "split/7" reads split/7.txt below the
  // folder. A name that IsSafeName refuses answers nullopt without a file being opened.
  std::optional<std::string> Read(std::string_view path) override {
    std::string name = std::string(path) + ".txt";
    if (!rt::Resources::IsSafeName(name)) return std::nullopt;
    return ReadFile(folder_ / name);
  }
  // The tool only reads through this interface, so writes and contexts are dropped.
  void Write(std::string_view, std::string_view) override {}
  std::string LoadContext(std::string_view) override { return {}; }
  void SaveContext(std::string_view, std::string_view) override {}

 private:
  fs::path folder_;
};

/// Prints one line per problem; answers how many there were.
struct Report {
  int problems = 0;
  // The count kept here decides the outcome of a command, so a problem printed by other means
  // would not make it fail.
  void Line(const std::string& file, const std::string& where, const std::string& what) {
    ++problems;
    if (where.empty()) {
      fmt::print(stderr, "{}: {}\n", file, what);
    } else {
      fmt::print(stderr, "{}: {}: {}\n", file, where, what);
    }
  }
  void Level(const std::string& file, const Data::LevelParams& level) {
    for (const auto& p : Data::CheckLevel(level)) Line(file, p.field, p.what);
  }
};

void CheckFile(const fs::path& path, Report& report) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) return report.Line(path.string(), "", "cannot be read");
  Data::Level level;
  std::vector<Data::TextProblem> problems = Data::ReadLevelTextInto(*text, level);
  for (const auto& p : problems) report.Line(path.string(), p.where, p.what);
  // The level's content is checked only when its text was read without a problem; otherwise gaps
  // left by the reader could be reported as faults of the level.
  if (problems.empty()) report.Level(path.string(), level);
}

/// Reads and checks the whole set of `source`; null when it has a problem (all printed).
std::unique_ptr<Data::Root> ReadSet(const fs::path& source, Report& report) {
  const std::string setFile = (source / (std::string(kSetFile) + ".txt")).string();
  std::optional<std::string> text = ReadFile(setFile);
  if (!text) {
    report.Line(setFile, "", "cannot be read");
    return nullptr;
  }
  // The file system is set globally, so it is put in place for this one read and taken out right
  // after, before any of the returns below.
  Data::JsonFileSystem::SetFileSystem(std::make_shared<FolderFileSystem>(source));
  std::vector<std::string> origins;
  auto read = Data::ReadRootText(*text, &origins);
  Data::JsonFileSystem::SetFileSystem(nullptr);
  if (auto* problems = std::get_if<std::vector<Data::TextProblem>>(&read)) {
    for (const auto& p : *problems) report.Line(setFile, p.where, p.what);
    return nullptr;
  }
  auto root = std::move(std::get<std::unique_ptr<Data::Root>>(read));
  // Counts levels across all themes and is not reset between them: it indexes origins and gives
  // the global level number, n + 1.
  int n = 0;
  for (int t = 0; t < root->ThemeCount(); ++t) {
    Data::Theme& theme = *root->ThemeAt(t);
    for (int i = 0; i < theme.LevelCount(); ++i, ++n) {
      const std::string& origin = origins[n];
      // Level files are named by their global number, so the set must list them in that order.
      const std::string expected = fmt::format("{}/{}", kLevelFolder, n + 1);
      // An origin with '[' is a place inside the set file, not a link to a level file. Such a
      // level has no file name to compare, and its problems are reported against the set file.
      bool linked = origin.find('[') == std::string::npos;
      if (linked && origin != expected)
        report.Line(setFile, fmt::format("themes[{}].levels[{}]", t, i),
                    fmt::format("links {}, but global level {} must be {}", origin, n + 1, expected));
      report.Level(linked ? (source / (origin + ".txt")).string() : setFile, *theme.LevelAt(i));
    }
    int counted = 0;
    if (theme.episodes)
      for (const auto& e : *theme.episodes) {
        // A count that cannot be read or is negative is reported and left out of the sum, so it
        // cannot hide or cause the overrun tested below.
        std::optional<std::int32_t> c = e->Count();
        if (!c || *c < 0) {
          report.Line(setFile, fmt::format("themes[{}].episodes.count", t),
                      fmt::format("\"{}\" is no level count", e->count.value_or("null")));
        } else {
          counted += *c;
        }
      }
    // Only too many is a problem: episodes that count 18 levels of a theme with 20 pass, 21 do
    // not.
    if (counted > theme.LevelCount())
      report.Line(setFile, fmt::format("themes[{}].episodes", t),
                  fmt::format("count {} levels, but the theme has {}", counted, theme.LevelCount()));
    if (!theme.levels || !theme.episodes)
      report.Line(setFile, fmt::format("themes[{}]", t), "needs levels and episodes");
  }
  // Files in the level folder that the set does not list would silently be left out.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(source / kLevelFolder, ec)) {
    std::string stem = entry.path().stem().string();
    // Built without the extension, in the form the origins have, so split/12.txt is looked up as
    // "split/12".
    std::string name = fmt::format("{}/{}", kLevelFolder, stem);
    if (entry.path().extension() == ".txt" &&
        std::find(origins.begin(), origins.end(), name) == origins.end())
      report.Line(entry.path().string(), "", "is not listed in the set");
  }
  // Tests the whole report, so problems already in it when it was passed in also lead to null.
  if (report.problems) return nullptr;
  return root;
}

// With no files named, the set is read only for the problems it prints and the root is thrown
// away. The source folder plays no part when files are named.
int RunCheck(const std::vector<std::string>& files, const std::string& source) {
  Report report;
  if (files.empty()) {
    ReadSet(source, report);
  } else {
    for (const auto& f : files) CheckFile(f, report);
  }
  if (report.problems) return Fail(fmt::format("levels check: {} problem(s)", report.problems));
  return 0;
}

int RunPack(const std::string& source, const std::string& out) {
  Report report;
  std::unique_ptr<Data::Root> root = ReadSet(source, report);
  // Nothing has touched the output yet, so an earlier pack stays as it was.
  if (!root) return Fail(fmt::format("levels pack: {} problem(s), nothing written", report.problems));
  // Keys go in before encoding, since the bytes are made from the root as it stands at that
  // moment.
  Data::AssignPositionalKeys(*root);
  std::string bytes = Data::DataBuilder::Encode(*root);
  // Written beside and moved over, so a failed pack never leaves half a file.
  fs::path target(out), part(out + ".part");
  std::error_code ec;
  // A bare file name has no parent path to create. An error here is not tested, since opening the
  // part file then fails and is reported below.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  {
    // The block closes the stream before the rename. A failed open, write or flush all leave the
    // stream in a failed state, so the one test after flush covers them.
    std::ofstream o(part, std::ios::binary | std::ios::trunc);
    o << bytes;
    if (!o.flush()) return Fail(fmt::format("levels pack: cannot write {}", part.string()));
  }
  // The part file lies in the target's own folder, so the rename stays on one file system and
  // replaces an existing target in one step.
  fs::rename(part, target, ec);
  if (ec) return Fail(fmt::format("levels pack: cannot write {}: {}", target.string(), ec.message()));
  fmt::print("packed {} levels into {} ({} bytes)\n", root->TotalLevelCount(), target.string(), bytes.size());
  return 0;
}

}  // namespace

Command AddLevelsCommand(CLI::App& app) {
  auto* sub = app.add_subcommand("levels", "Checks the level files and packs them into the binary set");
  sub->require_subcommand(1);
  struct Options {
    std::vector<std::string> files;
    std::string source = kDefaultSource;
    std::string out;
  };
  // CLI11 writes parsed values into these fields later, after this function has returned, so they
  // live on the heap and the returned closure shares ownership of them.
  auto o = std::make_shared<Options>();
  auto* check = sub->add_subcommand("check", "Validates level files (all of the set when none is named)");
  check->add_option("files", o->files, "Level files to check");
  check->add_option("--source", o->source, "The set's text folder")->capture_default_str();
  auto* pack = sub->add_subcommand("pack", "Packs the set's text folder into Data.Root.MASTER.bin");
  // Both subcommands bind --source to the same field; only one of them can be given in a run, so
  // they do not overwrite each other.
  pack->add_option("--source", o->source, "The set's text folder")->capture_default_str();
  pack->add_option("--out", o->out, "The file to write (default: the assets folder's Data.Root.MASTER.bin)");
  Command mutate = AddLevelsMutateCommand(*sub);
  Command design = AddLevelsDesignCommand(*sub);
  Command sheet = AddLevelsSheetCommand(*sub);
  Command plot = AddLevelsPlotCommand(*sub);
  Command stars = AddLevelsStarsCommand(*sub);
  Command easy = AddLevelsEasyCommand(*sub);
  // The subcommand pointers are owned by the app, which must therefore outlive the returned
  // command. A subcommand registered above also needs its branch here.
  return {sub, [o, check, pack, mutate, design, sheet, plot, stars, easy] {
            if (check->parsed()) return RunCheck(o->files, o->source);
            if (mutate.app->parsed()) return mutate.run();
            if (design.app->parsed()) return design.run();
            if (sheet.app->parsed()) return sheet.run();
            if (plot.app->parsed()) return plot.run();
            if (stars.app->parsed()) return stars.run();
            if (easy.app->parsed()) return easy.run();
            if (pack->parsed()) {
              // The default path is worked out when pack runs, not when the options are
              // registered, so the other subcommands never ask for the assets folder here.
              std::string out =
                  o->out.empty() ? (rt::Resources::Root() / "Data.Root.MASTER.bin").string() : o->out;
              return RunPack(o->source, out);
            }
            // Reached only if a subcommand was parsed that has no branch above, since exactly one
            // is required.
            return 2;
          }};
}

}  // namespace tool

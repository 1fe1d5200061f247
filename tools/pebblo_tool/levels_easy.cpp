// `pebblo-tool levels easy --levels LIST [--games N] [--seed S] [--jobs J] [--dir DIR] [--unfit] [--write]`:
// the bot plays each set level's first attempts and its candidate easier weights, and the first candidate
// that wins clearly more often becomes the level's weights after repeated failures (the normal ones halfway).
// Without --write it only shows what it measured.
#include "levels_easy.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <thread>

#include "commands.h"
#include "data/kinds.h"
#include "data/level_json.h"
#include "playtest.h"

namespace tool::design {

namespace {

namespace fs = std::filesystem;

/// A tenth of the games more is clearly more: about one standard error of the difference at 40
/// games, and the candidates all lean one way.
constexpr int kClearShare = 10;

std::optional<std::string> WithList(const std::string& text, const char* name,
                                    const std::vector<std::int32_t>& weights) {
  const std::regex list(fmt::format(R"re(("{}"\s*:\s*)\[[^\]]*\])re", name));
  std::smatch m;
  if (!std::regex_search(text, m, list)) return std::nullopt;
  return m.prefix().str() + m[1].str() + fmt::format("[{}]", fmt::join(weights, ",")) + m.suffix().str();
}

/// A trial's name: the level's, then what it plays, in letters a file name takes.
std::string TrialName(const std::string& level, std::string what) {
  std::ranges::replace(what, ' ', '-');
  return fmt::format("{}-{}", level, what);
}

}  // namespace

std::optional<std::string> WithEasierWeights(const std::string& text, const EasierWeights& w) {
  auto normal = WithList(text, "normalProbability", w.normal);
  return normal ? WithList(*normal, "easyProbability", w.easy) : std::nullopt;
}

bool WinsClearlyMore(int wins, int firstWins, int games) {
  const int margin = std::max(1, (games + kClearShare - 1) / kClearShare);
  if (firstWins >= games) return wins >= games;
  return wins >= std::min(games, firstWins + margin);
}

std::vector<EasyChoice> ChooseEasierWeights(
    const std::vector<std::pair<std::string, Data::LevelParams>>& levels, int games, const Player& player) {
  std::vector<EasyChoice> choices(levels.size());
  std::vector<std::vector<EasierWeights>> candidates(levels.size());
  for (size_t k = 0; k < levels.size(); ++k) {
    candidates[k] = EasierCandidates(levels[k].second);
    choices[k].games = games;
    // Where every colour is kept, any other weights won less often than the first attempts'.
    if (candidates[k].empty()) {
      const std::vector<std::int32_t>& hard = *levels[k].second.hardProbability;
      choices[k].chosen = EasierWeights{"as the first attempts", hard, hard};
    }
  }
  constexpr int kFirst = -1;  // the trial plays the first attempts' weights
  for (size_t round = 0;; ++round) {
    std::vector<Trial> trials;
    std::vector<std::pair<size_t, int>> owners;  // level, candidate or kFirst
    auto add = [&](size_t k, int candidate) {
      // A first attempt plays the hard weights, so what is measured is played in their place.
      Data::LevelParams l = levels[k].second;
      const std::string what =
          candidate == kFirst ? "first" : candidates[k][static_cast<size_t>(candidate)].name;
      if (candidate != kFirst) l.hardProbability = candidates[k][static_cast<size_t>(candidate)].easy;
      trials.push_back({TrialName(levels[k].first, what), std::move(l), games});
      owners.emplace_back(k, candidate);
    };
    for (size_t k = 0; k < levels.size(); ++k) {
      if (choices[k].chosen || round >= candidates[k].size()) continue;
      if (round == 0) add(k, kFirst);
      add(k, static_cast<int>(round));
    }
    if (trials.empty()) break;
    const std::vector<Outcome> outcomes = player(trials);
    // A level's first attempts come before its candidate in round 0, so the candidate is judged after.
    for (size_t t = 0; t < trials.size() && t < outcomes.size(); ++t) {
      const auto [k, candidate] = owners[t];
      EasyChoice& c = choices[k];
      c.problems += outcomes[t].problems;
      if (candidate == kFirst) {
        c.firstWins = outcomes[t].wins;
        continue;
      }
      const EasierWeights& w = candidates[k][static_cast<size_t>(candidate)];
      c.tried.emplace_back(w.name, outcomes[t].wins);
      if (WinsClearlyMore(outcomes[t].wins, c.firstWins, games)) c.chosen = w;
    }
  }
  // Where none won clearly more, the level's own weights stay, unless they are a candidate that
  // another one beat: weights written unmeasured must not outlast a measurement against them.
  for (size_t k = 0; k < levels.size(); ++k) {
    EasyChoice& c = choices[k];
    if (c.chosen || !levels[k].second.easyProbability) continue;
    const auto own =
        std::ranges::find(candidates[k], *levels[k].second.easyProbability, &EasierWeights::easy);
    const auto wins = [&](const std::string& name) {
      const auto t = std::ranges::find(c.tried, name, &std::pair<std::string, int>::first);
      return t == c.tried.end() ? -1 : t->second;
    };
    if (own == candidates[k].end() || wins(own->name) < 0) continue;
    for (const EasierWeights& w : candidates[k])
      if (wins(w.name) > wins(c.chosen ? c.chosen->name : own->name)) c.chosen = w;
    c.clearlyMore = !c.chosen;
  }
  return choices;
}

int RunLevelsEasy(const EasyOptions& o, const Player& player) {
  std::string error;
  auto levels = playtest::ParseLevelList(o.levels, error);
  if (!levels) return Fail("levels easy: --levels: " + error);
  if (o.games < 1) return Fail("levels easy: --games must be at least 1");
  std::vector<std::pair<std::string, Data::LevelParams>> read;
  std::map<std::string, std::string> texts;
  for (const std::string& level : *levels) {
    const fs::path path = fs::path(o.dir) / (level + ".txt");
    auto text = ReadFile(path);
    if (!text) return Fail(fmt::format("levels easy: cannot read level {} in {}", level, o.dir));
    Data::LevelParams parsed;
    if (!Data::ReadLevelTextInto(*text, parsed).empty() || !parsed.hardProbability ||
        parsed.hardProbability->size() != static_cast<size_t>(kColorCount) ||
        !WithEasierWeights(*text, {"", *parsed.hardProbability, *parsed.hardProbability}))
      return Fail(fmt::format("levels easy: {} does not list its three colour weight lists", path.string()));
    // With --unfit, a level whose weights already meet the rule is left as it is, unplayed.
    if (o.unfit && !EasierWeightsProblem(parsed)) continue;
    read.emplace_back(level, std::move(parsed));
    texts[level] = *text;
  }

  const std::vector<EasyChoice> choices = ChooseEasierWeights(read, o.games, player);
  // A game that stalled or logged an error measured nothing: then no file is written at all.
  int problems = 0;
  for (const EasyChoice& c : choices) problems += c.problems;
  const bool write = o.write && problems == 0;
  std::printf("%-6s %5s %-22s %-22s %s\n", "level", "first", "easy before", "easy now",
              "wins of the candidates");
  int written = 0, unchanged = 0, none = 0;
  for (size_t k = 0; k < read.size(); ++k) {
    const auto& [level, params] = read[k];
    const EasyChoice& c = choices[k];
    std::string tried;
    for (const auto& [name, wins] : c.tried)
      tried += fmt::format("{}{} {}", tried.empty() ? "" : ", ", name, wins);
    if (c.tried.empty()) tried = "every colour is kept: as the first attempts, unplayed";
    const std::string before = fmt::format("{}", fmt::join(*params.easyProbability, ","));
    const std::string now = !c.chosen ? "(kept)"
                            : c.clearlyMore
                                ? fmt::format("{}", fmt::join(c.chosen->easy, ","))
                                : fmt::format("{} (beat its own)", fmt::join(c.chosen->easy, ","));
    std::printf("%-6s %5d %-22s %-22s %s\n", level.c_str(), c.firstWins, before.c_str(), now.c_str(),
                tried.c_str());
    if (!c.chosen) {
      ++none;
      continue;
    }
    if (c.chosen->easy == *params.easyProbability && params.normalProbability &&
        c.chosen->normal == *params.normalProbability) {
      ++unchanged;
      continue;
    }
    ++written;
    if (!write) continue;
    const fs::path path = fs::path(o.dir) / (level + ".txt");
    auto changed = WithEasierWeights(texts[level], *c.chosen);
    if (!changed) return Fail(fmt::format("levels easy: cannot rewrite {}", path.string()));
    // Written beside and moved over, so that no file is ever half written.
    const fs::path part = path.string() + ".part";
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      if (!(out << *changed) || !out.flush())
        return Fail(fmt::format("levels easy: cannot write {}", part.string()));
    }
    std::error_code ec;
    fs::rename(part, path, ec);
    if (ec) return Fail(fmt::format("levels easy: cannot write {}: {}", path.string(), ec.message()));
  }
  std::printf(
      "%zu levels, %d games each: %d %s, %d already so, %d where no candidate won clearly more, %d games "
      "stalled or logged an error\n",
      read.size(), o.games, written, write ? "files rewritten" : "files to rewrite (with --write)", unchanged,
      none, problems);
  if (problems > 0 && o.write) std::printf("nothing written: games stalled or logged an error\n");
  return problems > 0 ? 1 : 0;
}

}  // namespace tool::design

namespace tool {

Command AddLevelsEasyCommand(CLI::App& levels) {
  auto o = std::make_shared<design::EasyOptions>();
  CLI::App* cmd = levels.add_subcommand("easy",
                                        "Gives set levels weights after repeated failures that the bot wins "
                                        "clearly more often with than with their first attempts'");
  cmd->add_option("--levels", o->levels, "the levels, e.g. 31-906")->required();
  cmd->add_option("--games", o->games, "games a level for each weight list")->capture_default_str();
  cmd->add_option("--seed", o->seed, "the run's seed")->capture_default_str();
  cmd->add_option("--jobs", o->jobs, "worker processes at a time (default: 2)");
  cmd->add_option("--dir", o->dir, "the folder of the level files")->capture_default_str();
  cmd->add_flag("--unfit", o->unfit,
                "only the levels whose weights after repeated failures lower no colour as the rule asks");
  cmd->add_flag("--write", o->write,
                "rewrite the easy and normal weight lists in the level files (nothing else in them changes)");
  return {cmd, [o] {
            if (!playtest::InstalledGamePlayer())
              return Fail("levels easy: this build has no bot to play with");
            namespace fs = std::filesystem;
            const fs::path work = fs::temp_directory_path() / fmt::format("pebblo-levels-easy-{}", getpid());
            constexpr int kDefaultJobs = 2;
            const int jobs = o->jobs > 0 ? o->jobs : kDefaultJobs;
            const int rc = design::RunLevelsEasy(*o, design::BotPlayer(work.string(), o->seed, jobs));
            std::error_code ec;
            fs::remove_all(work, ec);
            return rc;
          }};
}

}  // namespace tool

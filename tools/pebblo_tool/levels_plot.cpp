/*
 * Turns the results of played levels, one JSON object a line, into totals for each level, then
 * into figures for the whole run, shown as plain text or as an SVG chart. `ReadPlayedLevels`
 * builds the map that `Figures` sums up against the schedule's bands, and `FiguresText` and
 * `PlotSvg` print those figures. `PlotSvg` does not work them out again, so it must be given the
 * figures made from the same map and schedule. The map is ordered by level number, so the lists of
 * levels come out ascending.
 */
#include "levels_plot.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tool::design {
namespace {

/// How far outside its band a level may land and still count as near it, in points.
constexpr int kNearBand = 10;
// In per cent. Some output strings spell out 15%, 90% and levels 1-20, so a change to any of these
// three constants needs those strings changed too.
constexpr double kLeastRate = 15;
constexpr double kFirstLevelsRate = 90;
constexpr int kFirstLevels = 20;

// The picture, in SVG units.
constexpr double kWidth = 1800, kHeight = 620;
// The plot area is 1800 - 60 - 20 = 1720 by 620 - 70 - 50 = 500 units, so one point of win rate is
// 5 units high. The top margin holds the two heading lines.
constexpr double kLeft = 60, kRight = 20, kTop = 70, kBottom = 50;
constexpr int kLevelTicks = 100, kRateTicks = 20;

// A key that is absent or not an integer, 12.0 included, counts as 0 and so adds nothing to a
// level's totals.
int Int(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string Listed(const std::vector<int>& levels) {
  return levels.empty() ? "none" : fmt::format("{}", fmt::join(levels, ", "));
}

}  // namespace

// Rows of one level add up: 10 games with 4 wins and 30 with 6 make 40 with 10. The first bad row
// ends the read with its line number in `error` and no partial result; empty text gives an empty
// map.
std::optional<std::map<int, PlayedLevel>> ReadPlayedLevels(std::string_view text, std::string& error) {
  std::map<int, PlayedLevel> played;
  int line = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view one = text.substr(at, end - at);
    at = end + 1;
    ++line;
    if (one.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    const nlohmann::json row = nlohmann::json::parse(one, nullptr, false);
    if (row.is_discarded() || !row.is_object()) {
      error = fmt::format("line {}: not a JSON object", line);
      return std::nullopt;
    }
    // Must come before the level lookup: a row with this key is skipped whether or not it names a
    // level.
    if (row.contains("tally")) continue;
    auto level = row.find("level");
    int number = 0;
    if (level != row.end() && level->is_string()) {
      const std::string s = level->get<std::string>();
      // Digits only and at most five of them, so `stoi` cannot throw: "00031" gives 31, while
      // "123456" leaves 0 and is refused below.
      if (!s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; }) && s.size() < 6)
        number = std::stoi(s);
    } else if (level != row.end() && level->is_number_integer()) {
      number = level->get<int>();
    }
    if (number < 1) {
      error = fmt::format("line {}: no level number", line);
      return std::nullopt;
    }
    PlayedLevel& p = played[number];
    p.level = number;
    p.games += Int(row, "games");
    p.wins += Int(row, "wins");
    p.stalls += Int(row, "stalls");
    p.errors += Int(row, "errors");
  }
  return played;
}

RunFigures Figures(const std::map<int, PlayedLevel>& played, const Schedule& schedule) {
  RunFigures f;
  for (const auto& [number, p] : played) {
    ++f.levels;
    f.games += p.games;
    f.stalls += p.stalls;
    f.errors += p.errors;
    if (p.wins == 0) f.neverWon.push_back(number);
    if (p.stalls > 0) f.stalled.push_back(number);
    if (p.errors > 0) f.errored.push_back(number);
    const double rate = p.Percent();
    if (rate < kLeastRate) f.under15.push_back(number);
    const Band band = schedule.BandOf(number);
    // Widened at both ends, limits included: a band of 50 to 70 counts rates from 40 to 80. Hard
    // levels are held to the band itself below.
    if (rate >= band.low - kNearBand && rate <= band.high + kNearBand) ++f.nearBand;
    if (schedule.IsHard(number)) {
      ++f.hard;
      f.hardInBand += band.Holds(rate);
    }
    if (number <= kFirstLevels) {
      ++f.firstLevels;
      f.firstWon90 += rate >= kFirstLevelsRate;
    }
  }
  return f;
}

std::string FiguresText(const RunFigures& f) {
  std::string out;
  out += fmt::format("levels {}, games {}\n", f.levels, f.games);
  out += fmt::format("never won: {} ({})\n", f.neverWon.size(), Listed(f.neverWon));
  out += fmt::format("stalls: {} in {} levels ({})\n", f.stalls, f.stalled.size(), Listed(f.stalled));
  out += fmt::format("errors: {} in {} levels ({})\n", f.errors, f.errored.size(), Listed(f.errored));
  out += fmt::format("within {} points of the band: {} of {} ({:.1f}%)\n", kNearBand, f.nearBand, f.levels,
                     100 * f.NearBandShare());
  // The 20-40% is fixed text, while the count comes from the schedule's band for each hard level,
  // so the two have to agree.
  out += fmt::format("hard levels won 20-40%: {} of {}\n", f.hardInBand, f.hard);
  out += fmt::format("under 15%: {} ({})\n", f.under15.size(), Listed(f.under15));
  out += fmt::format("levels 1-{} won at least 90%: {} of {}\n", kFirstLevels, f.firstWon90, f.firstLevels);
  return out;
}

std::string PlotSvg(const std::map<int, PlayedLevel>& played, const Schedule& schedule, const RunFigures& f) {
  // Keeps `X` from dividing by zero when the schedule has no levels.
  const int levels = std::max(1, schedule.Levels());
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // Each level is drawn at the middle of its own slot: with 860 levels a slot is 2 units wide,
  // level 1 sits at 61 and its edges, 0.5 and 1.5, at 60 and 62.
  auto X = [&](double level) { return kLeft + plotW * (level - 0.5) / levels; };
  // SVG's y grows downwards, so the rate is turned over: 100% is at 70, 15% at 495 and 0% at 570.
  auto Y = [&](double rate) { return kTop + plotH * (1 - rate / 100); };
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
      "font-family=\"sans-serif\" font-size=\"13\">\n"
      "<rect width=\"{0}\" height=\"{1}\" fill=\"#fffaf0\"/>\n",
      kWidth, kHeight);
  svg += fmt::format(
      "<text x=\"{}\" y=\"24\" font-size=\"18\" font-weight=\"bold\">First-attempt win rate of "
      "the bot by level, {} games over {} levels</text>\n",
      kLeft, f.games, f.levels);
  svg += fmt::format(
      "<text x=\"{}\" y=\"46\">within {} points of the band: {:.1f}%   hard levels in 20-40%: {} of {}   "
      "under 15%: {}   never won: {}   stalls: {}   errors: {}   levels 1-20 at 90% or more: {} of "
      "{}</text>\n",
      kLeft, kNearBand, 100 * f.NearBandShare(), f.hardInBand, f.hard, f.under15.size(), f.neverWon.size(),
      f.stalls, f.errors, f.firstWon90, f.firstLevels);
  // The bands, as one shape from each level's low end to its high end.
  std::string upper, lower;
  for (int level = 1; level <= levels; ++level) {
    const Band b = schedule.BandOf(level);
    upper += fmt::format("{}{:.1f},{:.1f} {:.1f},{:.1f}", level == 1 ? "M" : " L", X(level - 0.5), Y(b.high),
                         X(level + 0.5), Y(b.high));
    // Put in front of what is there, so the low edge runs from the last level back to the first
    // and closes the outline with the high edge. Appending would make the shape cross itself.
    lower = fmt::format(" L{:.1f},{:.1f} {:.1f},{:.1f}", X(level + 0.5), Y(b.low), X(level - 0.5), Y(b.low)) +
            lower;
  }
  svg += fmt::format("<path d=\"{}{} Z\" fill=\"#b9e4c9\" stroke=\"none\"/>\n", upper, lower);
  // The grid.
  for (int rate = 0; rate <= 100; rate += kRateTicks) {
    svg += fmt::format("<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#ccc\"/>\n", kLeft,
                       Y(rate), kWidth - kRight, Y(rate));
    svg += fmt::format("<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\">{}%</text>\n", kLeft - 6, Y(rate) + 4,
                       rate);
  }
  svg += fmt::format(
      "<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" stroke=\"#d33\" stroke-dasharray=\"6 4\"/>\n",
      kLeft, Y(kLeastRate), kWidth - kRight, Y(kLeastRate));
  for (int level = kLevelTicks; level <= levels; level += kLevelTicks)
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", X(level),
                       kHeight - kBottom + 18, level);
  svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">level</text>\n", kLeft + plotW / 2,
                     kHeight - 12);
  // One mark a level: a dot, a red triangle for a hard level, a purple diamond for a boss.
  for (const auto& [number, p] : played) {
    const double x = X(number), y = Y(p.Percent());
    // Boss is asked first, so a boss that is also hard gets the diamond. Both paths start at their
    // top point, hence y - 4 to set them about the rate.
    if (schedule.IsBossLevel(number))
      svg += fmt::format("<path d=\"M{0:.1f},{1:.1f} l4,4 l-4,4 l-4,-4 Z\" fill=\"#8a3fd1\"/>\n", x, y - 4);
    else if (schedule.IsHard(number))
      svg += fmt::format("<path d=\"M{0:.1f},{1:.1f} l4,7 l-8,0 Z\" fill=\"#d33\"/>\n", x, y - 4);
    else
      svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"2\" fill=\"#1f5fa8\"/>\n", x, y);
    if (p.stalls > 0 || p.errors > 0)
      svg +=
          fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"6\" fill=\"none\" stroke=\"#000\"/>\n", x, y);
  }
  // The legend.
  const double lx = kWidth - kRight - 470, ly = kTop + 12;
  // The legend's offsets are set by hand from `lx` = 1310 and `ly` = 82. Its white box comes after
  // the marks, so it covers those beneath it.
  svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"460\" height=\"26\" fill=\"#fff\" stroke=\"#aaa\"/>\n",
                     lx, ly - 14);
  svg += fmt::format(
      "<rect x=\"{}\" y=\"{}\" width=\"14\" height=\"10\" fill=\"#b9e4c9\"/>"
      "<text x=\"{}\" y=\"{}\">band</text>\n",
      lx + 8, ly - 6, lx + 26, ly + 3);
  svg += fmt::format(
      "<circle cx=\"{}\" cy=\"{}\" r=\"3\" fill=\"#1f5fa8\"/><text x=\"{}\" y=\"{}\">level</text>\n", lx + 80,
      ly - 1, lx + 88, ly + 3);
  svg += fmt::format("<path d=\"M{},{} l4,7 l-8,0 Z\" fill=\"#d33\"/><text x=\"{}\" y=\"{}\">hard</text>\n",
                     lx + 140, ly - 5, lx + 148, ly + 3);
  svg += fmt::format(
      "<path d=\"M{},{} l4,4 l-4,4 l-4,-4 Z\" fill=\"#8a3fd1\"/><text x=\"{}\" y=\"{}\">boss</text>\n",
      lx + 198, ly - 5, lx + 206, ly + 3);
  svg += fmt::format(
      "<circle cx=\"{}\" cy=\"{}\" r=\"6\" fill=\"none\" stroke=\"#000\"/>"
      "<text x=\"{}\" y=\"{}\">stall or error</text>\n",
      lx + 256, ly - 1, lx + 266, ly + 3);
  svg += fmt::format(
      "<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"#d33\" stroke-dasharray=\"6 4\"/>"
      "<text x=\"{}\" y=\"{}\">15%</text>\n",
      lx + 372, ly - 1, lx + 400, ly - 1, lx + 406, ly + 3);
  svg += "</svg>\n";
  return svg;
}

}  // namespace tool::design

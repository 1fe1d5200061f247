#pragma once
/// `pebblo-tool levels plot`: the bot's first-attempt win rate by level, drawn against the band the
/// schedule gives each level, and the figures a verification run is judged by.
///
/// The input is what `pebblo-tool playtest --json` prints: one JSON object a line, each a row with
/// `level`, `games`, `wins`, `stalls` and `errors` (other fields and the tally line are skipped).
/// Several runs may be joined into one input; rows of the same level add up.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "campaign_schedule.h"

namespace tool::design {

/// One level's games, summed over the rows of the input.
struct PlayedLevel {
  int level = 0;
  int games = 0, wins = 0, stalls = 0, errors = 0;
  double Percent() const { return games > 0 ? 100.0 * wins / games : 0; }
};

/// Reads playtest rows; nothing, with `error` naming the line, for a line that is not a row or a
/// level that is not a number from 1.
std::optional<std::map<int, PlayedLevel>> ReadPlayedLevels(std::string_view text, std::string& error);

/// What a run shows, against the schedule.
struct RunFigures {
  int levels = 0, games = 0;
  std::vector<int> neverWon, stalled, errored, under15;
  int stalls = 0, errors = 0;
  /// Levels whose win rate lies within 10 points of their band.
  int nearBand = 0;
  int hard = 0, hardInBand = 0;         // hard levels, and those won 20 to 40% of the time
  int firstLevels = 0, firstWon90 = 0;  // levels 1 to 20 played, and those won at least 90%
  double NearBandShare() const { return levels > 0 ? double(nearBand) / levels : 0; }
};

/// The figures of `played` against `schedule`; the hard levels are the schedule's.
RunFigures Figures(const std::map<int, PlayedLevel>& played, const Schedule& schedule);

/// The figures as the lines the command prints.
std::string FiguresText(const RunFigures& f);

/// The plot as an SVG picture: one mark a level over its band, hard levels and bosses marked
/// apart, and the figures in its legend.
std::string PlotSvg(const std::map<int, PlayedLevel>& played, const Schedule& schedule, const RunFigures& f);

}  // namespace tool::design

#pragma once
/// The launch case of `pebblo-tool bench`: the real program started again and again, each time
/// timed from the moment it is started until its first picture of the title is on the screen,
/// loading included. It draws with SDL's software renderer into a window of the dummy video driver,
/// so that no display is needed, and is told to end at that picture (`PEBBLO_FIRST_PICTURE`).
#include <filesystem>
#include <string>
#include <vector>

namespace tool {

struct LaunchFigures {
  std::vector<double> ms;  ///< each launch, in order; the first one meets a new profile
  double medianMs = 0;
  /// Processor time of a launch, all its threads, to its end (median): what a busy machine does
  /// not stretch.
  double medianCpuMs = 0;
  double peakMiB = 0;   ///< the most memory any launch held
  std::string problem;  ///< why a launch failed; empty when every one showed its title
};

/// Launches `program` `runs` times with one profile of its own, in a fresh temporary folder.
LaunchFigures MeasureLaunch(const std::filesystem::path& program, int runs);

/// The game next to this tool in a build tree (`../src/pebblo`), if it is there.
std::filesystem::path GameBesideThisTool();

}  // namespace tool

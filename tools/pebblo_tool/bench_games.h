#pragma once
/// The real-games case of `pebblo-tool bench`: how many headless frames a second the game runs
/// while the bot plays the starter levels, on this one thread (so one core).

namespace tool {

struct GameSpeed {
  int games = 0;
  long long frames = 0;
  double seconds = 0;  ///< wall time of the games, set-up included
  int problems = 0;    ///< games that stalled or had errors (the figure is then suspect)
  double FramesPerSecond() const { return seconds > 0 ? static_cast<double>(frames) / seconds : 0; }
};

/// Plays `gamesPerLevel` bot games on each of levels 1 .. `levels` of the packed set.
GameSpeed MeasureGameSpeed(int levels, int gamesPerLevel);

}  // namespace tool

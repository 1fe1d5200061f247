#pragma once
/// The real-games case of `pebblo-tool bench`: how many headless frames a second the game runs
/// while the bot plays the starter levels, on this one thread (so one core).

namespace tool {

struct GameSpeed {
  int games = 0;
  long long frames = 0;
  double stepSeconds = 0;     ///< wall time inside the game's frames
  double stepCpuSeconds = 0;  ///< this thread's processor time inside them
  double gameSeconds = 0;     ///< wall time of the whole games: set-up, the bot's choices and checks too
  double cpuSeconds = 0;      ///< this thread's processor time over the whole games
  int problems = 0;           ///< games that stalled or had errors (the figures are then suspect)
  double FramesPerSecond() const { return stepSeconds > 0 ? static_cast<double>(frames) / stepSeconds : 0; }
  double FramesPerCpuSecond() const {
    return stepCpuSeconds > 0 ? static_cast<double>(frames) / stepCpuSeconds : 0;
  }
  double GameFramesPerSecond() const {
    return gameSeconds > 0 ? static_cast<double>(frames) / gameSeconds : 0;
  }
  /// The frames a second of wall time that the games would run if the bot's work took no time: the
  /// whole games' rate over the share of their processor time spent in frames. Unlike the time
  /// inside the frames, it falls when the process waits for a processor, wherever it waits, so
  /// the rates of processes that share the processors add up to what they ran together.
  double FramesPerWallSecond() const {
    const double share = cpuSeconds > 0 ? stepCpuSeconds / cpuSeconds : 0;
    return share > 0 ? GameFramesPerSecond() / share : 0;
  }
};

/// Plays `gamesPerLevel` bot games on each of levels 1 .. `levels` of the packed set.
GameSpeed MeasureGameSpeed(int levels, int gamesPerLevel);

}  // namespace tool

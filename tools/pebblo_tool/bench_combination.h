#pragma once
/// The combination case of `pebblo-tool bench`: a rainbow swapped onto a rainbow on a full board,
/// drawn, from the drag until the board waits for the next move.
///
/// Each frame is timed in two parts: the update (one engine step) and the draw submission (every
/// camera's draw list gathered and merged into draw calls, `DrawPass::Collect` and `Batch`, which is
/// the work the game does before the graphics driver takes over). The software canvas then draws the
/// frame, untimed, for its count of draw calls.
#include <vector>

namespace tool {

struct CombinationFigures {
  int frames = 0;                       ///< frames from the drag until the board waits again
  bool settled = false;                 ///< the board waited for a move again within the limit
  double updateP50 = 0, updateP99 = 0;  ///< ms
  double submitP50 = 0, submitP99 = 0;  ///< ms
  double frameP99 = 0;                  ///< ms, update and submission of one frame together
  int drawCallsMax = 0;                 ///< the canvas's draw calls in the busiest frame
  double drawCallsMean = 0;
  int errors = 0;  ///< errors logged meanwhile (the figures are then suspect)
};

/// Plays the case on a canvas of `width` x `height`. Nothing (frames 0) when it could not be set up.
CombinationFigures MeasureRainbowPair(int width, int height);

/// The value at fraction `q` (0 .. 1) of the sorted `values`; 0 for none.
double Percentile(std::vector<double> values, double q);

}  // namespace tool

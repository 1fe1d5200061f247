#pragma once
/// The combination case of `pebblo-tool bench`: a rainbow swapped onto a rainbow on a full board,
/// drawn, from the drag until the board waits for the next move.
///
/// Each frame is timed as bench_play.h says.
#include <vector>

#include "bench_play.h"

namespace tool {

struct CombinationFigures {
  FrameFigures frames;   ///< from the drag until the board waits again
  bool settled = false;  ///< the board waited for a move again within the limit
  int errors = 0;        ///< errors logged meanwhile (the figures are then suspect)
};

/// Plays the case on a canvas of `width` x `height`. Nothing (no frames) when it could not be set up.
CombinationFigures MeasureRainbowPair(int width, int height);

/// The value at fraction `q` (0 .. 1) of the sorted `values`; 0 for none.
double Percentile(std::vector<double> values, double q);

}  // namespace tool

#pragma once
/// The minimised case of `pebblo-tool bench`: the real frame loop in a real window (the dummy
/// video driver, SDL's software renderer) over the bench scene, shown, then minimised, then shown
/// again, counting what is drawn and stepped in each stretch. Run it in a process of its own.

namespace tool {

struct MinimisedFigures {
  bool opened = false;                   ///< the window could be opened
  int drawsBefore = 0, stepsBefore = 0;  ///< while shown, before the minimise
  int drawsMinimised = 0, stepsMinimised = 0;
  int drawsAfter = 0, stepsAfter = 0;  ///< once restored
};

/// Shows the scene for `shownSeconds`, minimised for `minimisedSeconds`, then shown again.
MinimisedFigures MeasureMinimised(double shownSeconds, double minimisedSeconds);

}  // namespace tool

#pragma once
/// Frames of play as `pebblo-tool bench` times them. Each frame is timed in two parts: the update
/// (one engine step) and the draw submission (every camera's draw list gathered and merged into
/// draw calls, `DrawPass::Collect` and `Batch`: the work the game does before the graphics driver
/// takes over). The software canvas then draws the frame, untimed, for its count of draw calls.
///
/// The play case: the bot plays whole games of levels whose board is full, drawn at the size of a
/// phone's screen, every frame timed and every few drawn. Run it in a process of its own, and its peak memory
/// is the game's with the software renderer.
#include <functional>
#include <vector>

namespace rt {
class OffscreenCanvas;
}

namespace tool {

struct FrameSamples {
  /// Every how many frames the canvas draws (the software canvas costs far more than the game).
  int drawEvery = 1;
  std::vector<double> update, submit, frame;  ///< ms, one a frame
  /// ms of this thread's processor time for update and submission: what preemption by other
  /// programs on a busy machine does not stretch.
  std::vector<double> frameCpu;
  long long drawCalls = 0;
  int draws = 0, drawCallsMax = 0;
};

/// One frame, `step` (the game's update), timed into `samples` with its submission, then drawn on
/// `canvas` if it is its turn.
void TimedFrame(const std::function<void()>& step, rt::OffscreenCanvas& canvas, FrameSamples& samples);

struct FrameFigures {
  int frames = 0;
  double updateP50 = 0, updateP99 = 0;  ///< ms
  double submitP50 = 0, submitP99 = 0;  ///< ms
  double frameP50 = 0, frameP99 = 0;    ///< ms, update and submission of one frame together
  double frameMax = 0;
  double frameCpuP99 = 0;    ///< ms
  int drawCallsMax = 0;      ///< the canvas's draw calls in the busiest frame
  double drawCallsMean = 0;  ///< over the frames drawn
};

FrameFigures Summarise(const FrameSamples& samples);

struct PlayFigures {
  FrameFigures frames;
  int games = 0;
  int firstLevel = 0, lastLevel = 0;  ///< the levels played, crowded boards among the first ones
  int problems = 0;                   ///< games that stalled or had errors (the figures are then suspect)
  double peakMiB = 0;                 ///< of this process, at the end
};

/// Plays one game on each of the first `games` levels whose first board holds at least 72 pieces, on a canvas
/// of `width` x `height`.
PlayFigures MeasureDrawnPlay(int width, int height, int games);

}  // namespace tool

#pragma once
/// A test driver of the running game that uses nothing but the automation server's HTTP wire and
/// plays as a player would: it reads the page source to find buttons and taps their middles, reads
/// the running game through the static calls, follows an open lesson's spotlight and hand, and
/// otherwise swipes one matching pair of the board's pieces with touch actions as a finger would.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace automation_test {

struct DriverAnswer {
  std::string status;  // "" when no reply came
  nlohmann::json value;
};

/// x, y, width and height in screen pixels, as "bounds" and the location actions give them.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
  double MidX() const { return x + width / 2.0; }
  double MidY() const { return y + height / 2.0; }
  bool Contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

/// One node of the page source.
struct PageElement {
  std::string xpath;
  bool displayed = false;
  PixelRect bounds;
  bool clickable = false;
};

/// What an open lesson shows: its spotlighted cells and the buttons of its dialog.
struct Lesson {
  /// Where each spotlighted cell is: a hole draws nothing, so its rectangle is its middle, with no
  /// size (`GameDriver::CellAround` gives the cell's whole square once the board is measured).
  std::vector<PixelRect> holes;
  /// The displayed buttons that answer the phase (Next, Done); Skip, which ends the lesson, is left out.
  std::vector<std::string> buttons;
  /// The lesson's Skip button when it shows; "" otherwise.
  std::string skip;
};

/// A swipe from one point of the screen to another, in pixels.
struct PixelSwipe {
  double fromX = 0, fromY = 0, toX = 0, toY = 0;
};

class GameDriver {
 public:
  explicit GameDriver(int port) : port_(port) {}

  /// The body of GET /alive/, or nothing while no server answers.
  std::optional<std::string> Alive() const;
  DriverAnswer Call(const std::string& action, const nlohmann::json& params = nlohmann::json::object()) const;
  /// The text value of a successful `CallStatic`; "" for a failed one.
  std::string Static(const std::string& className, const std::string& method,
                     const std::vector<std::string>& args = {}) const;
  /// Asks `ready` again and again until it holds, for `seconds` of real time at most.
  static bool WaitFor(const std::function<bool()>& ready, double seconds);
  /// The game time of the frame being run, in seconds; nothing when the game did not answer.
  std::optional<double> GameSeconds() const;
  /// The number of the frame being run; 0 when the game did not answer.
  int64_t Frame() const;
  /// Waits until `seconds` of game time have passed (the pace of real time, or far quicker on the
  /// fast clock); false when the game stopped answering first.
  bool WaitGame(double seconds) const;

  /// Every node of the page source, in its order; nothing when the page source could not be read.
  std::optional<std::vector<PageElement>> Page() const;
  /// The "bounds" the page source gives the displayed object at `xpath`, if it lists it.
  std::optional<PixelRect> PageBounds(const std::string& xpath) const;
  /// Waits until the page source shows `xpath`, finds it, checks that its location and size agree
  /// with the page source, and clicks its middle. Answers false with `why` set when any step fails.
  bool Tap(const std::string& xpath, double seconds, std::string& why) const;

  /// The open lesson as the page source shows it; nothing when no lesson is open (or no page
  /// source came). A lesson between two phases shows neither holes nor buttons.
  std::optional<Lesson> ReadLesson() const;
  /// Watches the lesson's hand for `seconds` at most: its fingertip rests on one hole and slides
  /// onto the next, again and again; the swipe is from the hole it slides from to the one it slides
  /// onto. Nothing when the hand does not show such a slide in time, or no board has been measured.
  std::optional<PixelSwipe> TaughtSwipe(const std::vector<PixelRect>& holes, double seconds) const;

  /// The board's rows from the top once it has stood still: its pieces unchanged for a while of game
  /// time, and,
  /// once measured, its rectangle near the one at rest. Each row is the board's nine cells: a colour
  /// digit, '9' where there is no cell and '.' for a cell that holds no piece.
  std::optional<std::vector<std::string>> StableBoard(double seconds) const;
  /// Learns where the board's cells are on screen, once three readings in a row agree; false when
  /// they do not within `seconds`. The board draws nothing itself, so its rectangle is where it
  /// stands: the middle of its `columns` by `rows` cells. The cells' pitch is the size of what draws
  /// a cell's tile (the panel views under the board). Best read while the board is still: where it
  /// stands is kept as the board's place at rest.
  bool MeasureBoard(int columns, int rows, double seconds);
  /// The grid measured, as "first cell's middle x,y pitch w x h" (for a stall's report).
  std::string GridText() const;
  /// True once a board has been measured: its grid is kept when the next measuring fails.
  bool HasGrid() const { return pitchX_ > 0; }
  /// Forgets the board measured (its element and its rectangle at rest, not its grid): the next
  /// level may make a board of its own.
  void ForgetBoard() {
    board_.clear();
    rest_.reset();
  }
  /// The swipe from the middle of cell (column, row from the top) `from` to that of `to`.
  PixelSwipe CellSwipe(std::pair<int, int> from, std::pair<int, int> to) const;
  /// Presses at the swipe's start, moves halfway and onto its end and lets go there, through
  /// `anchor`, an element that stays for the whole play. False when any touch action failed.
  bool Swipe(const std::string& anchor, const PixelSwipe& s) const;

  /// Presses and lets go at a point of the screen, through `anchor`; false when the click failed.
  bool TapAt(const std::string& anchor, double x, double y) const;
  /// The square of one cell of the board measured around the middle of `at`.
  PixelRect CellAround(const PixelRect& at) const;
  /// The middle of cell (column, row from the top) of the board measured, in pixels.
  std::pair<double, double> CellMiddle(std::pair<int, int> cell) const {
    return {x0_ + cell.first * pitchX_, y0_ + cell.second * pitchY_};
  }

  /// The cells (column, row from the top) of the board measured whose under layer still shows.
  std::set<std::pair<int, int>> ShadedCells() const;

  /// The element id of the running game's board, which also gives the board's rectangle.
  std::optional<std::string> BoardElement() const;

 private:
  std::optional<PixelRect> BoardRect() const;
  /// The side of one cell in pixels, as the board's tile views draw it; nothing while none shows.
  std::optional<double> CellSide() const;
  bool NearRest() const;

  int port_;
  std::string board_;
  std::optional<PixelRect> rest_;
  double x0_ = 0, y0_ = 0, pitchX_ = 0, pitchY_ = 0;
};

/// The swaps of neighbouring cells that line up three or more of a colour, the ones that clear the
/// most cells first, where a cell of `wanted` (an under layer still to clear) counts for several;
/// rows from the top, '9' for no cell and '.' for a cell without a piece.
std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> MatchingSwaps(
    const std::vector<std::string>& rows, const std::set<std::pair<int, int>>& wanted = {});

}  // namespace automation_test

#pragma once
/// A test driver of the running game that uses nothing but the automation server's HTTP wire:
/// it reads the page source to find buttons and taps their middles, reads the running game through
/// the static calls, and swipes the board's pieces with touch actions as a finger would.
#include <functional>
#include <optional>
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

  /// The "bounds" the page source gives the displayed object at `xpath`, if it lists it.
  std::optional<PixelRect> PageBounds(const std::string& xpath) const;
  /// Waits until the page source shows `xpath`, finds it, checks that its location and size agree
  /// with the page source, and clicks its middle. Answers false with `why` set when any step fails.
  bool Tap(const std::string& xpath, double seconds, std::string& why) const;

  /// The board's rows from the top once it has stood still (three equal full reads in a row).
  std::optional<std::vector<std::string>> StableBoard(double seconds) const;
  /// Learns where the board's cells are on screen from the piece views' rectangles, once two
  /// readings agree; false when they do not within `seconds`.
  bool MeasureBoard(double seconds);
  /// Presses the cell at column `from.first`, row `from.second` (rows from the top), moves onto the
  /// next cell and lets go there, through `anchor`, an element that stays for the whole play.
  /// Answers false when any of the touch actions failed.
  bool Swipe(const std::string& anchor, std::pair<int, int> from, std::pair<int, int> to) const;

 private:
  bool MeasureOnce();

  int port_;
  double x0_ = 0, y0_ = 0, pitchX_ = 0, pitchY_ = 0;
};

/// The swaps of neighbouring cells that line up three or more of a colour, the ones that clear the
/// most cells first; rows from the top, "9" for a hole.
std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> MatchingSwaps(
    const std::vector<std::string>& rows);

}  // namespace automation_test

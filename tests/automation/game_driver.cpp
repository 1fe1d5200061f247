#include "game_driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include <httplib.h>

namespace automation_test {

using nlohmann::json;

namespace {

constexpr int kBoardSize = 9;
constexpr const char* kLessonPath = "/UIOverlay/TutorialOverlay/";
constexpr const char* kLessonButtons[] = {"Next", "Done"};
// Moves of the fingertip with the slide, beyond those against it, before the slide is believed.
constexpr int kHandVotes = 4;
constexpr int kSameBoardReads = 3;
constexpr double kStillFor = 0.5;  // game seconds
/// Between two looks of a wait: the game on the fast clock runs a few frames meanwhile.
constexpr std::chrono::milliseconds kPollEvery{10};
/// How long a wait for game time may take in real time, beyond that game time itself: a game that
/// answers but whose frames stand still is no waiting game.
constexpr double kWaitGameSlack = 10;
constexpr double kRestSlack = 0.25;    // of a cell
constexpr double kSquareSlack = 0.03;  // the cells are square
/// The class of the view of a cell's panel layer and its tile: it draws one cell's square where the
/// cell is (a view in use is named after its kind).
constexpr const char* kCellView = "Panel";
/// The tile views on show looked at for the cells' pitch (the pool also keeps some that no cell shows).
constexpr int kCellViewsLooked = 3;
/// The view of a cell's under layer.
constexpr const char* kShadedView = "Shaded";
constexpr std::chrono::seconds kShadedLookFor{2};
/// How much more than another a cell of an under layer still to clear is worth to a swap.
constexpr std::size_t kWantedWeight = 3;

std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

int Int(const json& v) { return std::stoi(Text(v)); }

/// A cell of the board's text that holds a piece ('9' is no cell, '.' a cell without a piece).
bool IsPiece(char c) { return c >= '0' && c <= '8'; }

}  // namespace

std::optional<std::string> GameDriver::Alive() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_connection_timeout(1, 0);
  client.set_read_timeout(10, 0);
  httplib::Result r = client.Get("/alive/");
  if (!r || r->status != 200) return std::nullopt;
  return r->body;
}

DriverAnswer GameDriver::Call(const std::string& action, const json& params) const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(30, 0);
  json body = {{"cmd", "action"}, {"action", action}, {"params", params}};
  httplib::Result r = client.Post("/action/", body.dump(), "application/json");
  DriverAnswer a;
  if (!r) return a;
  json reply = json::parse(r->body, nullptr, false);
  if (!reply.is_object()) return a;
  a.status = reply.value("status", "");
  a.value = reply.value("value", json());
  return a;
}

std::string GameDriver::Static(const std::string& className, const std::string& method,
                               const std::vector<std::string>& args) const {
  json params = {{"class", className}, {"method", method}};
  for (std::size_t i = 0; i < args.size(); ++i) params["p" + std::to_string(i + 1)] = args[i];
  DriverAnswer a = Call("CallStatic", params);
  return a.status == "0" ? Text(a.value) : std::string();
}

bool GameDriver::WaitFor(const std::function<bool()>& ready, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPollEvery);
  }
  return true;
}

std::optional<double> GameDriver::GameSeconds() const {
  DriverAnswer a = Call("CallStatic", {{"class", "Time"}, {"method", "Now"}});
  if (a.status != "0") return std::nullopt;
  return std::stod(Text(a.value));
}

int64_t GameDriver::Frame() const {
  DriverAnswer a = Call("CallStatic", {{"class", "Time"}, {"method", "Frame"}});
  return a.status == "0" ? std::stoll(Text(a.value)) : 0;
}

bool GameDriver::WaitGame(double seconds) const {
  const std::optional<double> start = GameSeconds();
  if (!start) return false;
  bool answering = true;
  return WaitFor(
             [&] {
               std::optional<double> now = GameSeconds();
               answering = now.has_value();
               return !answering || *now - *start >= seconds;
             },
             seconds + kWaitGameSlack) &&
         answering;
}

std::optional<std::vector<PageElement>> GameDriver::Page() const {
  DriverAnswer a = Call("PageSource");
  if (a.status != "0") return std::nullopt;
  const std::string source = Text(a.value);
  static const std::regex node(
      R"re(xpath="([^"]*)"[^>]*displayed="(true|false)" bounds="\[(-?\d+),(-?\d+)\]\[(\d+),(\d+)\]" clickable="(true|false)")re");
  std::vector<PageElement> out;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), node); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    out.push_back({m[1], m[2] == "true",
                   PixelRect{std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])},
                   m[7] == "true"});
  }
  return out;
}

std::optional<PixelRect> GameDriver::PageBounds(const std::string& xpath) const {
  std::optional<std::vector<PageElement>> page = Page();
  if (!page) return std::nullopt;
  for (const PageElement& e : *page)
    if (e.xpath == xpath && e.displayed) return e.bounds;
  return std::nullopt;
}

bool GameDriver::Tap(const std::string& xpath, double seconds, std::string& why) const {
  std::string id;
  PixelRect rect;
  why = "the page source never showed " + xpath;
  // A popup that is still coming in moves between two reads: wait until the page source and the
  // element's own location and size agree.
  bool steady = WaitFor(
      [&] {
        std::optional<PixelRect> bounds = PageBounds(xpath);
        if (!bounds) return false;
        DriverAnswer found = Call("FindElement", {{"strategy", "xpath"}, {"selector", xpath}});
        if (found.status != "0") {
          why = "FindElement " + xpath + ": " + Text(found.value);
          return false;
        }
        id = Text(found.value["ELEMENT"]);
        DriverAnswer at = Call("GetElementLocation", {{"elementId", id}});
        DriverAnswer size = Call("GetElementSize", {{"elementId", id}});
        if (at.status != "0" || size.status != "0") {
          why = "no rectangle for " + xpath;
          return false;
        }
        rect = {Int(at.value["x"]), Int(at.value["y"]), Int(size.value["width"]), Int(size.value["height"])};
        why = "the location and size of " + xpath + " never settled on its page source bounds";
        return rect == *bounds;
      },
      seconds);
  if (!steady) return false;
  DriverAnswer click = Call(
      "ClickElement", {{"elementId", id}, {"x", rect.x + rect.width / 2}, {"y", rect.y + rect.height / 2}});
  if (click.status != "0" || click.value != "") {
    why = "ClickElement " + xpath + ": " + Text(click.value);
    return false;
  }
  return true;
}

std::optional<std::vector<std::string>> GameDriver::StableBoard(double seconds) const {
  std::string last;
  std::optional<double> since;
  std::vector<std::string> rows;
  bool stable = WaitFor(
      [&] {
        std::string text = Static("GameManager", "Cells");
        const std::optional<double> now = GameSeconds();
        if (!now) return false;
        rows.clear();
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
          rows.push_back(text.substr(start, end - start));
        // A cascade pauses between its steps: the pieces must stay as they are a while, and the
        // board where it stood when measured (it slides between a level's stages).
        bool still = rows.size() == kBoardSize &&
                     std::all_of(rows.begin(), rows.end(),
                                 [](const std::string& r) { return r.size() == kBoardSize; }) &&
                     text == last && NearRest();
        if (!still || !since) since = now;
        last = text;
        return *now - *since >= kStillFor;
      },
      seconds);
  if (!stable) return std::nullopt;
  return rows;
}

std::optional<std::string> GameDriver::BoardElement() const {
  DriverAnswer board = Call("FindElement", {{"strategy", "name"}, {"selector", "Board:GameManager"}});
  if (board.status != "0") return std::nullopt;
  return Text(board.value["ELEMENT"]);
}

bool GameDriver::NearRest() const {
  if (!rest_) return true;
  std::optional<PixelRect> now = BoardRect();
  if (!now) return false;
  const double slack = pitchY_ * kRestSlack;
  return std::abs(now->MidX() - rest_->MidX()) <= slack && std::abs(now->MidY() - rest_->MidY()) <= slack;
}

std::optional<PixelRect> GameDriver::BoardRect() const {
  if (board_.empty()) return std::nullopt;
  DriverAnswer at = Call("GetElementLocation", {{"elementId", board_}});
  DriverAnswer size = Call("GetElementSize", {{"elementId", board_}});
  if (at.status != "0" || size.status != "0") return std::nullopt;
  return PixelRect{Int(at.value["x"]), Int(at.value["y"]), Int(size.value["width"]),
                   Int(size.value["height"])};
}

std::optional<double> GameDriver::CellSide() const {
  DriverAnswer found =
      Call("FindElement", {{"strategy", "class name"}, {"selector", kCellView}, {"multiple", true}});
  if (found.status != "0" || !found.value.is_array()) return std::nullopt;
  // Most tiles are one cell's square; a few kinds draw more (a big blocker's) or less: the most
  // common side of those on show is the pitch. The answer names an object once per component.
  std::map<int, int> sides;
  std::set<std::string> seen;
  int looked = 0;
  for (const json& e : found.value) {
    if (looked >= kCellViewsLooked) break;
    const json id = e["ELEMENT"];
    if (!seen.insert(Text(id)).second) continue;
    if (Text(Call("GetElementAttribute", {{"elementId", id}, {"attribute", "displayed"}}).value) != "true")
      continue;
    DriverAnswer size = Call("GetElementSize", {{"elementId", id}});
    if (size.status != "0") continue;
    ++looked;
    const int w = Int(size.value["width"]), h = Int(size.value["height"]);
    if (w > 0 && std::abs(w - h) <= kSquareSlack * w) ++sides[w];
  }
  if (sides.empty()) return std::nullopt;
  return std::max_element(sides.begin(), sides.end(), [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

bool GameDriver::MeasureBoard(int columns, int rows, double seconds) {
  if (board_.empty()) board_ = BoardElement().value_or("");
  if (board_.empty() || columns <= 0 || rows <= 0) return false;
  // The board flies in and slides between stages: where it stands must agree for a few readings
  // in a row before its tiles are measured.
  std::optional<PixelRect> last;
  int same = 0;
  return WaitFor(
      [&] {
        std::optional<PixelRect> now = BoardRect();
        same = now && last == now ? same + 1 : 0;
        last = now;
        if (same < kSameBoardReads - 1) return false;
        std::optional<double> side = CellSide();
        if (!side) return false;
        // The tiles keep their size from level to level.
        if (pitchY_ > 0 && std::abs(*side - pitchY_) > kSquareSlack * pitchY_) return false;
        rest_ = now;
        pitchX_ = pitchY_ = *side;
        x0_ = now->MidX() - pitchX_ * (columns - 1) / 2.0;
        y0_ = now->MidY() - pitchY_ * (rows - 1) / 2.0;
        return true;
      },
      seconds);
}

PixelRect GameDriver::CellAround(const PixelRect& at) const {
  const int side = static_cast<int>(std::lround(pitchX_));
  return {static_cast<int>(std::lround(at.MidX() - pitchX_ / 2)),
          static_cast<int>(std::lround(at.MidY() - pitchY_ / 2)), side, side};
}

std::string GameDriver::GridText() const {
  return "first cell's middle " + std::to_string(x0_) + "," + std::to_string(y0_) + " pitch " +
         std::to_string(pitchX_) + " x " + std::to_string(pitchY_);
}

PixelSwipe GameDriver::CellSwipe(std::pair<int, int> from, std::pair<int, int> to) const {
  return {x0_ + from.first * pitchX_, y0_ + from.second * pitchY_, x0_ + to.first * pitchX_,
          y0_ + to.second * pitchY_};
}

bool GameDriver::Swipe(const std::string& anchor, const PixelSwipe& s) const {
  auto at = [&](double toward) {
    return json{{"elementId", anchor},
                {"x", s.fromX + (s.toX - s.fromX) * toward},
                {"y", s.fromY + (s.toY - s.fromY) * toward}};
  };
  return Call("TouchDownElement", at(0)).status == "0" && Call("TouchMoveElement", at(0.5)).status == "0" &&
         Call("TouchMoveElement", at(1)).status == "0" && Call("TouchUpElement", at(1)).status == "0";
}

bool GameDriver::TapAt(const std::string& anchor, double x, double y) const {
  DriverAnswer click = Call("ClickElement", {{"elementId", anchor}, {"x", x}, {"y", y}});
  return click.status == "0";
}

std::optional<Lesson> GameDriver::ReadLesson() const {
  std::optional<std::vector<PageElement>> page = Page();
  if (!page) return std::nullopt;
  Lesson lesson;
  bool open = false;
  for (const PageElement& e : *page) {
    if (!e.xpath.starts_with(kLessonPath)) continue;
    open = true;
    if (!e.displayed) continue;
    if (e.xpath == std::string(kLessonPath) + "hole") lesson.holes.push_back(e.bounds);
    for (const char* button : kLessonButtons)
      if (e.clickable && e.xpath == std::string(kLessonPath) + "form/buttons/" + button)
        lesson.buttons.push_back(e.xpath);
    if (e.clickable && e.xpath == std::string(kLessonPath) + "form/buttons/Skip") lesson.skip = e.xpath;
  }
  if (!open) return std::nullopt;
  return lesson;
}

std::optional<PixelSwipe> GameDriver::TaughtSwipe(const std::vector<PixelRect>& holes, double seconds) const {
  DriverAnswer hand =
      Call("FindElement", {{"strategy", "xpath"}, {"selector", std::string(kLessonPath) + "hand"}});
  if (hand.status != "0") return std::nullopt;
  const json id = hand.value["ELEMENT"];
  if (!HasGrid()) return std::nullopt;
  auto holeAt = [&](double x, double y) -> int {
    for (std::size_t i = 0; i < holes.size(); ++i)
      if (CellAround(holes[i]).Contains(x, y)) return static_cast<int>(i);
    return -1;
  };
  // The slide is slow and the jump back a single step, so most moves of the fingertip point from
  // the hole it rests on to the one it slides onto.
  std::map<std::pair<int, int>, int> votes;  // (from hole, to hole) -> moves seen that way, less the other
  std::optional<std::pair<double, double>> last;
  int lastHole = -1;
  std::optional<PixelSwipe> found;
  WaitFor(
      [&] {
        DriverAnswer shown = Call("GetElementAttribute", {{"elementId", id}, {"attribute", "displayed"}});
        DriverAnswer at = Call("GetElementLocation", {{"elementId", id}});
        DriverAnswer size = Call("GetElementSize", {{"elementId", id}});
        if (Text(shown.value) != "true" || at.status != "0" || size.status != "0") {
          last.reset();
          return false;
        }
        // The hand's finger points up: its tip is the top middle of the picture.
        const double tipX = Int(at.value["x"]) + Int(size.value["width"]) / 2.0;
        const double tipY = Int(at.value["y"]);
        const int hole = holeAt(tipX, tipY);
        if (last && hole >= 0 && lastHole >= 0) {
          const double dx = tipX - last->first, dy = tipY - last->second;
          if (dx != 0 || dy != 0) {
            // Which of the two holes in play it moved toward: a move with the slide or against it.
            for (auto& [pair, count] : votes) {
              const PixelRect& a = holes[static_cast<std::size_t>(pair.first)];
              const PixelRect& b = holes[static_cast<std::size_t>(pair.second)];
              const double along = dx * (b.MidX() - a.MidX()) + dy * (b.MidY() - a.MidY());
              count += along > 0 ? 1 : (along < 0 ? -1 : 0);
            }
          }
        }
        if (hole >= 0 && lastHole >= 0 && hole != lastHole) {
          auto key = std::minmax(hole, lastHole);
          votes.try_emplace({key.first, key.second}, 0);
        }
        last = {tipX, tipY};
        lastHole = hole;
        for (const auto& [pair, count] : votes) {
          if (std::abs(count) < kHandVotes) continue;
          const PixelRect& a = holes[static_cast<std::size_t>(count > 0 ? pair.first : pair.second)];
          const PixelRect& b = holes[static_cast<std::size_t>(count > 0 ? pair.second : pair.first)];
          found = PixelSwipe{a.MidX(), a.MidY(), b.MidX(), b.MidY()};
          return true;
        }
        return false;
      },
      seconds);
  return found;
}

std::set<std::pair<int, int>> GameDriver::ShadedCells() const {
  std::set<std::pair<int, int>> cells;
  if (pitchX_ <= 0 || pitchY_ <= 0) return cells;
  DriverAnswer found =
      Call("FindElement", {{"strategy", "name"}, {"selector", kShadedView}, {"multiple", true}});
  if (found.status != "0" || !found.value.is_array()) return cells;
  // The pool keeps views of under layers that no cell shows any more, and each look is a frame:
  // the look stops after a while, and the swap is chosen with what was seen.
  const auto end = std::chrono::steady_clock::now() + kShadedLookFor;
  for (const json& e : found.value) {
    if (std::chrono::steady_clock::now() > end) break;
    const json id = e["ELEMENT"];
    if (Text(Call("GetElementAttribute", {{"elementId", id}, {"attribute", "displayed"}}).value) != "true")
      continue;
    DriverAnswer at = Call("GetElementLocation", {{"elementId", id}});
    DriverAnswer size = Call("GetElementSize", {{"elementId", id}});
    if (at.status != "0" || size.status != "0") continue;
    const double midX = Int(at.value["x"]) + Int(size.value["width"]) / 2.0;
    const double midY = Int(at.value["y"]) + Int(size.value["height"]) / 2.0;
    const int column = static_cast<int>(std::lround((midX - x0_) / pitchX_));
    const int row = static_cast<int>(std::lround((midY - y0_) / pitchY_));
    if (column >= 0 && column < kBoardSize && row >= 0 && row < kBoardSize) cells.insert({column, row});
  }
  return cells;
}

std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> MatchingSwaps(
    const std::vector<std::string>& rows, const std::set<std::pair<int, int>>& wanted) {
  const int h = static_cast<int>(rows.size());
  const int w = h ? static_cast<int>(rows[0].size()) : 0;
  auto cleared = [&](const std::vector<std::string>& b) {
    std::set<std::pair<int, int>> cells;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        char c = b[y][x];
        if (!IsPiece(c)) continue;
        if (x + 2 < w && b[y][x + 1] == c && b[y][x + 2] == c) cells.insert({{x, y}, {x + 1, y}, {x + 2, y}});
        if (y + 2 < h && b[y + 1][x] == c && b[y + 2][x] == c) cells.insert({{x, y}, {x, y + 1}, {x, y + 2}});
      }
    std::size_t score = cells.size();
    for (const auto& cell : cells) score += wanted.count(cell) * kWantedWeight;
    return score;
  };
  std::vector<std::pair<std::size_t, std::pair<std::pair<int, int>, std::pair<int, int>>>> found;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        int x2 = x + dx, y2 = y + dy;
        if (x2 >= w || y2 >= h || !IsPiece(rows[y][x]) || !IsPiece(rows[y2][x2])) continue;
        std::vector<std::string> b = rows;
        std::swap(b[y][x], b[y2][x2]);
        if (std::size_t n = cleared(b)) found.push_back({n, {{x, y}, {x2, y2}}});
      }
  // Most cleared first; among equals the topmost: the fewer pieces fall in, the sooner the board
  // stands still again.
  std::vector<std::size_t> order(found.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return found[a].first != found[b].first ? found[a].first > found[b].first : a < b;
  });
  std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> out;
  for (std::size_t i : order) out.push_back(found[i].second);
  return out;
}

}  // namespace automation_test

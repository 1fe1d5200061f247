#include "game_driver.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <regex>
#include <set>
#include <thread>

#include <httplib.h>

namespace automation_test {

using nlohmann::json;

namespace {

constexpr int kBoardSize = 9;
constexpr int kTinyView = 10;  // piece templates off screen measure a pixel or so

std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

int Int(const json& v) { return std::stoi(Text(v)); }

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
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::optional<PixelRect> GameDriver::PageBounds(const std::string& xpath) const {
  DriverAnswer a = Call("PageSource");
  if (a.status != "0") return std::nullopt;
  const std::string source = Text(a.value);
  const std::regex element("xpath=\"" + std::regex_replace(xpath, std::regex(R"([/.])"), R"(\$&)") +
                           R"(\"[^>]*displayed=\"true\" bounds=\"\[(-?\d+),(-?\d+)\]\[(\d+),(\d+)\]\")");
  std::smatch m;
  if (!std::regex_search(source, m, element)) return std::nullopt;
  return PixelRect{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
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
  int same = 0;
  std::vector<std::string> rows;
  bool stable = WaitFor(
      [&] {
        std::string text = Static("GameManager", "ToString");
        rows.clear();
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
          rows.push_back(text.substr(start, end - start));
        bool full = rows.size() == kBoardSize &&
                    std::all_of(rows.begin(), rows.end(),
                                [](const std::string& r) { return r.size() == kBoardSize; });
        same = full && text == last ? same + 1 : 0;
        last = text;
        return same >= 2;
      },
      seconds);
  if (!stable) return std::nullopt;
  return rows;
}

bool GameDriver::MeasureBoard(double seconds) {
  // The board flies in and slides between stages: two readings in a row must agree.
  double last[4] = {0, 0, 0, 0};
  return WaitFor(
      [&] {
        if (!MeasureOnce()) return false;
        double now[4] = {x0_, y0_, pitchX_, pitchY_};
        bool same = std::equal(std::begin(now), std::end(now), std::begin(last));
        std::copy(std::begin(now), std::end(now), std::begin(last));
        return same;
      },
      seconds);
}

bool GameDriver::MeasureOnce() {
  DriverAnswer views =
      Call("FindElement", {{"strategy", "class name"}, {"selector", "PieceTracker"}, {"multiple", true}});
  if (views.status != "0" || !views.value.is_array()) return false;
  std::set<std::string> ids;
  for (const json& v : views.value) ids.insert(Text(v["ELEMENT"]));
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  int counted = 0;
  for (const std::string& id : ids) {
    DriverAnswer size = Call("GetElementSize", {{"elementId", id}});
    DriverAnswer at = Call("GetElementLocation", {{"elementId", id}});
    if (size.status != "0" || at.status != "0" || Int(size.value["width"]) < kTinyView) continue;
    double cx = Int(at.value["x"]) + Int(size.value["width"]) / 2.0;
    double cy = Int(at.value["y"]) + Int(size.value["height"]) / 2.0;
    minX = std::min(minX, cx), maxX = std::max(maxX, cx);
    minY = std::min(minY, cy), maxY = std::max(maxY, cy);
    ++counted;
  }
  if (counted < kBoardSize * kBoardSize) return false;
  x0_ = minX, y0_ = minY;
  pitchX_ = (maxX - minX) / (kBoardSize - 1);
  pitchY_ = (maxY - minY) / (kBoardSize - 1);
  return pitchX_ > kTinyView && pitchY_ > kTinyView;
}

bool GameDriver::Swipe(const std::string& anchor, std::pair<int, int> from, std::pair<int, int> to) const {
  auto at = [&](std::pair<int, int> cell, double toward, std::pair<int, int> next) {
    double col = cell.first + (next.first - cell.first) * toward;
    double row = cell.second + (next.second - cell.second) * toward;
    return json{{"elementId", anchor}, {"x", x0_ + col * pitchX_}, {"y", y0_ + row * pitchY_}};
  };
  return Call("TouchDownElement", at(from, 0, to)).status == "0" &&
         Call("TouchMoveElement", at(from, 0.5, to)).status == "0" &&
         Call("TouchMoveElement", at(to, 0, to)).status == "0" &&
         Call("TouchUpElement", at(to, 0, to)).status == "0";
}

std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> MatchingSwaps(
    const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = h ? static_cast<int>(rows[0].size()) : 0;
  auto cleared = [&](const std::vector<std::string>& b) {
    std::set<std::pair<int, int>> cells;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        char c = b[y][x];
        if (c == '9') continue;
        if (x + 2 < w && b[y][x + 1] == c && b[y][x + 2] == c) cells.insert({{x, y}, {x + 1, y}, {x + 2, y}});
        if (y + 2 < h && b[y + 1][x] == c && b[y + 2][x] == c) cells.insert({{x, y}, {x, y + 1}, {x, y + 2}});
      }
    return cells.size();
  };
  std::vector<std::pair<std::size_t, std::pair<std::pair<int, int>, std::pair<int, int>>>> found;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        int x2 = x + dx, y2 = y + dy;
        if (x2 >= w || y2 >= h || rows[y][x] == '9' || rows[y2][x2] == '9') continue;
        std::vector<std::string> b = rows;
        std::swap(b[y][x], b[y2][x2]);
        if (std::size_t n = cleared(b)) found.push_back({n, {{x, y}, {x2, y2}}});
      }
  // Most cleared first; among equals, the order found (top rows first).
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

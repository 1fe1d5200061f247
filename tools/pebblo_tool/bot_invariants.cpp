#include "bot_invariants.h"

#include <fmt/format.h>

#include <map>

namespace tool::bot {

std::vector<std::string> CheckSettled(const Position& position, const std::vector<CounterReading>& counters) {
  std::vector<std::string> out;
  for (int32_t y = 0; y < Position::kSize; ++y)
    for (int32_t x = 0; x < Position::kSize; ++x) {
      const Cell& c = position.At({x, y});
      if (!c.piece.empty() && !c.hasView)
        out.push_back(fmt::format("[{},{}]: a {} without a view", x, y, c.piece));
    }
  // The live counts count views, and a destroyed piece's view is given back only after it has
  // shrunk away, while its cell may already be done (the board can reach the idle step in that
  // time). Such a view is on its way back, not lost: it counts beside the board's pieces.
  for (const CounterReading& r : counters) {
    if (r.live == r.onBoard + r.leaving) continue;
    if (r.leaving == 0)
      out.push_back(fmt::format("the live count of {} is {}, the board holds {}", r.kind, r.live, r.onBoard));
    else
      out.push_back(fmt::format("the live count of {} is {}, the board holds {} and {} are leaving", r.kind,
                                r.live, r.onBoard, r.leaving));
  }
  return out;
}

std::vector<std::string> CheckGivenBack(const std::vector<LentView>& unheld) {
  std::map<std::string, int> byName;
  for (const LentView& v : unheld) ++byName[v.name];
  std::vector<std::string> out;
  for (const auto& [name, n] : byName)
    out.push_back(fmt::format("{} pooled {} never given back, held by no cell", n, name));
  return out;
}

}  // namespace tool::bot

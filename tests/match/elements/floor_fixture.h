#pragma once
// The floor elements' tests: drawn boards whose once-per-move steps are run as a player move runs
// them, and the table codes of their kinds.
#include <cstdint>
#include <string>

#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/support/drawn_level.h"

namespace test {

/// Codes of the default kind tables.
inline constexpr int32_t kFrostCode = 5;
inline constexpr int32_t kColorChangerCode = 27;
inline constexpr int32_t kSwitchCode = 31;
inline constexpr int32_t kGlazerCode = 34;
inline constexpr int32_t kChameleonCode = 21;

/// A switch cell's record.
inline std::string SwitchRecord(int32_t group, int32_t index) {
  return R"({"GroupIndex":)" + std::to_string(group) + R"(,"Index":)" + std::to_string(index) + "}";
}

/// A belt cell's record.
inline std::string BeltRecord(const std::string& type, const std::string& in, const std::string& out,
                              int32_t portal = 0, const std::string& image = "DEFAULT") {
  return R"({"Type":")" + type + R"(","In":")" + in + R"(","Out":")" + out + R"(","ImageType":")" + image +
         R"(","PortalIndex":)" + std::to_string(portal) + "}";
}

/// A top row that holds one move and no match, so that a small board is never shuffled for want
/// of a move; the elements' rows go below it.
inline constexpr const char* kMoveRow = "o o p o";

/// The level's colour bag holds only `colour` (0 red .. 5 orange).
inline void OnlyColour(Level& level, int32_t colour) {
  std::vector<int32_t> weights(6, 0);
  weights[static_cast<size_t>(colour)] = 1;
  level.data.hardProbability = weights;
}

/// Runs the once-per-move steps from `step` on, as after a player move, until the board rests.
inline void RunFrom(Level& level, GamePump* step) {
  level.Settle();
  level.GM().SetPump(step);
  level.Settle();
}

class FloorTest : public DrawnLevelTest {};

}  // namespace test

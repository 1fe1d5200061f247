#pragma once
/// The spawn allowance that chameleons and glazed pieces share: once enough player moves were
/// counted, refills of the listed columns bring the kind in, a few per settle, always below the
/// level's minimum on the board and never at its maximum.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace spawn_allowance {

/// One kind's level fields.
struct Limits {
  bool enable = false;
  const std::optional<std::vector<int32_t>>* columns = nullptr;
  int32_t interval = 0;
  int32_t maxNumber = 0;
  int32_t minNumber = 0;
  int32_t generateCount = 0;
};

/// The per-settle allowance: max(1, the level's count).
inline int32_t PerSettle(const Limits& limits) { return std::max(1, limits.generateCount); }

/// The column is one of the kind's spawn columns (none when the level lists none or disables it).
inline bool InColumn(const Limits& limits, int32_t column) {
  if (!limits.enable || limits.columns == nullptr || !limits.columns->has_value()) return false;
  return std::ranges::find(**limits.columns, column) != (*limits.columns)->end();
}

/// Whether one more may spawn now, with `onBoard` of the kind's views on the board; a yes uses the
/// allowance and marks the spawn.
inline bool Grant(const Limits& limits, int32_t moves, int32_t onBoard, int32_t& spawnableCount,
                  bool& spawned) {
  if (moves < limits.interval) return false;
  if (onBoard >= std::max(1, limits.maxNumber)) return false;
  if (onBoard >= std::max(1, limits.minNumber) && spawnableCount <= 0) return false;
  --spawnableCount;
  spawned = true;
  return true;
}

}  // namespace spawn_allowance

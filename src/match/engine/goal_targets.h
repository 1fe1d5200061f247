#pragma once
/// Reading a level's goal targets. The per-kind target lists (`blockers`, `sinkers`, `numToGet`,
/// `specialPieces`, `scoreToReach`) may be absent or shorter than their kinds: a missing entry is a
/// target of 0, and entries past the last kind are never read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace goal_targets {

/// Entry `index` of `list`, 0 when the list is absent or too short.
inline int32_t At(const std::optional<std::vector<int32_t>>& list, size_t index) {
  return list && index < list->size() ? (*list)[index] : 0;
}

}  // namespace goal_targets

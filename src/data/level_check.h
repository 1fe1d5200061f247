#pragma once
/// The validator of level content, for `pebblo-tool levels check` and the pack step: lengths of
/// the lists, ranges of codes and counts, colours, goals and star thresholds. Each problem names the
/// field and, for a cell list, the cell as (x, y) with y growing upward from the bottom row.
///
/// The rules start here with what every level needs; each board element adds its own.
#include <string>
#include <vector>

#include "data/model.h"

namespace Data {

struct LevelProblem {
  std::string field;  ///< the field's name, with the entry or cell: "colors (3, 8)", "numToGet[2]"
  std::string what;
};

/// Every problem of one level; empty when it is sound.
std::vector<LevelProblem> CheckLevel(const LevelParams& level);

/// The cell of entry `i` of a cell list (top row first), as "(x, y)".
std::string CellName(int i);

}  // namespace Data

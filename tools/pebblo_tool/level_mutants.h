#pragma once
/// Ill-formed levels made from good ones, for `pebblo-tool levels mutate`: each mutant is one or two
/// random spoils of a good level (codes out of range, lists of the wrong length, broken records,
/// removed partners, overlapping pictures, goals without supply, lives beyond the skins, kinds
/// without behaviour, other kinds in a cell, extreme counts). Such a level must be refused by
/// `Data::CheckLevel` or play without a crash or a frozen frame.
#include <cstdint>
#include <string>
#include <vector>

#include "data/model.h"

namespace tool::mutants {

struct Mutant {
  Data::LevelParams level;
  std::string what;  // the spoils, as one line: "panels (3, 4) = 61; isClearCageGame on"
};

/// Mutant `k` of the good level `good`, drawn from `seed` and k alone.
Mutant Mutate(const Data::LevelParams& good, uint64_t seed, int k);

}  // namespace tool::mutants

#pragma once
/// Random well-formed boards that mix two board elements, for `pebblo-tool playtest --mixed`.
///
/// Each element has a placer that puts one or a few well-formed instances of it on free cells of a
/// 9 x 9 board (with what it needs around it: a refill cell above a jar, a whole cake, a path with
/// its hero) and, now and then, switches on the goal it counts with a target the board can meet.
/// Board k of a run mixes the k-th pair of the placed elements, walking every pair in turn, on a
/// plain level with a colour goal; everything is drawn from the run's seed and k, so a board is
/// made again from those two numbers alone.
///
/// A board that `Data::CheckLevel` refuses is a fault of its placer: `WriteBoards` refuses to go on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/level_check.h"
#include "data/model.h"

namespace tool::mixed {

/// The elements with a placer, in the order the pairs walk them.
const std::vector<std::string>& ElementNames();

/// The number of pairs of distinct elements.
int PairCount();

struct Board {
  std::string name;  // "mixed-<k>-<first>-<second>", a file name without spaces
  Data::LevelParams level;
  std::vector<Data::LevelProblem> problems;  // what `Data::CheckLevel` says of it: empty
};

/// Board `k` of the run seeded with `seed`, with what the level check says of it.
Board MakeBoard(uint64_t seed, int k);

/// Writes boards 0 .. count - 1 of the run as level files into `folder` (made if missing);
/// answers the files' paths, or nothing with `error` set when a board is ill formed or a file
/// cannot be written.
std::optional<std::vector<std::string>> WriteBoards(uint64_t seed, int count, const std::string& folder,
                                                    std::string& error);

}  // namespace tool::mixed

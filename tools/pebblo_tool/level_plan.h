#pragma once
/// A level plan: a hand-drawn 9 x 9 board with one idea, which `pebblo-tool levels design` dresses
/// with elements and tunes into a level. A plan file holds a title line, "idea: ...", and nine rows
/// of nine marks, top row first; blank lines and lines starting with '#' are comments. The marks
/// (assets/Data/plans/README.md is the designer's guide):
///
///   .  a plain cell           x  a hole (no cell)         u  an under-layer spot
///   b  a piece slot           l  a layer slot             c  a cake spot (whole 2 x 2 blocks)
///   j  a jar spot (plain above, up to the top)            s  a spawner (top row)
///   g  ground (bottom two rows)                           p q  portal entrance and exit, paired in reading
///   order > < ^ v  a conveyor belt cell, the way it carries     h ~  the paws hero's start and its path
///
/// Every mark but the hole is a playable cell. Parsing names the file and line of each problem.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/model.h"

namespace tool::design {

enum class Mark : char {
  kPlain = '.',
  kHole = 'x',
  kUnderLayer = 'u',
  kPiece = 'b',
  kLayer = 'l',
  kCake = 'c',
  kJar = 'j',
  kSpawner = 's',
  kGround = 'g',
  kPortalIn = 'p',
  kPortalOut = 'q',
  kBeltRight = '>',
  kBeltLeft = '<',
  kBeltUp = '^',
  kBeltDown = 'v',
  kHero = 'h',
  kPaws = '~',
};

/// One cell of a drawn path, entry order (top row first), with the sides it takes a piece in from
/// and hands it on to, as the path records name them ("LEFT", "DOWN", "RIGHT", "UP").
struct PathCell {
  int entry;
  const char* in;
  const char* out;
  enum class Type { kBegin, kMiddle, kEnd } type;
};

struct Plan {
  std::string name;  // the file's stem
  std::string idea;
  std::array<Mark, Data::kCellCount> marks{};  // entry = x + 9 * row, row 0 at the top
  std::vector<std::pair<int, int>> portals;    // (entrance, exit) entries
  std::vector<std::vector<PathCell>> belts;    // each belt from its first cell; a loop starts anywhere
  std::vector<PathCell> paws;                  // the hero's path from its start; empty for none

  int Count(Mark m) const;
  bool Has(Mark m) const { return Count(m) > 0; }
  /// The cells that hold mark `m`, as anchors for a placer.
  std::array<bool, Data::kCellCount> Cells(Mark m) const;
};

struct PlanProblem {
  std::string file;
  int line = 0;  // 0 for the file as a whole
  std::string what;
  std::string Text() const;  // "file:line: what"
};

/// Reads one plan; `file` names it in problems and gives its name. Answers the plan, or its
/// problems (nothing usable is answered when there are any).
std::vector<PlanProblem> ReadPlan(std::string_view text, const std::string& file, Plan& plan);

/// Reads every "*.plan" file of `folder` in name order. A folder that cannot be read, or holds no
/// plan, is a problem.
std::vector<PlanProblem> ReadPlans(const std::string& folder, std::vector<Plan>& plans);

}  // namespace tool::design

#pragma once
/// The frame strips of `pebblo-tool strip`: for every special and every pair of specials that a
/// swap sets off, a board made to show it, and the drag that sets it off.
///
/// Every strip plays on the first level of the packed set (a full board of plain pieces). Its
/// pieces are first recoloured in a fixed pattern of five colours that holds no line and no square,
/// so nothing matches but what the strip sets up; the sixth colour is kept for the strip's own
/// match. Then the strip's pieces are placed, all through the step that places the start boosters'
/// specials (`Board::ResetPiece`):
/// - a special that fires in a match stands in the middle with two pieces of its colour, and the
///   drag completes the line;
/// - a special that a hit sets off (or stops, the absorber) stands at the row's left end, and a line
///   piece matched in the middle clears the row through it;
/// - the rainbow alone is swapped with a plain piece, and a pair is swapped onto each other.
#include <string>
#include <vector>

#include "app/tools/point.h"

class GameManager;

namespace tool::strip {

using Point = KXCommon::Point;

/// A piece a strip puts on the board: a special by its short name (bot_specials.h), or "plain".
struct Placement {
  Point at;
  std::string kind;
  int color = 0;
};

struct StripCase {
  std::string name;     ///< "bomb", "bomb+line-h"
  std::string summary;  ///< what the strip shows
  std::vector<Placement> pieces;
  Point from, to;  ///< the drag that sets it off
};

/// Every strip, singles first, then the pairs, each in the order of `SpecialKinds`.
const std::vector<StripCase>& StripCases();
/// The strip of that name, or null.
const StripCase* FindStrip(const std::string& name);

/// Recolours the set-up board's plain pieces in the pattern and places the strip's pieces. False,
/// with an error line, when a cell of the strip is not on the board or a kind is unknown.
bool SetUpStrip(GameManager& gm, const StripCase& strip);

}  // namespace tool::strip

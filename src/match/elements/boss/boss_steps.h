#pragma once
/// What the bosses' actions share on the board: the boss step they report to, the squares they
/// stand on, their entrance, and the random draw of the place a jump lands on.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "match/board/board_fwd.h"

class BossPump;
namespace rt {
class Component;
}

namespace boss_steps {

/// Calls `callback` when there is one.
void Run(const Callback& callback);
/// The running engine's boss step, or null.
BossPump* Pump();
/// The four cells of the square whose root is `bd`: itself, right, top, top right (null off the
/// board, all four null for no root).
std::vector<Board*> SquareOf(Board* bd);
/// The panel records of `cells`, in order (null for a cell without a panel).
std::vector<CellInfoPtr> InfosOf(const std::vector<Board*>& cells);
/// The boss's root cell, found from the first of its cells; null without one.
Board* RootOf(const std::vector<Board*>& bossBds);
/// Starts the current boss's entrance on `owner`, then `next`; without a boss, `next` at once.
void Entrance(rt::Component& owner, Callback next);
/// A place (x, y) drawn with the rules' random stream, x then y each from 0 to `size` - 1, until
/// `fits` accepts it; `onDraw` sees every draw. None, with nothing drawn, when no place of that
/// range fits: such a draw would never end.
std::optional<Point> DrawPlace(int32_t size, const std::function<bool(int32_t, int32_t)>& fits,
                               const std::function<void(int32_t, int32_t)>& onDraw = nullptr);

}  // namespace boss_steps

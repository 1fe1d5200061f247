#pragma once
/// The parts of a boss's throw that the panel bosses and the piece boss share: the level's attack
/// table, the weighted row, the blocks on screen, the colour, the flying block and its flight.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "match/board/board_fwd.h"
#include "match/elements/boss/boss_type.h"

class PieceDefinition;
class PanelDefinition;
namespace rt {
class Object;
}

namespace boss_throw {

/// The running engine, or null.
GameManager* Engine();
/// The level's table in use: the angry one while the boss is angry; null when absent.
const std::vector<int32_t>* Table();
/// The weighted row of that table; the row naming no kind for an absent, empty or all-zero table.
BossAttackInfo WeightedRow();
/// The kind the row names, or null (a row names a piece or a panel, never both).
PieceDefinition* PieceKind(const BossAttackInfo& row);
PanelDefinition* PanelKind(const BossAttackInfo& row);
bool NamesKind(const BossAttackInfo& row);
/// Cells holding what the table throws, every row counted.
int32_t OnScreen();
/// The room left under the level's most on screen, at most the level's attack count.
int32_t Count(int32_t onScreen);
/// The stored colour made an index: c - 1 for c above 0, else one colour of the level.
int32_t ResolveColor(int32_t stored);
/// Plain, matchable normal pieces on basic panels, taken in random order, at least one.
std::vector<Board*> RandomPlainCells(int32_t attackCount);
/// The boss's last attack move, its "attack" clip and the attack sound.
void StartAttack();
/// The flying block of a row in `color`, sized as on a cell; null for a row naming no kind.
rt::Object* Block(const BossAttackInfo& row, int32_t color, bool fallBackInAir = true);
/// The sorting layer a block flies on when its flight asks for one, drawn over the board's pieces.
inline constexpr const char* kThrowLayer = "ThrowBlock";
/// Where a panel boss's blocks start: above the boss and in front of it.
inline constexpr glm::vec3 kPanelThrowFrom{0.0f, 3.0f, -2.0f};

/// How a boss's blocks fly: from the boss + `offset`; with `onThrowLayer` the block's renderers of
/// the "Default" layer fly on `kThrowLayer` and are back on "Default" when it lands (the piece boss
/// stands among the pieces, so depth alone would let its blocks pass behind them).
struct FlightStyle {
  glm::vec3 offset = kPanelThrowFrom;
  bool onThrowLayer = false;
  /// A time bomb in the air shows the 9 it lands with when the level gives no counter; the piece boss's
  /// block shows the level's counter unchanged, and the landing still applies the fallback.
  bool fallBackInAir = true;
};

/// Flies `block` from the boss to `target`; `onLand` with the target at the end (at once, with the
/// block given back, when either is missing).
void Fly(rt::Object* block, Board* target, FlightStyle style, std::function<void(Board*)> onLand);
/// One block per target in its colour; `callback` once when the last lands, before that cell turns;
/// a time bomb that lands gets its counter and its cell a match check.
void Throw(const std::vector<Board*>& targets, const std::vector<int32_t>& colors, const BossAttackInfo& row,
           FlightStyle style, Callback callback);

}  // namespace boss_throw

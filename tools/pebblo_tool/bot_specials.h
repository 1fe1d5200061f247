#pragma once
/// Boards crowded with specials, and the tally of what they set off.
///
/// A play-test with `--specials P` turns a seeded share P of the plain pieces of the set-up board
/// into specials of every kind the game has, through the same step that places the start boosters'
/// specials (`Board::ResetPiece`), so the games run the specials' powers and their combinations far
/// more often than the levels alone would. The tally says what was exercised: the uses the engine
/// counts for the goals (each special's power and each pair's combination), the specials that left
/// the board by kind, and the pairs the bot swapped that may set a combination off (two specials,
/// or a rainbow and any piece).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/engine/goal_enums.h"
#include "match/engine/mission_collect_manager.h"

class GameManager;
class GamePiece;
class PieceDefinition;

namespace rt {
class ComponentType;
}

namespace tool::bot {

/// One kind the sprinkle makes.
struct SpecialKind {
  const rt::ComponentType* type;
  PieceDefinition* (*find)(const GameManager& gm);  ///< the running game's kind object
  const char* name;                                 ///< the tally's short name
  bool keepsColor;  ///< takes the colour of the piece it replaces; else colour 0
  bool swapped;     ///< sets off a combination when swapped with another special
};

/// Every special kind, in a fixed order (the sprinkle's draws index it).
const std::vector<SpecialKind>& SpecialKinds();
/// The short name of a kind's class ("HorizontalPiece" -> "line-h"); empty for any other kind.
std::string_view SpecialName(std::string_view className);
/// A kind that a swap with another special sets off.
bool IsSwappedSpecial(std::string_view className);

/// Turns each plain piece of the settled set-up board into a special with chance `share` (0 .. 1),
/// the kind drawn evenly from `SpecialKinds`, all from `seed` alone. A line cake gets a random
/// facing. Answers how many pieces changed.
int SprinkleSpecials(GameManager& gm, double share, uint64_t seed);

/// What the specials did in one game, by key: "use LINE" (the engine's counted uses, by the kinds
/// of the pair table), "gone bomb" (specials that left the board, fired, hit or converted) and
/// "swap bomb+line-h" (pairs the bot swapped that may combine, "plain" for a plain piece beside a
/// rainbow; the names in order).
using Tally = std::map<std::string, int64_t>;

/// Adds `from` to `into`.
void AddTally(Tally& into, const Tally& from);

/// Follows the specials on the board frame by frame and counts those that leave it.
class SpecialsWatch {
 public:
  /// Looks at the board after a frame.
  void Look(const GameManager& gm, Tally& tally);

 private:
  struct Seen {
    const GamePiece* piece;
    std::weak_ptr<GamePiece> alive;
    std::string_view name;
  };
  std::vector<Seen> seen_;
};

/// The goal collector, counting every use of a special or a pair that the engine reports.
class CountingCollector : public MissionCollectManager {
  RT_COMPONENT(CountingCollector)
 public:
  /// Where the uses are counted; null counts nothing.
  Tally* tally = nullptr;
  void CollectBoosterBlock(Board& cell, PieceDefinition* pd, SJ_COMBINE_TYPE type) override;
};

}  // namespace tool::bot

#pragma once
/// The turn loop's pie and caramel steps. The pie step explodes at most one full colour pie per
/// pass and lets the board drop after it; the caramel step, once per player move, grows caramel
/// onto one neighbouring plain cell unless caramel was made or hit since its last pass.
#include <cstdint>
#include <vector>

#include "match/board/board_fwd.h"
#include "match/engine/game_pump.h"

class PiePump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::PIE; }
  /// Waits for the forced destroys of an explosion, then the drop step once after an explosion;
  /// otherwise explodes the first full pie (scoring it and counting it for the multi-colour goal)
  /// and waits, or hands over to the boss step when no pie is full. Cells whose panel is no longer a
  /// pie are passed over.
  GamePump* Next() override;
  /// Forgets the last level's pies and lists this level's, in board order.
  void ResetPump() override;
  /// Sends each exploding pie's rainbow wave and destroys its panel by force.
  void PerformPower();

  std::vector<Board*> pies;
  std::vector<Board*> explodePies;
  /// Forced destroys not yet completed.
  int32_t explodeCount = 0;
  bool exploded = false;
};

class CaramelPump : public GamePump {
 public:
  PUMP_STATE State() const override { return PUMP_STATE::CARAMEL; }
  /// One spread decision; always hands over to the colour-changer step.
  GamePump* Next() override;
  /// No caramel hits counted, and no spread in the level's first pass.
  void ResetPump() override;
  /// The top, bottom, left and right neighbours of a caramel or factory cell that caramel may take;
  /// asserts that `bd` exists and holds caramel or a factory.
  static std::vector<Board*> GetProliferatableBoards(Board* bd);
  /// The cell exists, is a plain cell and holds a plain piece.
  static bool IsProliferatableBoard(const Board* bd);
};

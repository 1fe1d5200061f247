// The board elements' steps of the turn loop, as the loop runs them on a board without the
// element: each hands over to the next step of the chain. An element that takes its own turn
// (jars, cutters, puzzles, pies, the boss, caramel, colour changers, switches, belts, chameleons,
// glazers) replaces its step's body here with its rule.
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"


GamePump* BossPump::Next() {
  GameManager& gm = *GM();
  if (!gm.PlayMoved) return GetNextPhaseOfEnd();
  gm.PlayMoved = false;
  return gm.timebombPump;
}


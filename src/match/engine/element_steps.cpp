// The boss's step of the turn loop, as the loop runs it on a board without a boss: it hands over to
// the time bombs after a move, else to the end phase. The boss takes its own turn here once it has
// its rule; every other element's step lives with its element.
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"

GamePump* BossPump::Next() {
  GameManager& gm = *GM();
  if (!gm.PlayMoved) return GetNextPhaseOfEnd();
  gm.PlayMoved = false;
  return gm.timebombPump;
}

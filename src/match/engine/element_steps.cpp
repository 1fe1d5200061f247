// The board elements' steps of the turn loop, as the loop runs them on a board without the
// element: each hands over to the next step of the chain. An element that takes its own turn
// (jars, cutters, puzzles, pies, the boss, caramel, colour changers, switches, belts, chameleons,
// glazers, the hero) replaces its step's body here with its rule.
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"

std::vector<Board*> PenguinJumpPump::penguinList;

GamePump* PiePump::Next() { return GM()->bossPump; }

GamePump* BossPump::Next() {
  GameManager& gm = *GM();
  if (!gm.PlayMoved) return GetNextPhaseOfEnd();
  gm.PlayMoved = false;
  return gm.timebombPump;
}

GamePump* CaramelPump::Next() { return GM()->colorChangerPump; }
GamePump* ColorChangerPump::Next() { return GM()->switchPump; }
GamePump* SwitchPump::Next() { return GM()->conveyorPump; }
GamePump* ConveyorPump::Next() { return GM()->chameleonPump; }
GamePump* ChameleonPump::Next() { return GM()->glazerPump; }
GamePump* GlazerPump::Next() { return GetNextPhaseOfEnd(); }

// The hero's jump along the path and the climbers' spawn come with their elements; on a board
// without a hero there is nothing to move.
GamePump* PenguinJumpPump::Next() { return this; }
GamePump* PenguinSpawnPump::Next() { return this; }

// The bot becomes the play-test harness's player as soon as the tool starts: each game is played
// at a fresh seat at the real play screen.
#include "bot_play.h"
#include "bot_scene_table.h"
#include "playtest.h"

namespace tool::bot {
namespace {

playtest::GameResult PlayEngineGame(const playtest::GameRequest& request) {
  SceneTable table;
  return PlayGame(table, request);
}

const bool kInstalled = (playtest::SetGamePlayer(PlayEngineGame), true);

}  // namespace
}  // namespace tool::bot

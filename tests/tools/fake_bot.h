#pragma once
/// A stand-in bot for the play-test harness: its games follow from their seeds, and two level
/// names misbehave on purpose: "crash" dies in game 2, and a level whose name ends in "stall"
/// (a level file, say) stalls in every odd game.
#include "playtest.h"

namespace test {

/// Set in the environment, the workers this program starts play with the real bot instead.
inline constexpr const char* kRealBotVariable = "PEBBLO_TEST_REAL_BOT";

tool::playtest::GameResult FakeGame(const tool::playtest::GameRequest& request);
void InstallFakeBot();

/// Game time after which a real bot game in the tests counts as stalled: far more than a short
/// level needs, so that a game that never ends fails the test instead of hanging it.
inline constexpr double kRealGameTimeLimit = 600.0;
/// Installs the real bot, bounded by `kRealGameTimeLimit`, as this program's game player.
void InstallBoundedRealBot();

}  // namespace test

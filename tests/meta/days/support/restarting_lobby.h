#pragma once
/// The reward lobby (see reward_lobby.h) on a player's profile that lives in a folder, so that the
/// game can be stopped and started again over it, as a player does.
///
/// The frame loop commits the store at the end of every step, as the game's does. A kill keeps the
/// profile as the last step left it: whatever the game had not written by then is lost. A quit lets
/// the game's quit handlers run for one step first. Either way, a start makes everything anew (the
/// engine, the wallet, the store context, the quest manager, lives, the statics of a run) from what
/// the profile holds.
#include <filesystem>
#include <map>
#include <string>

#include "meta/reward/support/reward_lobby.h"

namespace days_test {

class RestartingLobbyTest : public reward_test::RewardLobbyTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  enum class Stop { Quit, Kill };
  /// Stops the game and starts it again at the same moment, without entering the lobby.
  void Restart(Stop how);
  /// What the title makes before the lobby: the store context with the wallet, the run's quest
  /// manager, lives.
  void Boot();

  /// The wallet in memory and as the profile holds it, item by item.
  static std::map<std::string, int> WalletNow();
  static std::map<std::string, int> WalletStored();

  std::filesystem::path profile_;
  int saveHook_ = 0;
  int generation_ = 0;
};

}  // namespace days_test

#pragma once
/// A fresh game that opens on the real title scene through the real start-up: the desktop's
/// stand-ins on a throw-away profile folder, the player's store in memory, silent sound, and the
/// country a test chooses. `Enter` runs boot's own entry; `AnswerConsent` presses the dialog's start
/// with its required toggles on, as a player does.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "boot/director_ads.h"
#include "boot/store_notice.h"
#include "support/engine_fixture.h"

namespace rt {
class Object;
class Scene;
}  // namespace rt

namespace boot_test {

/// What the start-up asked of the ad manager and the banner, one line a call ("run 273").
struct AdLog {
  std::vector<std::string> calls;
  bool banner = false;
  /// Plugs the recorder in as the Director's ad switches.
  void Install();
};

class TitleTest : public test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts over in a fresh game (the same profile folder, emptied; a fresh store).
  void Restart();
  /// Ends the game and starts the program again on the same profile and store, as a player who
  /// quits and comes back does: what was saved is all that is left.
  void RestartProgram();
  /// The device's country for the next `Enter`.
  void SetCountry(const std::string& country);
  /// The terms as if agreed on an earlier run.
  static void AgreeBefore();
  /// Loads and enters the title, then steps until its entry is over.
  rt::Scene* Enter(const std::optional<StoreNotice>& notice = std::nullopt);
  /// Turns the consent dialog's required toggles on and presses its start.
  static void AnswerConsent();
  static void For(double seconds);
  /// Every live quest manager, wherever it is.
  static int QuestManagers();

  std::filesystem::path profile_;
  std::string country_ = "US";
  AdLog ads_;
};

}  // namespace boot_test

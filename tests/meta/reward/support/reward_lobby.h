#pragma once
/// The shipped lobby (see lobby_fixture.h) with its reward popups, on a fake wall clock that runs
/// with the frames from Monday 28 December 2026, 20:00 local (UTC, no offset), and what the tests of
/// the rewards ask of it: opening a popup, its handler, pressing a part of it as a finger would, and
/// what the wallet has stored.
#include <any>
#include <chrono>
#include <string>

#include <glm/vec2.hpp>

#include "meta/map/support/lobby_fixture.h"

namespace rt {
class Object;
}

namespace reward_test {

class RewardLobbyTest : public lobby_test::LobbyTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static std::chrono::system_clock::time_point Start();
  /// Shows the popup and lets its show run.
  static void Open(const std::string& name, std::any param = {});
  static rt::Object* Popup(const std::string& name);
  template <class T>
  static T& Handler(const std::string& name) {
    return *Popup(name)->template Get<T>();
  }
  /// Presses the popup's part at `path` (under its "Body") through the pointer, `offset` world units
  /// from its origin.
  static void Tap(const std::string& popup, const std::string& path, glm::vec2 offset = {0, 0});
  /// The text of a label under the popup's "Body".
  static std::string Label(const std::string& popup, const std::string& path);
  static bool Visible(const std::string& popup, const std::string& path);
  /// The count of `id` in the wallet as it was last saved; -1 when it is not stored.
  static int StoredCount(const std::string& id);

  int clockHook_ = 0;
};

}  // namespace reward_test

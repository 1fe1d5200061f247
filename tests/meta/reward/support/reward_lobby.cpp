/*
 * Gives reward tests a lobby whose fake wall clock advances with each frame, so that waits and
 * countdowns pass as frames run. Tests open a popup by name and then tap, read or check objects by
 * a path below its Body. StoredCount reads the saved inventory, apart from the live wallet.
 */
#include "meta/reward/support/reward_lobby.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "app/scene/scene.h"
#include "economy/wallet.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/daily_spin_popup_handler.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"

namespace reward_test {

std::chrono::system_clock::time_point RewardLobbyTest::Start() {
  return std::chrono::sys_days{std::chrono::year{2026} / 12 / 28} + std::chrono::hours(20);
}

void RewardLobbyTest::SetUp() {
  LobbyTest::SetUp();
  rt::Clocks::UseFake(Start());
  rt::Clocks::SetUtcOffset(std::chrono::seconds(0));
  // The wall clock runs with the frames, as it does in the game.
  clockHook_ =
      rt::Engine::AddPhaseHook(rt::Phase::Input, [] { rt::Clocks::AdvanceRealTime(rt::time::kStep); });
  // These are statics and outlive a single test, so each test starts them from the same values.
  WorldOverlayHandler::didGetFirstReward = false;
  DailySpinPopupHandler::isAlarm = true;
}

void RewardLobbyTest::TearDown() {
  // The hook goes first, so the clock stands still while the lobby is taken down.
  rt::Engine::RemovePhaseHook(clockHook_);
  LobbyTest::TearDown();
  rt::Clocks::Reset();
}

void RewardLobbyTest::Open(const std::string& name, std::any param) {
  ASSERT_TRUE(Scene::ShowPopup(name, std::move(param)));
  // Runs frames until the popup can be expected to have opened.
  For(0.8);
}

rt::Object* RewardLobbyTest::Popup(const std::string& name) {
  for (rt::Object* root : rt::Engine::Roots())
    if (root->Name() == Scene::kPopupWndName)
      if (rt::Object* popup = root->Find(name)) return popup;
  // Throwing ends the test at once, so callers can use the result without a null check.
  throw std::runtime_error("no popup " + name);
}

// Presses at the target's place on screen, moved by offset in world units. Down and up get a frame
// each, so they arrive as two separate events.
void RewardLobbyTest::Tap(const std::string& popup, const std::string& path, glm::vec2 offset) {
  rt::Object* target = Popup(popup)->Find("Body/" + path);
  ASSERT_NE(target, nullptr) << path;
  rt::Camera* cam = Scene::FindCameraForObject(target);
  ASSERT_NE(cam, nullptr);
  const glm::vec2 at = cam->WorldToScreen(target->Position() + glm::vec3(offset, 0));
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
  Step();
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
  Step();
}

std::string RewardLobbyTest::Label(const std::string& popup, const std::string& path) {
  rt::Object* o = Popup(popup)->Find("Body/" + path);
  rt::Label* label = o ? o->Get<rt::Label>() : nullptr;
  return label ? label->Text() : "<none>";
}

bool RewardLobbyTest::Visible(const std::string& popup, const std::string& path) {
  rt::Object* o = Popup(popup)->Find("Body/" + path);
  return o && o->ActiveInHierarchy();
}

int RewardLobbyTest::StoredCount(const std::string& id) {
  // With exceptions turned off, broken text gives a discarded value, which is no array and ends in
  // -1.
  const nlohmann::json stored =
      nlohmann::json::parse(rt::Prefs::Get().GetString("wallet_inventory", "[]"), nullptr, false);
  if (!stored.is_array()) return -1;
  // The inventory is a flat list of names and counts in turn: in ["coin", 15, "hammer", 2] the
  // hammer is at 2 and its count at 3. A name that is missing gives -1, which differs from a
  // stored 0.
  for (size_t i = 0; i + 1 < stored.size(); i += 2)
    if (stored[i] == id) return stored[i + 1].get<int>();
  return -1;
}

}  // namespace reward_test

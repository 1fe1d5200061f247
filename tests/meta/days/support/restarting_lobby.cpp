/*
 * Keeps the player's store in a temporary folder and stands in for the end of the process by
 * resetting the game's static state. Restart copies the store's files to a new folder, drops the
 * run, opens the copy and calls Boot, so only what was committed before the copy carries over.
 * WalletNow and WalletStored then let a test compare memory with the store.
 */
#include "meta/days/support/restarting_lobby.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "app/director_statics.h"
#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/heart_system.h"
#include "economy/pursewell_context.h"
#include "economy/wallet.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/reward/daily_spin_popup_handler.h"
#include "platform/context.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"

namespace days_test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kQuestManagerTemplate = "Templates/QuestManager";

/// Everything of a run goes, the store last; nothing is saved on the way.
void DropTheRun() {
  Scene::Reset();
  rt::Engine::Reset();
  WorldMapSceneHandler::ResetStatics();
  DataContainer<Data::Root>::Reset();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  rt::Input::Reset();
  HeartSystem::ResetStatics();
  DirectorStatics::ResetStatics();
  KXPool::Clear();
  WorldOverlayHandler::didGetFirstReward = false;
  DailySpinPopupHandler::isAlarm = true;
}

/// The profile's files as they are now; the lock stays behind.
void CopyProfile(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  // The prefix also takes in SQLite's side files such as prefs.sqlite-wal, which can hold commits
  // not yet in the main file.
  for (const fs::directory_entry& e : fs::directory_iterator(from))
    if (e.path().filename().string().starts_with("prefs.sqlite"))
      fs::copy_file(e.path(), to / e.path().filename());
}

}  // namespace

void RestartingLobbyTest::SetUp() {
  RewardLobbyTest::SetUp();
  // Added once and not again in Restart, so the hook has to outlive the engine reset in
  // DropTheRun.
  saveHook_ = rt::Engine::AddPhaseHook(rt::Phase::Saving, [] { rt::Prefs::Commit(); });
  DropTheRun();
  rt::Prefs::Close();
  profile_ = fs::temp_directory_path() / ("pebblo-days-" + std::to_string(::getpid()) + "-0");
  fs::remove_all(profile_);
  // A returned value means that opening failed; the assertion then leaves this function before
  // Boot.
  ASSERT_FALSE(rt::Prefs::Open(profile_, "Pebblo Match").has_value());
  Boot();
}

void RestartingLobbyTest::TearDown() {
  rt::Engine::RemovePhaseHook(saveHook_);
  RewardLobbyTest::TearDown();
  fs::remove_all(profile_);
}

void RestartingLobbyTest::Boot() {
  MakeLevelSet(60);
  PursewellContext::EnsureCreated();
  if (rt::Object* quests = rt::SceneLoader::Instantiate(kQuestManagerTemplate)) quests->KeepAcrossLoads();
  HeartSystem::CreateOnce();
}

void RestartingLobbyTest::Restart(Stop how) {
  if (how == Stop::Quit) {
    rt::Engine::BroadcastQuit();
    // The saving phase of this step commits what the quit handlers wrote, in time for the copy.
    Step();
  }
  const fs::path next = fs::temp_directory_path() /
                        ("pebblo-days-" + std::to_string(::getpid()) + "-" + std::to_string(++generation_));
  fs::remove_all(next);
  // Copied while the store is still open, so nothing that closing it might write gets into the new
  // profile.
  CopyProfile(profile_, next);
  DropTheRun();
  rt::Prefs::Close();
  fs::remove_all(profile_);
  profile_ = next;
  ASSERT_FALSE(rt::Prefs::Open(profile_, "Pebblo Match").has_value());
  Boot();
}

std::map<std::string, int> RestartingLobbyTest::WalletNow() {
  std::map<std::string, int> out;
  if (const auto* items = Kestrune::Wallet::inventory())
    for (const auto& item : *items) out[item->id] = item->count;
  return out;
}

std::map<std::string, int> RestartingLobbyTest::WalletStored() {
  std::map<std::string, int> out;
  const nlohmann::json stored =
      nlohmann::json::parse(rt::Prefs::Get().GetString("wallet_inventory", "[]"), nullptr, false);
  if (!stored.is_array()) return out;
  // Ids and counts alternate: ["coin", 100, "x", 2] gives coin 100 and x 2. An id without a count
  // at the end is ignored.
  for (size_t i = 0; i + 1 < stored.size(); i += 2)
    out[stored[i].get<std::string>()] = stored[i + 1].get<int>();
  return out;
}

}  // namespace days_test

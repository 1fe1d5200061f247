/*
 * Runs quest tests in the lobby on a fake clock with a zero UTC offset. SetUp looks the quest
 * manager up once and keeps the pointer, Restart replaces it, and the clock is reset after the
 * lobby has been taken down.
 */
#include "meta/quest/support/quest_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "app/director_statics.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "meta/quest/daily_quest.h"
#include "meta/quest/daily_quest_manager.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"

namespace quest_test {

namespace chr = std::chrono;

void QuestTest::SetUp() {
  LobbyTest::SetUp();
  rt::Clocks::SetUtcOffset(chr::seconds{0});
  SetNow(2027, 3, 10, 10);
  manager_ = rt::Engine::FindObject("QuestManager");
  ASSERT_NE(manager_, nullptr) << "the lobby's fixture makes the run's quest manager";
  Step();
}

void QuestTest::TearDown() {
  LobbyTest::TearDown();
  rt::Clocks::Reset();
}

void QuestTest::SetNow(int year, int month, int day, int hour, int minute, int second) {
  // A day past the month's end carries over: 2027, 2, 30 becomes 2 March.
  const chr::sys_days date{chr::year{year} / month / day};
  rt::Clocks::SetFakeNow(date + chr::hours{hour} + chr::minutes{minute} + chr::seconds{second});
}

void QuestTest::Restart() {
  rt::Object::Destroy(manager_);
  // From here to the assignment below, manager_ still points at the destroyed object, so nothing
  // may use it during this frame.
  Step();
  manager_ = rt::SceneLoader::Instantiate("Templates/QuestManager");
  manager_->KeepAcrossLoads();
  Step();
}

Data::GameDataRecord& QuestTest::Record() {
  Data::GameDataRecord* record = Economy::GameRecord();
  if (!record) throw std::runtime_error("no game record");
  return *record;
}

void QuestTest::SetLevel(int levelIndex) {
  Record().CurrentClearLevel = levelIndex;
  Economy::SaveGameRecord();
  DirectorStatics::currentPlayedLevelIndex = levelIndex;
}

DailyQuest& QuestTest::Today(int tier) {
  const auto today = DailyQuestManager::DailyQuests();
  // A negative tier turns into a huge size_t, so this check rejects it as well.
  if (static_cast<size_t>(tier) >= today.size()) throw std::runtime_error("no quest of that tier today");
  return *today[static_cast<size_t>(tier)];
}

}  // namespace quest_test

#pragma once
/// The real lobby (see lobby_fixture.h) with the run's quest manager made from its template (the
/// registry, the day's quest picker and the 36 kinds), on a fake local clock at UTC.
#include <string>

#include "meta/map/support/lobby_fixture.h"

namespace Data {
struct GameDataRecord;
}
namespace rt {
class Object;
}
class DailyQuest;

namespace quest_test {

class QuestTest : public lobby_test::LobbyTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Sets the local clock (UTC) to that moment.
  static void SetNow(int year, int month, int day, int hour, int minute = 0, int second = 0);
  /// A new run of the game: the quest manager goes with everything it holds in memory and is made
  /// again from its template; the preference store stays.
  void Restart();
  /// The quest manager's object of this run.
  rt::Object* Manager() const { return manager_; }

  static Data::GameDataRecord& Record();
  /// The player's level index, as the record and the lobby hold it.
  static void SetLevel(int levelIndex);
  /// Today's quest of a tier; fails the test when there is none.
  static DailyQuest& Today(int tier);

 private:
  rt::Object* manager_ = nullptr;
};

}  // namespace quest_test

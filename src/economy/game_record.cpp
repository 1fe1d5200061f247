/*
 * Reaches the game record through the level set loaded at the time of the call and keeps no
 * pointer of its own, so reads and saves go to the same set as long as it stays loaded.
 */
#include "economy/game_record.h"

#include <algorithm>

#include "app/director_statics.h"
#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "runtime/core/log.h"

namespace Economy {
namespace {

Data::GameData* Holder() {
  Data::Root* root = DataContainer<Data::Root>::Data();
  return root ? root->gameData.get() : nullptr;
}

}  // namespace

Data::GameDataRecord* GameRecord() {
  Data::GameData* holder = Holder();
  if (!holder) {
    rt::log::Error("The game record is missing: no level set is loaded");
    return nullptr;
  }
  return &holder->record();
}

void SaveGameRecord() {
  if (Data::GameData* holder = Holder()) {
    holder->SaveContext();
  } else {
    rt::log::Error("The game record is missing: no level set is loaded");
  }
}

bool IsPlaying() {
  Data::GameDataRecord* record = GameRecord();
  return record && record->isPlaying;
}

void SetPlaying(bool playing) {
  if (Data::GameDataRecord* record = GameRecord()) {
    record->isPlaying = playing;
    // Saved at once, so that the flag is not left only in memory while a level runs.
    SaveGameRecord();
  }
}

int LastPlayableLevel() {
  Data::Root* root = DataContainer<Data::Root>::Data();
  // With a cap of 100, a set of 80 levels gives 80 and a set of 120 gives 100.
  return root ? std::min(DirectorStatics::DEPLOY_MaxPlayLevel, root->TotalLevelCount()) : 0;
}

}  // namespace Economy

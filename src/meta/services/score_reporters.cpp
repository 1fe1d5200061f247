/*
 * Keeps the best level score in the game record and walks the star and theme marks of the
 * achievements without sending anything. A forced best is recomputed from the tree of themes,
 * episodes and levels, an unforced one is compared with the stored value. `SyncAchievement` runs
 * the star walk and then the theme walk, where `GetChangedThemeId` drops unknown ids.
 */
#include "meta/services/score_reporters.h"

#include <algorithm>
#include <cctype>

#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "runtime/store/prefs.h"

// Has to stay ascending, since `ReportProgressStarCount` stops at the first threshold above the
// total.
const std::array<int, 21> AchievementReporter::starCounts = {20,   50,   100,  150,  200,  250,  300,
                                                             400,  500,  600,  700,  800,  900,  1000,
                                                             1100, 1200, 1300, 1400, 1500, 1600, 1700};

const std::array<std::string_view, 19> AchievementReporter::themeIds = {
    "pebblebay",  "saltmeadow",  "driftwood",    "glasslagoon", "tidepool",   "ambersands",  "kelpgarden",
    "foamfalls",  "ribbonreef",  "paintedcove",  "lemonshoal",  "cloverisle", "lobsterquay", "sugarshore",
    "warmspring", "cocoacliffs", "toffeestrait", "mistharbor",  "starlitdeep"};

namespace {

constexpr const char* kStarMark = "STARCOUNT";
constexpr const char* kUnlockMark = "UNLOCK";

/// The highest level score over the levels a player reaches in order.
int ReachableBestScore() {
  Data::Root* root = DataContainer<Data::Root>::Data();
  if (!root || !root->themes) return 0;
  int best = 0;
  for (const auto& theme : *root->themes) {
    // Each `break` leaves only its own loop: a closed episode ends its theme but the next theme is
    // still looked at, and an uncleared level ends only its episode.
    if (!theme->record().IsOpened) break;
    if (!theme->episodes) continue;
    for (const auto& episode : *theme->episodes) {
      if (!episode->record().IsOpened) break;
      for (Data::Level* level : episode->levels) {
        if (!level->record().Cleared) break;
        best = std::max(best, level->record().Score);
      }
    }
  }
  return best;
}

}  // namespace

void LeaderBoardReporter::ReportBestScore(bool isForce, int score) {
  Data::GameDataRecord* record = Economy::GameRecord();
  if (!record) return;
  if (isForce) {
    record->BestScore = ReachableBestScore();
  } else {
    // An equal score saves nothing: with 500 stored, 500 returns here and 501 is stored.
    if (record->BestScore >= score) return;
    record->BestScore = score;
  }
  Economy::SaveGameRecord();
}

void AchievementReporter::ReportProgressStarCount(bool isForce) {
  Data::Root* root = DataContainer<Data::Root>::Data();
  const int stars = root ? root->TotalStarCount() : 0;
  for (int threshold : starCounts) {
    // With 120 stars the marks for 20, 50 and 100 are visited and 150 ends the walk.
    if (stars < threshold) break;
    // No achievement service takes the report; the mark is read as the report would read it.
    if (!isForce) (void)rt::Prefs::Get().GetInt(kStarMark + std::to_string(threshold), 0);
  }
}

void AchievementReporter::ReportProgressUnlockTheme(bool isForce, std::string_view themeId) {
  const std::string id = GetChangedThemeId(themeId, false);
  if (id.empty()) return;
  if (!isForce) (void)rt::Prefs::Get().GetInt(kUnlockMark + id, 0);
}

void AchievementReporter::ReportProgressUnlockThemes(bool isForce) {
  Data::Root* root = DataContainer<Data::Root>::Data();
  if (!root || !root->themes) return;
  // Starting at 1 skips the first theme and also runs no step on an empty list.
  for (size_t i = 1; i < root->themes->size(); ++i) {
    Data::Theme& theme = *(*root->themes)[i];
    // A theme without an id passes the empty text, which is not in `themeIds` and is dropped.
    if (theme.record().IsOpened) ReportProgressUnlockTheme(isForce, theme.id.value_or(""));
  }
}

void AchievementReporter::SyncAchievement(bool isForce) {
  ReportProgressStarCount(isForce);
  ReportProgressUnlockThemes(isForce);
}

std::string AchievementReporter::GetChangedThemeId(std::string_view themeId, bool isReturnToUpper) {
  if (std::find(themeIds.begin(), themeIds.end(), themeId) == themeIds.end()) return {};
  std::string id(themeId);
  // `std::toupper` is undefined for negative values other than EOF, so each character goes through
  // `unsigned char` first.
  if (isReturnToUpper)
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}

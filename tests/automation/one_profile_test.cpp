// One profile played from a first launch on through the real screens, level after level, over
// HTTP alone: the consent form, the title, the story and lessons, the lobby, the ready popup, each
// level played with the bot's swaps, and every popup that comes taken (clears, stars, chests,
// quests, offers, the daily spin, lives refilled with coins or a video when they run out). It
// fails on any error line of the game, on a game that ends, on a stall (nothing on the screen or
// in the records moves for a while of game time) and when the resident memory at a level's end
// has grown by 5% or more since the end of level 50.
//
// The game runs on the fast clock (`--headless --fast`): its frames follow one another with no wait,
// and the clocks it reads follow the frames, so a level's minute of play passes in a few seconds.
//
// ctest wins the first level and goes on to play the next one (till it is won or one attempt at it
// is over); PEBBLO_PROFILE_LEVELS asks for the levels of the set up to that one won (the release
// check plays all 906), and PEBBLO_PROFILE_DIR keeps the profile in that folder, where a run that
// stopped goes on.
//
// Levels are counted as the level set counts them. The screens show another number: the first nine
// levels are three tutorials of three stages each, shown as 1, 2, 1, 2, 3, 2, 3, 4, 3, and from the
// tenth on a level shows its number less six, so the last of the 906 reads "LEVEL 900".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/director_statics.h"
#include "economy/level_numbers.h"
#include "game_driver.h"
#include "game_player.h"
#include "game_process.h"

namespace automation_test {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

/// The short form: the first level won, and then this many attempts in all begun.
constexpr int kShortAttempts = 3;
constexpr unsigned kSeed = 906;
constexpr double kStartSeconds = 60;  // a sanitized build loads its content slowly
/// Nothing moves on the screen, in the play or in the records for this long of real time: a stall
/// (on the fast clock far more game time than that).
constexpr double kStallSeconds = 180;
/// Memory is measured from the end of this many levels won by the game's launch on (level 50 on a
/// fresh profile), once the caches have filled.
constexpr int kMemoryBaseLevel = 50;
constexpr double kMemoryGrowthLimit = 0.05;
constexpr double kMiB = 1024.0 * 1024.0;
/// Game time over real time on the fast clock, at the least (a driver that waits on it for its
/// replies keeps it far below what the game alone would run).
constexpr double kFastClockAhead = 2;

constexpr int kLastLevel = DirectorStatics::kDeployMaxPlayLevel;

/// The last level of the set to win, at most the last there is; nothing for the short form.
std::optional<int> LevelsAsked() {
  const char* asked = std::getenv("PEBBLO_PROFILE_LEVELS");
  if (!asked || !*asked) return std::nullopt;
  return std::clamp(std::atoi(asked), 1, kLastLevel);
}

/// The level of the set that shows as `shown`, the first one after level `after` (a tutorial's
/// stages share their numbers with the levels around them); 0 when none does.
int SetLevel(int shown, int after) {
  for (int level = after + 1; level <= kLastLevel; ++level)
    if (Economy::subtutoriallevel(level) == shown) return level;
  return 0;
}

/// A profile folder to play on and keep (PEBBLO_PROFILE_DIR), so that a long run stopped by a fault
/// goes on from where it was; by default a fresh one of the test's own.
std::filesystem::path KeptProfile() {
  const char* dir = std::getenv("PEBBLO_PROFILE_DIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path();
}

/// Whether the memory at a level's end is one of the figures the run reports.
bool Milestone(int level, int base, int last) { return level == base || level % 50 == 0 || level == last; }

/// The number of the level on the play screen ("LEVEL 12" reads 12, level 18 of the set); 0 when none
/// shows.
int LevelShown(const GameDriver& d) {
  DriverAnswer found =
      d.Call("FindElement",
             {{"strategy", "xpath"}, {"selector", "/UIOverlay/PlayOverlay/TopMissionUI/LevelNumber"}});
  if (found.status != "0") return 0;
  DriverAnswer text = d.Call("GetElementText", {{"elementId", found.value["ELEMENT"]}});
  const std::string shown = text.value.is_string() ? text.value.get<std::string>() : "";
  const std::size_t digits = shown.find_first_of("0123456789");
  return digits == std::string::npos ? 0 : std::atoi(shown.c_str() + digits);
}

/// What the screen shows at a stall, to follow it to its cause: the board's pieces and rectangle,
/// and what can be pressed.
std::string StallView(const GameDriver& d, const Player& player) {
  std::string view = "level " + std::to_string(LevelShown(d)) + ", frame " + std::to_string(d.Frame()) +
                     ", last swap " + player.LastSwap() + ", " + d.GridText() + ", board:\n" +
                     d.Static("GameManager", "Cells");
  if (std::optional<std::string> board = d.BoardElement()) {
    view += "board rectangle: " + d.Call("GetElementLocation", {{"elementId", *board}}).value.dump() + " " +
            d.Call("GetElementSize", {{"elementId", *board}}).value.dump() + "\n";
  }
  if (std::optional<std::vector<PageElement>> page = d.Page())
    for (const PageElement& e : *page)
      if (e.displayed && (e.clickable || e.xpath.starts_with("/UIOverlay/TutorialOverlay/")))
        view += e.xpath + (e.clickable ? " (button)\n" : "\n");
  return view;
}

TEST(OneProfile, PlaysFromTheFirstLaunchOnWithNoStallNoErrorAndSteadyMemory) {
  const std::optional<int> asked = LevelsAsked();
  const int target = asked.value_or(2);
  GameProcess game(PEBBLO_GAME_PROGRAM, {"--fast", "--seed", std::to_string(kSeed)}, KeptProfile());
  GameDriver driver(game.Port());
  ASSERT_TRUE(GameDriver::WaitFor([&] { return driver.Alive().has_value(); }, kStartSeconds))
      << game.LogTail();
  std::mt19937 random(kSeed);
  Player player(driver, random, PlayStyle{});

  const auto start = Clock::now();
  const double startedAt = driver.GameSeconds().value_or(0);
  auto seconds = [&](Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
  };
  std::size_t logOffset = 0;
  std::vector<std::string> errors;
  int cleared = 0, playing = 0, attempts = 0, attemptsBefore = 0;
  int clearedInSet = 0;  // `cleared` as the level set counts it
  std::size_t baseBytes = 0, peakBytes = 0;
  int won = 0, baseLevel = 0;         // levels won since the launch; the level of the memory's base
  std::map<int, std::size_t> memory;  // level -> resident bytes at the end of its win
  std::string lastSignature;
  auto lastChange = Clock::now();
  bool stalled = false, ended = false;
  std::string stallView;
  while (clearedInSet < target && (asked || cleared == 0 || attempts < kShortAttempts)) {
    if (!game.Running()) {
      ended = true;
      break;
    }
    for (std::string& line : game.NewLogLines(logOffset))
      if (IsErrorLine(line)) errors.push_back(line);
    if (!errors.empty()) break;
    player.Act();

    const std::string scene = driver.Static("Scene", "CurrentScene");
    const std::string popup = driver.Static("Scene", "CurrentPopup");
    const std::string state = driver.Static("GameManager", "State");
    // An attempt is a level on the play screen with no popup over it; it ends in the clear popup
    // (won), or in leaving the play screen or the fail popup.
    if (scene == "PlayScene" && popup.empty() && state == "PLAY" && playing == 0) {
      playing = LevelShown(driver);
      // A boss level shows its boss in place of its number: it is the one after the last won.
      if (playing == 0 && cleared > 0) playing = cleared + 1;
      if (playing > 0) ++attempts;
    }
    if (playing > 0 && (popup == "ClearPopup" || player.Popup() == "ClearPopup")) {
      const std::size_t bytes = game.ResidentBytes();
      if (playing > cleared) {
        cleared = playing;
        clearedInSet = SetLevel(cleared, clearedInSet);
        memory[clearedInSet] = bytes;
        ++won;
        std::printf(
            "[ profile  ] level %d won (shown as %d): %d attempts, %.0f s, %.0f s of game time, %.1f MiB\n",
            clearedInSet, cleared, attempts - attemptsBefore, seconds(start),
            driver.GameSeconds().value_or(0), static_cast<double>(bytes) / kMiB);
        std::fflush(stdout);
        attemptsBefore = attempts;
      }
      if (won >= kMemoryBaseLevel && baseBytes == 0) {
        baseBytes = bytes;
        baseLevel = clearedInSet;
      }
      if (baseBytes > 0) peakBytes = std::max(peakBytes, bytes);
      playing = 0;
    } else if (scene != "PlayScene" || popup == "FailPopup") {
      playing = 0;
    }
    // Progress is anything that moves: the screen, the play, the moves made, the score, the wins.
    const std::string signature = scene + "|" + popup + "|" + state + "|" +
                                  driver.Static("GameManager", "Moves") + "|" +
                                  driver.Static("GameManager", "Score") + "|" + std::to_string(cleared);
    if (signature != lastSignature) {
      lastSignature = signature;
      lastChange = Clock::now();
    } else if (seconds(lastChange) > kStallSeconds) {
      stalled = true;
      stallView = StallView(driver, player);
      break;
    }
  }
  const double wall = seconds(start);
  const double played = driver.GameSeconds().value_or(0) - startedAt;
  std::printf(
      "[ profile  ] up to level %d won in %d attempts, %.0f s (%.0f s of game time, %.1f times real time), "
      "%d "
      "moves, %d chests, %d spins, %d videos, %d lessons skipped\n",
      clearedInSet, attempts, wall, played, wall > 0 ? played / wall : 0.0, player.Moves(), player.Chests(),
      player.Spins(), player.Videos(), player.LessonsSkipped());
  std::string curve;
  for (const auto& [level, bytes] : memory)
    if (Milestone(level, baseLevel, clearedInSet))
      curve += " " + std::to_string(level) + ":" + std::to_string(static_cast<int>(bytes / kMiB)) + "MiB";
  std::printf("[ profile  ] resident memory at level ends:%s\n", curve.c_str());
  std::string seen;
  for (const auto& [name, count] : player.Popups()) seen += " " + name + " " + std::to_string(count);
  std::printf("[ profile  ] popups:%s\n", seen.c_str());

  EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
  EXPECT_FALSE(ended) << "the game ended by itself";
  EXPECT_FALSE(stalled) << "nothing moved for " << kStallSeconds << " s: " << lastSignature << "\n"
                        << stallView;
  if (baseBytes > 0)
    EXPECT_LT(static_cast<double>(peakBytes), static_cast<double>(baseBytes) * (1 + kMemoryGrowthLimit))
        << "resident memory grew from " << baseBytes / kMiB << " MiB at level " << baseLevel << " to "
        << peakBytes / kMiB << " MiB";
  EXPECT_GE(clearedInSet, asked.value_or(1));
  // The fast clock: the frames do not wait for real time, so game time runs well ahead of it.
  EXPECT_GT(played, kFastClockAhead * wall) << "game time " << played << " s in " << wall << " s";
  if (HasFailure()) {
    ADD_FAILURE() << "the game's output ends with:\n" << game.LogTail();
    // A kept profile keeps the whole output of the run beside it, to follow a fault to its cause.
    if (const std::filesystem::path kept = KeptProfile(); !kept.empty()) {
      std::error_code ec;
      std::filesystem::copy_file(game.LogFile(), kept.string() + ".log",
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
  }
}

}  // namespace
}  // namespace automation_test

// The real game killed with SIGKILL again and again on one profile, while a player plays it over
// HTTP: levels won and given up, coins bought in the shop, the rewards and popups that come. Most
// kills fall at a random moment; the others fall while a level is won and its stars and coins paid,
// or while a chest or the daily spin is taken. Every start must come up, and nothing earned may be
// lost: after each kill the profile's store holds what the game's store held at the last frame it
// reported (or a later one), and the next start shows that again.
//
// ctest runs a few rounds; PEBBLO_GAME_KILLS asks for another number (the release check runs 200).
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_driver.h"
#include "game_player.h"
#include "game_process.h"
#include "runtime/store/pref_store.h"

namespace automation_test {
namespace {

using nlohmann::json;

constexpr int kDefaultRounds = 4;
constexpr unsigned kSeed = 20261230;
/// The rounds come in fours. Two are killed at a random moment this long after the program was
/// started: some while it starts up, most while it is played.
constexpr double kEarliestKillSeconds = 1;
constexpr double kLatestKillSeconds = 30;
/// The second of four plays on to a level won, and the kill falls at a random moment of the win:
/// in its bonus time (before the records are saved), or while the clear popup pays its stars and
/// coins. The fourth takes a reward in the lobby, a full star box opened or the daily spin turned,
/// and the kill falls while it is taken and saved. A round whose moment does not come in time is
/// killed anyway.
constexpr int kRoundKinds = 4;
constexpr double kBonusKillWindow = 6;
constexpr double kClearKillWindow = 3;
constexpr double kRewardKillWindow = 3;
constexpr double kLatestMomentSeconds = 300;
/// The lobby's overlay, which opens the daily spin.
constexpr const char* kLobbyOverlay = "/UIOverlay/WorldOverlay:WorldOverlayHandler";
/// Stars that fill the lobby's star box: a chest round gains what is missing, as a test may.
constexpr int kStarBoxStars = 20;
/// One move in this many gives the level up through its pause popup, which loses it.
constexpr int kGiveUpEvery = 25;
constexpr const char* kWallet = "wallet_inventory";
constexpr const char* kGameRecord = "gameData";
/// The records of themes, episodes and levels: cleared, stars, best score.
constexpr const char* kRecords = "themes.";
/// The wallet items that only grow unless a player spends them: lives refill and run out by the
/// clock, so they are left out.
constexpr const char* kHeart = "heart";
constexpr const char* kUnlimitedHearts = "infinity_heart";

enum class RoundKind { Random, Win, Reward };

RoundKind KindOf(int round) {
  switch (round % kRoundKinds) {
    case 1:
      return RoundKind::Win;
    case 3:
      return RoundKind::Reward;
    default:
      return RoundKind::Random;
  }
}

int Rounds() {
  const char* asked = std::getenv("PEBBLO_GAME_KILLS");
  return asked && *asked ? std::atoi(asked) : kDefaultRounds;
}

/// PEBBLO_GAME_KILL_SEED gives runs side by side, each on a profile of its own, rounds of their own.
unsigned Seed() {
  const char* asked = std::getenv("PEBBLO_GAME_KILL_SEED");
  return asked && *asked ? static_cast<unsigned>(std::strtoul(asked, nullptr, 10)) : kSeed;
}

std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

/// Item counts of the wallet's stored text ["coin",90,"heart",5,...]; empty when unreadable.
std::map<std::string, int> Items(const std::string& wallet) {
  std::map<std::string, int> out;
  json j = json::parse(wallet, nullptr, false);
  if (!j.is_array()) return out;
  for (size_t i = 0; i + 1 < j.size(); i += 2)
    if (j[i].is_string() && j[i + 1].is_number_integer()) out[j[i].get<std::string>()] = j[i + 1].get<int>();
  return out;
}

/// One value the game reported for a key, with its place among all the reports.
struct Report {
  int index;
  std::string value;
};

/// Reports the watched keys as the game's store holds them, once between any two things done.
class StoreReporter {
 public:
  /// Reports `keys`: those whose values a player earns.
  StoreReporter(GameDriver& driver, std::vector<std::string> keys) : d_(driver), keys_(std::move(keys)) {}

  /// Reads every watched key; false when the game no longer answers.
  bool ReportStore() {
    for (const std::string& key : keys_) {
      DriverAnswer a = d_.Call("CallStatic", {{"class", "Prefs"}, {"method", "GetString"}, {"p1", key}});
      if (a.status != "0") return false;
      reports_[key].push_back({next_++, Text(a.value)});
    }
    return true;
  }
  const std::map<std::string, std::vector<Report>>& Reports() const { return reports_; }
  /// Reports made in all; each confirms that the frames before it were saved.
  int Count() const { return next_; }

 private:
  GameDriver& d_;
  std::vector<std::string> keys_;
  std::map<std::string, std::vector<Report>> reports_;
  int next_ = 0;
};

/// What a player has earned, as the profile's store holds it after a kill: the wallet (coins, lives,
/// stars, boosters), the game's record and every record of a theme, episode or level.
std::map<std::string, std::string> StoreOnDisk(const std::filesystem::path& profile, std::string& problem) {
  std::map<std::string, std::string> out;
  rt::PrefStore::OpenResult opened = rt::PrefStore::Open(profile);
  if (!opened.store) {
    problem = "the store does not open: " + opened.error->message;
    return out;
  }
  if (opened.store->WasReset())
    problem = "the store was set aside as damaged: " + opened.store->ResetMessage();
  for (const std::string& key : opened.store->KeysWithPrefix(kRecords))
    out[key] = opened.store->GetString(key);
  for (const char* key : {kWallet, kGameRecord}) out[key] = opened.store->GetString(key);
  return out;
}

/// True when `after` loses nothing that `before` had earned: the wallet's items but for those the
/// last thing done may have spent, cleared levels and their grades, the count of cleared levels.
bool EarnedKept(const std::string& key, const std::string& before, const std::string& after,
                const std::set<std::string>& maySpend) {
  if (key == kWallet) {
    std::map<std::string, int> b = Items(before), a = Items(after);
    for (const auto& [id, count] : b) {
      const bool booster = id != "coin" && id != "star" && id != kHeart && id != kUnlimitedHearts;
      const bool spent = maySpend.count(id) || (booster && maySpend.count(Player::kBoosters));
      if (id != kHeart && id != kUnlimitedHearts && !spent && a[id] < count) return false;
    }
    return true;
  }
  json b = json::parse(before, nullptr, false), a = json::parse(after, nullptr, false);
  if (!b.is_object()) return true;
  if (!a.is_object()) return false;
  for (const char* field : {"TotalClearedLevelCount", "Grade", "Score"})
    if (b.contains(field) && a.value(field, 0) < b.value(field, 0)) return false;
  return !b.value("Cleared", false) || a.value("Cleared", false);
}

/// A start on the store that a kill left keeps the wallet, but for the life that a level left
/// playing costs, and the levels' records (the game's own loses its playing mark with that life).
void ExpectStartKept(const std::map<std::string, std::string>& stored,
                     const std::map<std::string, std::string>& shown) {
  for (const auto& [key, was] : stored) {
    auto it = shown.find(key);
    const std::string& is = it == shown.end() ? std::string() : it->second;
    if (key == kWallet) {
      std::map<std::string, int> before = Items(was), after = Items(is);
      for (const auto& [id, count] : before) {
        if (id == "heart")
          EXPECT_GE(after[id], count - 1) << "lives after the start: " << is << "; stored: " << was;
        else
          EXPECT_EQ(after[id], count) << id << " after the start: " << is << "; stored: " << was;
      }
    } else if (key != kGameRecord) {
      EXPECT_EQ(is, was) << key << " after the start";
    }
  }
}

/// When the kill falls: a moment of the round, moved earlier by what the round sees.
class KillClock {
 public:
  explicit KillClock(double seconds) : at_(Since(seconds)) {}
  /// Moves the kill to `seconds` from now, unless it falls sooner already.
  void Within(double seconds) {
    const int64_t want = Since(seconds);
    int64_t now = at_.load();
    while (want < now && !at_.compare_exchange_weak(now, want)) {
    }
  }
  bool Due() const { return Clock::now().time_since_epoch().count() >= at_.load(); }

 private:
  using Clock = std::chrono::steady_clock;
  static int64_t Since(double seconds) {
    return (Clock::now() +
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)))
        .time_since_epoch()
        .count();
  }
  std::atomic<int64_t> at_;
};

TEST(KilledGame, StartsAgainEveryTimeAndLosesNothingTheStoreHeld) {
  char pattern[] = "/tmp/pebblo-killed-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path profile = std::filesystem::path(pattern) / "profile";
  std::mt19937 random(Seed());
  const int rounds = Rounds();
  std::map<std::string, std::string> disk;  // after the last kill
  int moves = 0, purchases = 0, giveUps = 0, reports = 0, unreported = 0, earlyKills = 0;
  std::map<std::string, int> moments;  // where the kills of the win and reward rounds fell
  std::set<std::string> levelsSeen;
  std::map<std::string, int> popups;
  const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int round = 0; round < rounds && !HasFatalFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int failuresBefore = result.total_part_count();
    GameProcess game(PEBBLO_GAME_PROGRAM, {"--seed", std::to_string(random())}, profile);
    GameDriver driver(game.Port());
    const RoundKind kind = KindOf(round);
    auto within = [&](double seconds) { return std::uniform_real_distribution<double>(0, seconds)(random); };
    KillClock clock(kind == RoundKind::Random ? std::uniform_real_distribution<double>(
                                                    kEarliestKillSeconds, kLatestKillSeconds)(random)
                                              : kLatestMomentSeconds);
    // A win round is killed in the bonus time or at the clear popup; a reward round opens the star
    // box or turns the spin (in turn), and is killed while that is taken.
    const bool atClear = random() % 2 == 0;
    const bool chest = (round / kRoundKinds) % 2 == 0;
    std::string moment = "missed";
    std::atomic<bool> killed{false};
    bool diedOfTheKill = false;
    std::thread killer([&] {
      while (!clock.Due()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      diedOfTheKill = game.Kill();
      killed = true;
    });
    std::vector<std::string> keys = {kWallet, kGameRecord};
    for (const auto& [key, value] : disk)
      if (key.starts_with(kRecords)) keys.push_back(key);
    StoreReporter reporter(driver, keys);
    Player player(driver, random,
                  PlayStyle{.giveUpEvery = kind == RoundKind::Random ? kGiveUpEvery : 0,
                            .wander = kind == RoundKind::Random});
    bool rewardReady = false;
    player.beforeTap = [&](const std::string& popup, const std::string& xpath) {
      if (kind != RoundKind::Reward || moment != "missed") return;
      if ((chest && xpath.ends_with("/StarBox")) ||
          (!chest && popup == "DailySpinPopup" && (xpath.ends_with("/Stop") || xpath.ends_with("/Video")))) {
        moment = chest ? "star box" : "daily spin";
        clock.Within(within(kRewardKillWindow));
      }
    };
    bool started = false, firstReport = true;
    while (!killed) {
      if (!started) {
        started = driver.Alive().has_value();
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        continue;
      }
      if (!reporter.ReportStore()) continue;
      if (firstReport && !disk.empty()) {
        std::map<std::string, std::string> shown;
        for (const auto& [key, list] : reporter.Reports()) shown[key] = list.back().value;
        ExpectStartKept(disk, shown);
      }
      firstReport = false;
      if (kind == RoundKind::Win && moment == "missed") {
        const std::string state = driver.Static("GameManager", "State");
        const std::string popup = driver.Static("Scene", "CurrentPopup");
        if (popup == "ClearPopup" || (!atClear && state == "BONUS")) {
          moment = popup == "ClearPopup" ? "clear popup" : "bonus time";
          clock.Within(within(popup == "ClearPopup" ? kClearKillWindow : kBonusKillWindow));
        }
      }
      if (kind == RoundKind::Reward && !rewardReady &&
          driver.Static("Scene", "CurrentScene") == "WorldMapScene" &&
          driver.Static("Scene", "CurrentPopup").empty()) {
        rewardReady = true;
        if (chest) {
          const int stars = std::atoi(driver.Static("Wallet", "GetItemCount", {"star"}).c_str());
          if (stars < kStarBoxStars)
            driver.Static("Wallet", "Gain", {"star", std::to_string(kStarBoxStars - stars), "test"});
        } else {
          // The lobby opens the spin itself, as its wheel's button does once it is unlocked.
          DriverAnswer overlay =
              driver.Call("FindElement", {{"strategy", "xpath"}, {"selector", kLobbyOverlay}});
          if (overlay.status == "0")
            driver.Call("ElementReflection", {{"elementId", overlay.value["ELEMENT"]},
                                              {"type", "method0"},
                                              {"name", "ShowDailySpinPopup"}});
        }
        continue;  // the gain is reported before anything is done
      }
      if (!player.Act()) continue;
    }
    killer.join();
    ASSERT_TRUE(diedOfTheKill) << "the game had stopped before the kill:\n" << game.LogTail();
    std::size_t logOffset = 0;
    for (const std::string& line : game.NewLogLines(logOffset)) EXPECT_FALSE(IsErrorLine(line)) << line;
    if (!started) ++earlyKills;
    if (kind != RoundKind::Random) ++moments[moment];
    std::printf("[ kill     ] round %d killed %s, after %d reports\n", round,
                kind == RoundKind::Random ? "at a random moment" : ("at: " + moment).c_str(),
                reporter.Count());
    std::fflush(stdout);

    std::string problem;
    std::map<std::string, std::string> now = StoreOnDisk(profile, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    // Each key holds the value of its last report that a later report confirmed saved, or of one
    // after it; a value that came after the last report must lose nothing earned.
    if (reporter.Count() == 0 && !disk.empty()) ExpectStartKept(disk, now);
    const int last = reporter.Count() - 1;
    for (const auto& [key, list] : reporter.Reports()) {
      size_t confirmed = list.size();
      for (size_t i = list.size(); i-- > 0;)
        if (list[i].index < last) {
          confirmed = i;
          break;
        }
      if (confirmed == list.size()) continue;
      bool seen = false;
      for (size_t i = confirmed; i < list.size(); ++i) seen = seen || list[i].value == now[key];
      if (!seen) {
        ++unreported;
        EXPECT_TRUE(EarnedKept(key, list[confirmed].value, now[key], player.MaySpend()))
            << key << " lost what was earned: reported " << list[confirmed].value << ", stored " << now[key];
      }
      if (key.starts_with("themes.") && !now[key].empty()) levelsSeen.insert(key);
    }
    disk = now;
    moves += player.Moves();
    purchases += player.Purchases();
    giveUps += player.GiveUps();
    for (const auto& [name, count] : player.Popups()) popups[name] += count;
    reports += reporter.Count();
    if (result.total_part_count() > failuresBefore)
      ADD_FAILURE() << "the game's output ends with:\n" << game.LogTail();
  }
  std::printf(
      "[ kill     ] %d kills (%d before its server answered), %d reports, %d moves, %d purchases, %d levels "
      "given up, %zu level records, %d keys changed after their last report\n",
      rounds, earlyKills, reports, moves, purchases, giveUps, levelsSeen.size(), unreported);
  std::string at;
  for (const auto& [name, count] : moments) at += " " + name + " " + std::to_string(count);
  std::printf("[ kill     ] kills of the win and reward rounds:%s\n", at.c_str());
  std::printf("[ kill     ] the wallet at the end: %s\n", disk[kWallet].c_str());
  std::string seen;
  for (const auto& [name, count] : popups) seen += " " + name + " " + std::to_string(count);
  std::printf("[ kill     ] popups:%s\n", seen.c_str());
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}

}  // namespace
}  // namespace automation_test

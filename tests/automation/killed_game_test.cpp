// The real game killed with SIGKILL at a random moment, again and again on one profile, while a
// player plays it over HTTP: levels won and given up, coins bought in the shop, the rewards and
// popups that come. Every start must come up, and nothing earned may be lost: after each kill the
// profile's store holds what the game's store held at the last frame it reported (or a later one),
// and the next start shows that again.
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
#include "game_process.h"
#include "runtime/store/pref_store.h"

namespace automation_test {
namespace {

using nlohmann::json;

constexpr int kDefaultRounds = 3;
constexpr unsigned kSeed = 20261230;
/// Kills come at a random moment this long after the program was started: some while it starts
/// up, most while it is played. One round in `kLongRoundEvery` (the fourth, the eighth, ...) plays
/// long enough to win a level, its lessons and all, before it is killed.
constexpr double kEarliestKillSeconds = 1;
constexpr double kLatestKillSeconds = 30;
constexpr int kLongRoundEvery = 4;
constexpr double kLatestLongKillSeconds = 240;
constexpr double kTapSeconds = 3;
constexpr double kSettleSeconds = 3;
constexpr int kBoardSide = 9;
/// One move in this many gives the level up through its pause popup, which loses it.
constexpr int kGiveUpEvery = 25;
constexpr const char* kWallet = "wallet_inventory";
constexpr const char* kGameRecord = "gameData";
/// The records of themes, episodes and levels: cleared, stars, best score.
constexpr const char* kRecords = "themes.";
/// The buttons of a popup that a player who wants to get on presses, best first.
const char* const kPopupButtons[] = {"Play",  "Next", "Claim", "Collect", "Get",  "OK",  "Ok",
                                     "Close", "Exit", "Quit",  "No",      "Done", "Skip"};

int Rounds() {
  const char* asked = std::getenv("PEBBLO_GAME_KILLS");
  return asked && *asked ? std::atoi(asked) : kDefaultRounds;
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

/// A player of the running game over HTTP, who also reports the watched keys as the game's store
/// holds them, once between any two things done.
class Player {
 public:
  /// Reports `keys`: those whose values a player earns.
  Player(GameDriver& driver, std::mt19937& random, std::vector<std::string> keys)
      : d_(driver), random_(random), keys_(std::move(keys)) {}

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

  /// Does one thing a player would do on the screen shown; false when the game did not answer.
  bool Act() {
    const std::string scene = d_.Static("Scene", "CurrentScene");
    const std::string popup = d_.Static("Scene", "CurrentPopup");
    std::optional<std::vector<PageElement>> page = d_.Page();
    if (!page) return false;
    shown_.clear();
    for (const PageElement& e : *page)
      if (e.displayed && e.clickable) shown_.insert(e.xpath);
    if (!popup.empty() && popup != lastPopup_) ++popups_[popup];
    lastPopup_ = popup;
    if (popup == "ConsentWorld") return Consent();
    if (!popup.empty()) return PressIn("/PopupWnd/" + popup + "/") || PressIn("/KXConsent/" + popup + "/");
    if (Shows("/StoryIntro/Intro/Tap")) return Tap("/StoryIntro/Intro/Tap");
    if (scene == "Title") return Tap("/GameScene/Title/Form/Start");
    if (scene == "WorldMapScene") return Lobby();
    if (scene == "PlayScene") return Play();
    return Wait();
  }

  int Moves() const { return moves_; }
  int Purchases() const { return purchases_; }
  int GiveUps() const { return giveUps_; }
  /// The popups that came, each with how often.
  const std::map<std::string, int>& Popups() const { return popups_; }

 private:
  bool Shows(const std::string& xpath) const { return shown_.count(xpath) > 0; }
  bool Tap(const std::string& xpath) {
    std::string why;
    d_.Tap(xpath, kTapSeconds, why);
    return Wait();
  }
  bool Wait() {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return d_.Alive().has_value();
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  bool Consent() {
    const std::string terms = "/KXConsent/ConsentWorld/Panel/Terms";
    DriverAnswer box = d_.Call("FindElement", {{"strategy", "xpath"}, {"selector", terms + ":UiToggle"}});
    if (box.status != "0") return Wait();
    DriverAnswer on = d_.Call("ElementReflection",
                              {{"elementId", box.value["ELEMENT"]}, {"type", "property"}, {"name", "isOn"}});
    return Tap(Text(on.value) == "true" ? "/KXConsent/ConsentWorld/Panel/Start" : terms);
  }

  /// Presses the best of the buttons shown under `prefix`.
  bool PressIn(const std::string& prefix) {
    for (const char* name : kPopupButtons)
      for (const std::string& x : shown_)
        if (x.starts_with(prefix) && x.ends_with(std::string("/") + name)) return Tap(x);
    for (const std::string& x : shown_)
      if (x.starts_with(prefix)) return Tap(x);
    return Wait();
  }

  bool Lobby() {
    const std::string shop = "/UIOverlay/WorldOverlay/ShopPage/List/Content/";
    std::vector<std::string> buys;
    for (const std::string& x : shown_)
      // Coins, and unlimited lives: a kill in a level costs its life, and the lives would run out.
      if (x.starts_with(shop) && x.ends_with("/Buy") &&
          (x.find("Coins") != std::string::npos || x.find("Heart") != std::string::npos))
        buys.push_back(x);
    const int roll = Pick(10);
    if (!buys.empty() && roll < 5) {
      ++purchases_;
      return Tap(buys[Pick(static_cast<int>(buys.size()))]);
    }
    if (roll < 4) return Tap("/UIOverlay/WorldOverlay/BottomSlideButton/BtnShop");
    if (roll < 5) return Tap("/UIOverlay/WorldOverlay/BottomSlideButton/BtnDailyQuest");
    if (!Shows("/UIOverlay/WorldOverlay/MainPage/Content/PlayButton"))
      return Tap("/UIOverlay/WorldOverlay/BottomSlideButton/BtnMain");
    return Tap("/UIOverlay/WorldOverlay/MainPage/Content/PlayButton");
  }

  bool Play() {
    if (d_.Static("GameManager", "State") != "PLAY") return Wait();
    if (std::optional<Lesson> lesson = d_.ReadLesson()) {
      if (!lesson->buttons.empty()) return Tap(lesson->buttons.front());
      if (lesson->holes.empty()) return Wait();
      measured_ = d_.MeasureBoard(kBoardSide, kBoardSide, kSettleSeconds) || measured_;
      if (std::optional<PixelSwipe> taught = d_.TaughtSwipe(lesson->holes, kSettleSeconds)) {
        ++moves_;
        d_.Swipe(Anchor(), *taught);
      }
      return Wait();
    }
    if (Pick(kGiveUpEvery) == 0) {
      for (const std::string& x : shown_)
        if (x.starts_with("/UIOverlay/PlayOverlay/") && x.ends_with("/Pause")) {
          ++giveUps_;
          return Tap(x);
        }
    }
    if (!measured_ && !(measured_ = d_.MeasureBoard(kBoardSide, kBoardSide, kSettleSeconds))) return Wait();
    std::optional<std::vector<std::string>> rows = d_.StableBoard(kSettleSeconds);
    if (!rows) return Wait();
    auto swaps = MatchingSwaps(*rows);
    if (swaps.empty()) return Wait();
    const auto& swap = swaps[Pick(static_cast<int>(std::min<size_t>(swaps.size(), 3)))];
    ++moves_;
    d_.Swipe(Anchor(), d_.CellSwipe(swap.first, swap.second));
    return Wait();
  }
  std::string Anchor() {
    if (anchor_.empty())
      if (std::optional<std::string> board = d_.BoardElement()) anchor_ = *board;
    return anchor_;
  }

  GameDriver& d_;
  std::mt19937& random_;
  std::vector<std::string> keys_;
  std::set<std::string> shown_;
  std::map<std::string, std::vector<Report>> reports_;
  int next_ = 0;
  bool measured_ = false;
  std::string anchor_;
  int moves_ = 0, purchases_ = 0, giveUps_ = 0;
  std::map<std::string, int> popups_;
  std::string lastPopup_;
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

/// True when `after` loses nothing that `before` had earned: stars, cleared levels and their
/// grades, the count of cleared levels.
bool EarnedKept(const std::string& key, const std::string& before, const std::string& after) {
  if (key == kWallet) return Items(after)["star"] >= Items(before)["star"];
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

TEST(KilledGame, StartsAgainEveryTimeAndLosesNothingTheStoreHeld) {
  char pattern[] = "/tmp/pebblo-killed-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path profile = std::filesystem::path(pattern) / "profile";
  std::mt19937 random(kSeed);
  const int rounds = Rounds();
  std::map<std::string, std::string> disk;  // after the last kill
  int moves = 0, purchases = 0, giveUps = 0, reports = 0, unreported = 0, earlyKills = 0;
  std::set<std::string> levelsSeen;
  std::map<std::string, int> popups;
  for (int round = 0; round < rounds && !HasFatalFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    GameProcess game(PEBBLO_GAME_PROGRAM, {"--seed", std::to_string(round + 1)}, profile);
    GameDriver driver(game.Port());
    const bool longRound = round % kLongRoundEvery == kLongRoundEvery - 1;
    const double killAfter = std::uniform_real_distribution<double>(
        longRound ? kLatestKillSeconds : kEarliestKillSeconds,
        longRound ? kLatestLongKillSeconds : kLatestKillSeconds)(random);
    std::atomic<bool> killed{false};
    bool diedOfTheKill = false;
    std::thread killer([&] {
      std::this_thread::sleep_for(std::chrono::duration<double>(killAfter));
      diedOfTheKill = game.Kill();
      killed = true;
    });
    std::vector<std::string> keys = {kWallet, kGameRecord};
    for (const auto& [key, value] : disk)
      if (key.starts_with(kRecords)) keys.push_back(key);
    Player player(driver, random, keys);
    bool started = false, firstReport = true;
    while (!killed) {
      if (!started) {
        started = driver.Alive().has_value();
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        continue;
      }
      if (!player.ReportStore()) continue;
      if (firstReport && !disk.empty()) {
        std::map<std::string, std::string> shown;
        for (const auto& [key, list] : player.Reports()) shown[key] = list.back().value;
        ExpectStartKept(disk, shown);
      }
      firstReport = false;
      if (!player.Act()) continue;
    }
    killer.join();
    ASSERT_TRUE(diedOfTheKill) << "the game had stopped before the kill:\n" << game.LogTail();
    if (!started) ++earlyKills;

    std::string problem;
    std::map<std::string, std::string> now = StoreOnDisk(profile, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    // Each key holds the value of its last report that a later report confirmed saved, or of one
    // after it; a value that came after the last report must lose nothing earned.
    if (player.Count() == 0 && !disk.empty()) ExpectStartKept(disk, now);
    const int last = player.Count() - 1;
    for (const auto& [key, list] : player.Reports()) {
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
        EXPECT_TRUE(EarnedKept(key, list[confirmed].value, now[key]))
            << key << " lost what was earned: reported " << list[confirmed].value << ", stored " << now[key];
      }
      if (key.starts_with("themes.") && !now[key].empty()) levelsSeen.insert(key);
    }
    disk = now;
    moves += player.Moves();
    purchases += player.Purchases();
    giveUps += player.GiveUps();
    for (const auto& [name, count] : player.Popups()) popups[name] += count;
    reports += player.Count();
    if (HasFailure()) ADD_FAILURE() << "the game's output ends with:\n" << game.LogTail();
  }
  std::printf(
      "[ kill     ] %d kills (%d before its server answered), %d reports, %d moves, %d purchases, %d levels "
      "given up, %zu level records, %d keys changed after their last report\n",
      rounds, earlyKills, reports, moves, purchases, giveUps, levelsSeen.size(), unreported);
  std::printf("[ kill     ] the wallet at the end: %s\n", disk[kWallet].c_str());
  std::string seen;
  for (const auto& [name, count] : popups) seen += " " + name + " " + std::to_string(count);
  std::printf("[ kill     ] popups:%s\n", seen.c_str());
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}

}  // namespace
}  // namespace automation_test

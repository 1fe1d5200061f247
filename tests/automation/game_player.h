#pragma once
/// A player of the running game over HTTP, one thing at a time, as the screen shown asks: the
/// consent form answered, the title's start, the lobby's play button, every popup's best button,
/// an open lesson followed as its spotlight and hand show it, and otherwise one swap that lines up
/// a match. On the way it takes what a player takes: a full star box opened, the daily spin turned.
/// A wandering player also visits the shop and the quests, buys coins and lives there and now and
/// then gives a level up.
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game_driver.h"

namespace automation_test {

struct PlayStyle {
  /// One move in this many gives the level up through its pause popup; 0 never does.
  int giveUpEvery = 0;
  /// Visits the shop and the quests in the lobby, and buys coins and lives there.
  bool wander = false;
};

class Player {
 public:
  Player(GameDriver& driver, std::mt19937& random, PlayStyle style);

  /// Does one thing a player would do on the screen shown; false when the game did not answer.
  bool Act();

  /// Called before each tap with the popup on top ("" for none) and the path tapped: a tap that
  /// takes a reward is a moment a test may want to act at.
  std::function<void(const std::string& popup, const std::string& xpath)> beforeTap;

  /// The wallet items that the last thing done may have spent (coins for lives, a continue or a
  /// booster; a life and boosters for a level, as `kBoosters`; stars for a chest). Everything
  /// else it can only have added to.
  const std::set<std::string>& MaySpend() const { return spends_; }
  /// In `MaySpend`: every item but coins, stars and lives.
  static constexpr const char* kBoosters = "boosters";

  int Moves() const { return moves_; }
  int Purchases() const { return purchases_; }
  int GiveUps() const { return giveUps_; }
  /// The rewards taken by the player's own choice: star boxes opened, daily spins turned.
  int Chests() const { return chests_; }
  int Spins() const { return spins_; }
  /// Rewarded videos watched to their end.
  int Videos() const { return videos_; }
  /// Lessons skipped because no way through their phase was found.
  int LessonsSkipped() const { return lessonsSkipped_; }
  /// The popups that came, each with how often.
  const std::map<std::string, int>& Popups() const { return popups_; }
  /// The last swap made on the board, as "(column,row)-(column,row)" from the top; "" for none.
  std::string LastSwap() const;
  /// The popup on top when the last thing was done; "" for none.
  const std::string& Popup() const { return lastPopup_; }

 private:
  bool Shows(const std::string& xpath) const { return shown_.count(xpath) > 0; }
  /// The first path shown that ends with `suffix`; "" for none.
  std::string ShownEnding(const std::string& suffix) const;
  bool Tap(const std::string& xpath);
  bool Wait();
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  bool AdCard();
  bool Consent();
  bool PressIn(const std::string& prefix);
  bool Lobby();
  bool Play();
  bool Lesson(const automation_test::Lesson& lesson);
  std::string Anchor();
  void ForgetBoard();

  GameDriver& d_;
  std::mt19937& random_;
  PlayStyle style_;
  std::set<std::string> shown_;      // displayed and clickable
  std::set<std::string> displayed_;  // displayed
  std::vector<PageElement> page_;
  std::set<std::string> spends_;
  bool measured_ = false;
  using Swap = std::pair<std::pair<int, int>, std::pair<int, int>>;
  std::optional<Swap> lastSwap_;
  std::string refusedOn_;  // the board the refused swaps were tried on
  std::set<Swap> refused_;
  std::string anchor_;
  int moves_ = 0, purchases_ = 0, giveUps_ = 0, chests_ = 0, spins_ = 0, videos_ = 0, lessonsSkipped_ = 0;
  /// The tries made at the lesson phase on screen, and what it showed.
  int lessonTries_ = 0;
  std::string lessonSeen_;
  std::map<std::string, int> popups_;
  std::string lastPopup_;
};

}  // namespace automation_test

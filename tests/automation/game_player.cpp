#include "game_player.h"

#include <algorithm>

namespace automation_test {

using nlohmann::json;

namespace {

constexpr double kTapSeconds = 3;
constexpr double kSettleSeconds = 3;
constexpr int kBoardSide = 9;
/// Game time given to what a thing done sets going before the next is chosen.
constexpr double kBetweenActs = 0.2;
/// Stars that fill the lobby's star box.
constexpr int kStarBoxStars = 20;
/// Tries at one lesson phase before it is skipped.
constexpr int kLessonTries = 12;
/// Among the matching swaps, a wandering player takes one of the best this many.
constexpr std::size_t kBestSwaps = 3;
/// The buttons of a popup that a player who wants to get on presses, best first: on, claimed,
/// a lost level continued with a rewarded video (the first continue of an attempt has one), lives
/// refilled with coins or a video, and only then closed (a level is given up rather than
/// continued with coins).
const char* const kPopupButtons[] = {"Play", "Next", "Replay", "Claim", "Collect", "Stop",  "Open",
                                     "Get",  "OK",   "Ok",     "Ad",    "Refill",  "Video", "Close",
                                     "Exit", "Quit", "No",     "Done",  "Skip"};
/// A rewarded video's card: closed once its countdown says the reward is earned.
constexpr const char* kAdCardClose = "/AdCard/Body/Close";
constexpr const char* kAdCardCountdown = "/AdCard/Body/Countdown";
constexpr const char* kRewardEarned = "Reward earned";
/// The popups whose buttons may spend coins, and what the rest may spend.
const char* const kCoinPopups[] = {"ContinuePopup",     "HeartRefillPopup",   "BuyPopup",
                                   "StorePopup",        "StarterPackPopup",   "StarterPackBPopup",
                                   "SpecialOfferPopup", "CoinsSalePackPopup", "SpecialBundlePopup"};
std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

/// Whether a cell (column, row from the top) of the board's text holds a piece.
bool IsPieceCell(const std::vector<std::string>& rows, std::pair<int, int> cell) {
  const char c = rows[static_cast<std::size_t>(cell.second)][static_cast<std::size_t>(cell.first)];
  return c >= '0' && c <= '8';
}

}  // namespace

Player::Player(GameDriver& driver, std::mt19937& random, PlayStyle style)
    : d_(driver), random_(random), style_(style) {}

bool Player::Act() {
  spends_.clear();
  const std::string scene = d_.Static("Scene", "CurrentScene");
  const std::string popup = d_.Static("Scene", "CurrentPopup");
  std::optional<std::vector<PageElement>> page = d_.Page();
  if (!page) return false;
  shown_.clear();
  displayed_.clear();
  page_ = *page;
  for (const PageElement& e : *page) {
    if (e.displayed && e.clickable) shown_.insert(e.xpath);
    if (e.displayed) displayed_.insert(e.xpath);
  }
  if (!popup.empty() && popup != lastPopup_) ++popups_[popup];
  lastPopup_ = popup;
  // The board is learnt again for each level: a replay or the next level may make a new one.
  if (!popup.empty() || scene != "PlayScene") ForgetBoard();
  if (displayed_.count(kAdCardClose)) return AdCard();
  if (popup == "ConsentWorld") return Consent();
  if (!popup.empty()) {
    if (std::find(std::begin(kCoinPopups), std::end(kCoinPopups), popup) != std::end(kCoinPopups))
      spends_.insert("coin");
    if (popup == "LevelReadyPopup" || popup == "PausePopup" || popup == "FailPopup" ||
        popup == "ContinuePopup") {
      spends_.insert("heart");
      spends_.insert(Player::kBoosters);
    }
    return PressIn("/PopupWnd/" + popup + "/") || PressIn("/KXConsent/" + popup + "/");
  }
  if (Shows("/StoryIntro/Intro/Tap")) return Tap("/StoryIntro/Intro/Tap");
  if (scene == "Title") return Tap("/GameScene/Title/Form/Start");
  if (scene == "WorldMapScene") return Lobby();
  if (scene == "PlayScene") return Play();
  return Wait();
}

std::string Player::ShownEnding(const std::string& suffix) const {
  for (const std::string& x : shown_)
    if (x.ends_with(suffix)) return x;
  return "";
}

bool Player::Tap(const std::string& xpath) {
  if (beforeTap) beforeTap(lastPopup_, xpath);
  std::string why;
  d_.Tap(xpath, kTapSeconds, why);
  return Wait();
}

bool Player::Wait() { return d_.WaitGame(kBetweenActs); }

bool Player::Consent() {
  const std::string terms = "/KXConsent/ConsentWorld/Panel/Terms";
  DriverAnswer box = d_.Call("FindElement", {{"strategy", "xpath"}, {"selector", terms + ":UiToggle"}});
  if (box.status != "0") return Wait();
  DriverAnswer on = d_.Call("ElementReflection",
                            {{"elementId", box.value["ELEMENT"]}, {"type", "property"}, {"name", "isOn"}});
  return Tap(Text(on.value) == "true" ? "/KXConsent/ConsentWorld/Panel/Start" : terms);
}

bool Player::AdCard() {
  DriverAnswer found = d_.Call("FindElement", {{"strategy", "xpath"}, {"selector", kAdCardCountdown}});
  if (found.status != "0") return Wait();
  DriverAnswer text = d_.Call("GetElementText", {{"elementId", found.value["ELEMENT"]}});
  if (!Text(text.value).starts_with(kRewardEarned)) return Wait();
  ++videos_;
  return Tap(kAdCardClose);
}

/// Presses the best of the buttons shown under `prefix`. A close that is a plain clickable item
/// shows in the page source as no button, so the buttons named are looked for among all shown.
bool Player::PressIn(const std::string& prefix) {
  for (const char* name : kPopupButtons)
    for (const std::string& x : displayed_)
      if (x.starts_with(prefix) && x.ends_with(std::string("/") + name)) return Tap(x);
  for (const std::string& x : shown_)
    if (x.starts_with(prefix)) return Tap(x);
  return Wait();
}

bool Player::Lobby() {
  // The rewards a player takes on the way: a full star box, the day's free spin.
  const std::string starBox = ShownEnding("/StarBox");
  if (!starBox.empty() && std::stoi("0" + d_.Static("Wallet", "GetItemCount", {"star"})) >= kStarBoxStars) {
    ++chests_;
    spends_.insert("star");
    return Tap(starBox);
  }
  if (Shows("/UIOverlay/WorldOverlay/DailySpin/Spin")) {
    ++spins_;
    return Tap("/UIOverlay/WorldOverlay/DailySpin/Spin");
  }
  if (style_.wander) {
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
      spends_.insert("coin");
      return Tap(buys[Pick(static_cast<int>(buys.size()))]);
    }
    if (roll < 4) return Tap("/UIOverlay/WorldOverlay/BottomSlideButton/BtnShop");
    if (roll < 5) return Tap("/UIOverlay/WorldOverlay/BottomSlideButton/BtnDailyQuest");
  }
  if (!Shows("/UIOverlay/WorldOverlay/MainPage/Content/PlayButton"))
    return Tap("/UIOverlay/WorldOverlay/BottomSlideButton/BtnMain");
  return Tap("/UIOverlay/WorldOverlay/MainPage/Content/PlayButton");
}

bool Player::Play() {
  if (d_.Static("GameManager", "State") != "PLAY") return Wait();
  if (std::optional<automation_test::Lesson> lesson = d_.ReadLesson()) return Lesson(*lesson);
  lessonTries_ = 0;
  if (style_.giveUpEvery > 0 && Pick(style_.giveUpEvery) == 0) {
    const std::string pause = ShownEnding("/Pause");
    if (pause.starts_with("/UIOverlay/PlayOverlay/")) {
      ++giveUps_;
      return Tap(pause);
    }
  }
  // Something of the board's may stay far from it (an effect left over): the grid measured before
  // serves then, and the board counts as still when its pieces are.
  if (!measured_ && !(measured_ = d_.MeasureBoard(kBoardSide, kBoardSide, kSettleSeconds) || d_.HasGrid()))
    return Wait();
  std::optional<std::vector<std::string>> rows = d_.StableBoard(kSettleSeconds);
  if (!rows) return Wait();
  // Worth more: the cells whose under layer still shows, and those beside a cell without a piece
  // (a blocker's, which a match beside it hits).
  std::set<std::pair<int, int>> wanted = d_.ShadedCells();
  for (int y = 0; y < kBoardSide; ++y)
    for (int x = 0; x < kBoardSide; ++x)
      if ((*rows)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.')
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
          wanted.insert({x + dx, y + dy});
  auto swaps = MatchingSwaps(*rows, wanted);
  // A board that has not changed since the last swipe refused it (a piece that lines up by colour
  // may still not match): that swap is not tried again on it.
  std::string board;
  for (const std::string& r : *rows) board += r;
  if (board != refusedOn_) {
    refusedOn_ = board;
    refused_.clear();
  } else if (lastSwap_) {
    refused_.insert(*lastSwap_);
  }
  std::erase_if(swaps, [&](const auto& s) { return refused_.count(s) > 0; });
  if (swaps.empty()) {
    // Every swap that lines up colours was refused (a piece that matches nothing by its colour, a
    // collectable or a gift, reads as one): a stuck player tries each pair of neighbours, which
    // finds a special's swap as well; once all were refused, the round starts again.
    for (int y = 0; y < kBoardSide; ++y)
      for (int x = 0; x < kBoardSide; ++x)
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
          const Swap s{{x, y}, {x + dx, y + dy}};
          if (x + dx < kBoardSide && y + dy < kBoardSide && IsPieceCell(*rows, s.first) &&
              IsPieceCell(*rows, s.second) && !refused_.count(s))
            swaps.push_back(s);
        }
    if (swaps.empty()) {
      refused_.clear();
      return Wait();
    }
    swaps = {swaps[static_cast<std::size_t>(Pick(static_cast<int>(swaps.size())))]};
  }
  // A wandering player takes one of the best few; one who wants to get on, the best.
  const auto& swap =
      style_.wander ? swaps[Pick(static_cast<int>(std::min(swaps.size(), kBestSwaps)))] : swaps.front();
  ++moves_;
  lastSwap_ = swap;
  d_.Swipe(Anchor(), d_.CellSwipe(swap.first, swap.second));
  return Wait();
}

/// A lesson's phase ends on its button, on a press of the button or the cell it spotlights, or on
/// a swap: the one its hand mimes, or, with no hand, one of a spotlighted cell that lines up a
/// match. A phase that none of these gets through is skipped, as a stuck player would.
bool Player::Lesson(const automation_test::Lesson& lesson) {
  if (!lesson.buttons.empty()) return Tap(lesson.buttons.front());
  if (lesson.holes.empty()) return Wait();
  std::string seen;
  for (const PixelRect& h : lesson.holes)
    seen += std::to_string(h.x) + "," + std::to_string(h.y) + "," + std::to_string(h.width) + ";";
  lessonTries_ = seen == lessonSeen_ ? lessonTries_ + 1 : 0;
  lessonSeen_ = seen;
  if (lessonTries_ >= kLessonTries && !lesson.skip.empty()) {
    ++lessonsSkipped_;
    lessonTries_ = 0;
    return Tap(lesson.skip);
  }
  measured_ = d_.MeasureBoard(kBoardSide, kBoardSide, kSettleSeconds) || measured_;
  if (!measured_) return Wait();
  // A hole over one of the play screen's buttons (a booster's): it wants that button pressed.
  for (const PixelRect& hole : lesson.holes)
    for (const PageElement& e : page_)
      if (e.displayed && e.clickable && !e.xpath.starts_with("/UIOverlay/TutorialOverlay/") &&
          d_.CellAround(hole).Contains(e.bounds.MidX(), e.bounds.MidY()))
        return Tap(e.xpath);
  // One cell spotlighted: it wants a press there (a booster used on it, a piece pointed at).
  if (lesson.holes.size() == 1) {
    if (beforeTap) beforeTap(lastPopup_, "lesson cell");
    ++moves_;
    d_.TapAt(Anchor(), lesson.holes.front().MidX(), lesson.holes.front().MidY());
    return Wait();
  }
  if (std::optional<PixelSwipe> taught = d_.TaughtSwipe(lesson.holes, kSettleSeconds)) {
    ++moves_;
    d_.Swipe(Anchor(), *taught);
    return Wait();
  }
  // No hand: a swap of spotlighted cells that lines up a match, the best first; else any swap of
  // two spotlighted neighbours, a different one each try.
  auto inHole = [&](std::pair<int, int> cell) {
    auto [x, y] = d_.CellMiddle(cell);
    return std::any_of(lesson.holes.begin(), lesson.holes.end(),
                       [&](const PixelRect& h) { return d_.CellAround(h).Contains(x, y); });
  };
  std::vector<Swap> tries;
  if (std::optional<std::vector<std::string>> rows = d_.StableBoard(kSettleSeconds))
    for (const Swap& s : MatchingSwaps(*rows))
      if (inHole(s.first) && inHole(s.second)) tries.push_back(s);
  for (int y = 0; y < kBoardSide; ++y)
    for (int x = 0; x < kBoardSide; ++x)
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}})
        if (x + dx < kBoardSide && y + dy < kBoardSide && inHole({x, y}) && inHole({x + dx, y + dy}))
          tries.push_back({{x, y}, {x + dx, y + dy}});
  if (tries.empty()) return Wait();
  const Swap& swap = tries[static_cast<std::size_t>(lessonTries_) % tries.size()];
  ++moves_;
  d_.Swipe(Anchor(), d_.CellSwipe(swap.first, swap.second));
  return Wait();
}

std::string Player::LastSwap() const {
  if (!lastSwap_) return "";
  auto cell = [](std::pair<int, int> c) {
    return "(" + std::to_string(c.first) + "," + std::to_string(c.second) + ")";
  };
  return cell(lastSwap_->first) + "-" + cell(lastSwap_->second);
}

std::string Player::Anchor() {
  if (anchor_.empty())
    if (std::optional<std::string> board = d_.BoardElement()) anchor_ = *board;
  return anchor_;
}

void Player::ForgetBoard() {
  measured_ = false;
  anchor_.clear();
  lastSwap_.reset();
  d_.ForgetBoard();
}

}  // namespace automation_test

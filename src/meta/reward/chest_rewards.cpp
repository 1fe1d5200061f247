/*
 * Draws chest prizes by weight without repeating a table item within one opening, and turns prizes
 * into sprite names and time labels. Fill takes a coin row first and then item rows, handing the
 * list built so far to each draw so that rows already used drop out of the weights. Level locks
 * are applied after a draw, so a locked item keeps its share of the odds and its result is
 * swapped.
 */
#include "meta/reward/chest_rewards.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/services/random.h"

namespace Reward {
namespace {

constexpr const char* kHeart = "heart";
constexpr int kFirstBoxCoins = 10;
constexpr int kFirstBoxMinutes = 30;

// Compares names only, not counts: once 30 minutes of "infinity_heart" are taken, the 60 and 120
// rows are out as well.
bool Taken(const std::vector<Item>& taken, const std::string& id) {
  return std::any_of(taken.begin(), taken.end(), [&](const Item& i) { return i.itemName == id; });
}

// The item table sums to 100 with nothing taken; with an "infinity_heart" among the prizes its
// three rows (65) fall away and 35 remains.
int FreeWeight(const std::vector<ChestRate>& table, const std::vector<Item>& taken) {
  int sum = 0;
  for (const ChestRate& row : table)
    if (!Taken(taken, row.item.itemName)) sum += row.rate;
  return sum;
}

std::optional<Item> Draw(const std::vector<ChestRate>& table, const std::vector<Item>& taken) {
  const int sum = FreeWeight(table, taken);
  if (sum <= 0) return std::nullopt;
  // The bound is sum + 1 so that r covers 1 to sum, the range Pick accepts.
  return ChestRewards::Pick(table, taken, rt::Random::Rules().Range(1, sum + 1));
}

}  // namespace

const std::vector<ChestRate>& ChestRewards::Coinchests() {
  static const std::vector<ChestRate> table = {
      {{"coin", 5}, 25}, {{"coin", 8}, 25}, {{"coin", 10}, 25}, {{"coin", 12}, 25}};
  return table;
}

const std::vector<ChestRate>& ChestRewards::chests() {
  static const std::vector<ChestRate> table = {
      {{"infinity_heart", 30}, 50}, {{"infinity_heart", 60}, 10}, {{"infinity_heart", 120}, 5},
      {{"extra_move", 1}, 5},       {{"bomb_lollipop", 1}, 6},    {{"rainbow", 1}, 6},
      {{"hammer", 1}, 6},           {{"honey_brush", 1}, 6},      {{"change_lollipop", 1}, 6}};
  return table;
}

std::optional<Item> ChestRewards::Pick(const std::vector<ChestRate>& table, const std::vector<Item>& taken,
                                       int r) {
  if (r < 1 || r > FreeWeight(table, taken)) return std::nullopt;
  int total = 0;
  for (const ChestRate& row : table) {
    if (Taken(taken, row.item.itemName)) continue;
    total += row.rate;
    // In the coin table r = 50 stops at the second row (25 + 25 = 50, 8 coins), while r = 51 goes
    // on to the third (10 coins).
    if (total >= r) return row.item;
  }
  return std::nullopt;
}

Item ChestRewards::GetRandomCoin(const std::vector<Item>& taken) {
  // All coin rows share one name, so a coin already taken empties the table and the first row, 5
  // coins, is returned.
  return Draw(Coinchests(), taken).value_or(Coinchests().front().item);
}

Item ChestRewards::GetRandomItem(const std::vector<Item>& taken) {
  return Draw(chests(), taken).value_or(Item{kHeart, 1});
}

bool ChestRewards::CanEarnInCurLevel(int curLevel, std::string_view rewardId) {
  static constexpr std::array<std::pair<std::string_view, int>, 6> kLocks = {{{"extra_move", 11},
                                                                              {"hammer", 13},
                                                                              {"honey_brush", 17},
                                                                              {"change_lollipop", 21},
                                                                              {"bomb_lollipop", 25},
                                                                              {"rainbow", 30}}};
  for (const auto& [id, level] : kLocks)
    if (id == rewardId) return curLevel > level;
  return true;
}

std::vector<Item> ChestRewards::Fill(int slots, int curLevel) {
  std::vector<Item> items;
  if (slots <= 0) return items;
  items.push_back(GetRandomCoin(items));
  for (int i = 1; i < slots; ++i) {
    Item drawn = GetRandomItem(items);
    // The list receives "heart", not the locked name, so that row stays free and may be drawn and
    // swapped again; one chest can hold several hearts.
    if (!CanEarnInCurLevel(curLevel, drawn.itemName)) drawn = {kHeart, 1};
    items.push_back(std::move(drawn));
  }
  return items;
}

std::vector<Item> ChestRewards::FirstStarBox() {
  return {{"coin", kFirstBoxCoins}, {"infinity_heart", kFirstBoxMinutes}};
}

std::string ChestRewards::itemSpriteName(std::string_view itemName) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kSprites = {{
      {"coin", "store_coin1"},
      {"infinity_heart", "store_hart2"},
      {"heart", "store_hart"},
      {"extra_move", "icon_ready_move"},
      {"bomb_lollipop", "icon_ready_dia"},
      {"rainbow", "item_magic"},
      {"hammer", "item_hammer"},
      {"honey_brush", "item_cross"},
      {"change_lollipop", "item_transform"},
  }};
  for (const auto& [id, sprite] : kSprites)
    if (id == itemName) return std::string(sprite);
  return {};
}

std::string ChestRewards::TimeText(int minutes) {
  auto part = [](int v) { return v == 0 ? std::string("00") : std::to_string(v); };
  return part(minutes / 60) + ":" + part(minutes % 60);
}

}  // namespace Reward

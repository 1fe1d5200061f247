/*
 * Draws and resolves a daily quest's reward: one stored index selects both the element of the '%'
 * list and the count paid, so element 0 has to be the coins.
 */
#include "meta/quest/daily_quest.h"

#include <sstream>
#include <string>

#include "runtime/core/describe.h"
#include "runtime/services/random.h"

RT_DESCRIBE(DailyQuest, Kestrune::Quest::Quest) {}

namespace {
constexpr int kItemCount = 1;
constexpr int kCoinCount = 5;
constexpr int kHardCoinCount = 8;
constexpr int kHardTier = 2;
/// Out of ten draws, how many pay coins.
constexpr int kCoinChances = 3;
}  // namespace

int DailyQuest::GetCurRewardCount() const {
  if (curRewardIndex_ != 0) return kItemCount;
  return GroupIndex() < kHardTier ? kCoinCount : kHardCoinCount;
}

std::string DailyQuest::GetCurRewardItemName() const {
  std::istringstream list(RewardItemName());
  std::string item;
  // With "coin%rainbow%extra_move" and index 1, the pass at i = 0 reads coin and the next returns
  // rainbow.
  for (int i = 0; std::getline(list, item, '%'); ++i)
    if (i == curRewardIndex_) return item;
  return {};
}

void DailyQuest::UpdateRandomCurRewardIndex() {
  rt::Random& draw = rt::Random::Rules();
  if (draw.Range(0, 10) < kCoinChances) {
    curRewardIndex_ = 0;
    return;
  }
  // 7, 8 or 9, read backwards: items 3, 2 and 1.
  curRewardIndex_ = 10 - draw.Range(7, 10);
}

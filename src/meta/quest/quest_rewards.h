#pragma once
/// What the quest rows and the quest chest share about their rewards: the picture of each item,
/// and from which level index an item can be earned at all.
#include <string>
#include <string_view>

namespace QuestRewards {

/// The picture of a reward item; "store_coin2" for coins and any id it does not know.
std::string GetSpriteNameByItemId(std::string_view itemId);
/// Whether `itemId` can be earned at level index `curLevel`: boosters only above the level that
/// teaches them, coins and lives always.
bool CanEarnInCurLevel(int curLevel, std::string_view itemId);

}  // namespace QuestRewards

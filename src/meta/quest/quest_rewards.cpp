#include "meta/quest/quest_rewards.h"

#include <array>
#include <utility>

#include "runtime/assets/content_names.h"

namespace QuestRewards {
namespace {

constexpr const char* kCoinSprite = "store_coin2";

constexpr std::array<std::pair<std::string_view, const char*>, 9> kSprites{{
    {"coin", kCoinSprite},
    {"heart", "store_hart"},
    {"infinity_heart", "store_hart2"},
    {"extra_move", "icon_ready_move"},
    {"bomb_lollipop", "icon_ready_dia"},
    {"rainbow", "item_magic"},
    {"hammer", "item_hammer"},
    {"honey_brush", "item_cross"},
    {"change_lollipop", "item_transform"},
}};

/// An item can be earned only above these level indexes.
constexpr std::array<std::pair<std::string_view, int>, 6> kEarnableAbove{{
    {"extra_move", 11},
    {"hammer", 13},
    {"honey_brush", 17},
    {"change_lollipop", 21},
    {"bomb_lollipop", 25},
    {"rainbow", 30},
}};

RT_CONTENT_NAMES(Sprite, "QuestRewards.GetSpriteNameByItemId",
                 {"store_coin2", "store_hart", "store_hart2", "icon_ready_move", "icon_ready_dia",
                  "item_magic", "item_hammer", "item_cross", "item_transform"});

}  // namespace

std::string GetSpriteNameByItemId(std::string_view itemId) {
  for (const auto& [id, sprite] : kSprites)
    if (id == itemId) return sprite;
  return kCoinSprite;
}

bool CanEarnInCurLevel(int curLevel, std::string_view itemId) {
  for (const auto& [id, above] : kEarnableAbove)
    if (id == itemId) return curLevel > above;
  return true;
}

}  // namespace QuestRewards

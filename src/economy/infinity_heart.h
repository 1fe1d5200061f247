#pragma once
/// Unlimited-lives minutes reach the lives through the wallet: any reward or shop item may grant
/// the item "infinity_heart", and the app's entry object turns each positive gain of it into that
/// many minutes of unlimited lives and spends the same count again at once, inside the gain, so
/// that the wallet never keeps the item.
///
/// `OnChangeItem` is that turn; the entry object calls it from its wallet listener while it is
/// enabled (`Kestrune::Wallet::itemChangedCallback`).
namespace Kestrune {
struct InventoryItem;
}

namespace Economy {

inline constexpr const char* kInfinityHeartItem = "infinity_heart";

/// For "infinity_heart" with a count above 0: `HeartSystem::AddInfinityHeart(count)`, then
/// `Wallet::Use("infinity_heart", count)`. Any other item or count: nothing.
void OnChangeItem(const Kestrune::InventoryItem& item, int count);

}  // namespace Economy

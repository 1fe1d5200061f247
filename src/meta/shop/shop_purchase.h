#pragma once
/// What the shop screens and the offer popups share: the price text of a shop item, and buying one.
///
/// The game has no billing: a cash item is granted at once. Every grant goes through the shop item
/// itself (`Kestrune::Wallet::Gain(shopItem)`), so that a package that makes its item endless does
/// so, and the wallet is saved after the gain.
#include <string>
#include <string_view>

namespace Kestrune {
struct ShopItem;
}
namespace rt {
class UiItem;
}

namespace Shop {

/// The reason every shop purchase names.
inline constexpr const char* kPurchase = "iap";

/// The shop item of that id in the live store context; null when there is no context or no item.
const Kestrune::ShopItem* FindShopItem(std::string_view id);
/// The text a price label shows: the item's price text with every "₩" removed, or "$ " + the
/// item's price when it has no price text.
std::string PriceText(const Kestrune::ShopItem& item);
/// Grants every reward package of `item` as a purchase and saves the wallet.
void Grant(const Kestrune::ShopItem& item);

/// A buy control of the shop page or the coin store was tapped: the `StoreItem` on the control's
/// parent names the shop item, which is granted. Without a control, without a store context
/// (`noContextLog` is logged), without a `StoreItem` or for an id the catalogue lacks, nothing is
/// granted and false is answered; the assertions say which.
bool BuyControl(rt::UiItem* control, std::string_view noContextLog);
/// When the banner space is shown, hides it and stops the ad controller for the rest of the run.
void StopAdsAfterPurchase();

}  // namespace Shop

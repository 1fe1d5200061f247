#pragma once
/// The price labels of the shop page and the coin store, and the national price tables.
///
/// The screens show the shop items' price texts (`Shop::PriceText`). The tables hold the texts per
/// device country; only the local price operation uses them, and nothing calls it yet.
#include <array>
#include <string_view>
#include <vector>

#include "runtime/core/ref.h"

namespace rt {
class Label;
}

namespace Shop {

inline constexpr std::array<const char*, 4> BundlesBuyTitle = {"pebblosbundle", "lumorasbundle",
                                                               "captainsbundle", "sailorsbundle"};
inline constexpr std::array<const char*, 2> LiveBuyTitle = {"heart24hfree", "heart72hfree"};
inline constexpr std::array<const char*, 7> CoinBuyTitle = {"40coins",   "130coins",  "240coins", "510coins",
                                                            "1100coins", "2900coins", "6200coins"};
inline constexpr const char* kAdFreeId = "adsfree";

/// One country's row: bundles, lives, coins and the ad-free price.
struct NationalPrices {
  const char* country;
  std::array<const char*, 4> bundles;
  std::array<const char*, 2> lives;
  std::array<const char*, 7> coins;
  const char* adFree;
};
/// The row of a country; the default row for one without its own.
const NationalPrices& NationalPricesOf(std::string_view country);

/// Fills the i-th label with the price text of the i-th id; `log` also writes "price :" + id + text.
void FillPrices(const std::vector<rt::Ref<rt::Label>>& labels, const char* const* ids, size_t count,
                bool log);
/// Sets each label to the row's text in order.
void FillTexts(const std::vector<rt::Ref<rt::Label>>& labels, const char* const* texts, size_t count);

}  // namespace Shop

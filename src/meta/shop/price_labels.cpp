/*
 * Writes price texts into labels, pairing the two by position, and looks up a country's row of
 * fixed prices. FillPrices takes the texts from the live shop items, FillTexts from a ready list
 * such as one field of a row. Both stop at whichever ends first, the count or the labels.
 */
#include "meta/shop/price_labels.h"

#include "economy/shop_item.h"
#include "meta/shop/shop_purchase.h"
#include "runtime/core/log.h"
#include "runtime/text/label.h"

namespace Shop {

namespace {

// The first row is the fallback of NationalPricesOf and has to stay first.
constexpr std::array<NationalPrices, 5> kRows = {{
    {"",
     {"$ 1.99", "$ 6.99", "$ 15.99", "$ 26.99"},
     {"$ 3.99", "$ 6.99"},
     {"$ 0.99", "$ 2.99", "$ 4.99", "$ 9.99", "$ 19.99", "$ 49.99", "$ 99.99"},
     "$ 1.99"},
    {"VN",
     {"22,000", "99,000", "199,000", "399,000"},
     {"39,900", "89,900"},
     {"13,900", "38,900", "69,900", "129,000", "289,000", "688,000", "1,299,000"},
     "25,900"},
    {"ID",
     {"18,000", "64,000", "125,000", "245,000"},
     {"37,000", "64,000"},
     {"8,900", "27,900", "44,900", "89,900", "179,000", "449,000", "922,000"},
     "18,000"},
    {"TH",
     {"45.9", "159", "369", "620"},
     {"89.9", "149"},
     {"19.9", "59.9", "119.9", "229.9", "454.9", "1149.9", "2299.9"},
     "45.9"},
    {"BR",
     {"5.90", "19.90", "44.90", "79.90"},
     {"9.90", "19.90"},
     {"2.90", "7.90", "13.90", "25.90", "49.90", "149.90", "289.90"},
     "4.90"},
}};

}  // namespace

const NationalPrices& NationalPricesOf(std::string_view country) {
  // The match is exact: VN finds its row, while vn or US gets the fallback.
  for (const NationalPrices& row : kRows)
    if (!country.empty() && country == row.country) return row;
  return kRows[0];
}

void FillPrices(const std::vector<rt::Ref<rt::Label>>& labels, const char* const* ids, size_t count,
                bool log) {
  for (size_t i = 0; i < count && i < labels.size(); ++i) {
    const Kestrune::ShopItem* item = FindShopItem(ids[i]);
    // An id without a shop item leaves its label as it was, and the later pairs are still filled.
    if (!item) continue;
    const std::string text = PriceText(*item);
    if (log) rt::log::Info("price :{}{}", ids[i], text);
    if (rt::Label* label = labels[i].Get()) label->SetText(text);
  }
}

void FillTexts(const std::vector<rt::Ref<rt::Label>>& labels, const char* const* texts, size_t count) {
  // The pointer does not carry a length, so count must be no more than the number of texts.
  for (size_t i = 0; i < count && i < labels.size(); ++i)
    if (rt::Label* label = labels[i].Get()) label->SetText(texts[i]);
}

}  // namespace Shop

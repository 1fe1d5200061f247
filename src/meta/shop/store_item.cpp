/*
 * Derives the names and shop ids of STOREITEM values from the macro list that also defines the
 * enum, so a new entry there reaches the name table, the scene codec and the ids together.
 */
#include "meta/shop/store_item.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"

namespace {

#define PEBBLO_STOREITEM_ENTRY(name, value) std::pair<STOREITEM, std::string_view>{STOREITEM::name, #name},
constexpr std::array kNames = {PEBBLO_STOREITEMS(PEBBLO_STOREITEM_ENTRY)};
#undef PEBBLO_STOREITEM_ENTRY

const rt::EnumCodec<STOREITEM>& StoreItemCodec() {
  static const rt::EnumCodec<STOREITEM> codec([] {
    std::vector<std::pair<STOREITEM, std::string>> names;
    for (const auto& [value, name] : kNames) names.emplace_back(value, std::string(name));
    return names;
  }());
  return codec;
}

}  // namespace

std::string_view StoreItemName(STOREITEM item) {
  for (const auto& [value, name] : kNames)
    if (value == item) return name;
  return {};
}

std::string StoreItemId(STOREITEM item) {
  std::string id;
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values. An unlisted item has an empty name, so the loop yields an empty id.
  for (char c : StoreItemName(item))
    if (c != '_') id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

RT_DESCRIBE(StoreItem, rt::Component) {
  d.Field("storeItem", &StoreItem::storeItem, StoreItemCodec());
  d.Field("id", &StoreItem::id);
}

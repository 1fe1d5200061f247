#pragma once
/// The kinds of advert: the `adType` of a configuration order and the `AdType` of every unit.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrune::Promotion {

enum class AdType : std::int32_t { NONE = 0, INTERSTITIAL = 1, BANNER = 2, VIDEO = 3 };

/// The member name ("INTERSTITIAL"), as the configuration and the analytics write it.
std::string_view AdTypeName(AdType type);
/// The kind named exactly by a member name; none for any other text.
std::optional<AdType> ParseAdType(std::string_view name);

}  // namespace Kestrune::Promotion

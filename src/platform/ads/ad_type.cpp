/*
 * Translates ad kinds to names and back through one table, so the two directions cannot disagree,
 * and owns the installed ad service.
 */
#include "platform/ads/ad_type.h"

#include <array>
#include <utility>

#include "platform/ads/ad_service.h"

namespace Kestrune::Promotion {
namespace {

constexpr std::array<std::pair<AdType, std::string_view>, 4> kNames{{
    {AdType::NONE, "NONE"},
    {AdType::INTERSTITIAL, "INTERSTITIAL"},
    {AdType::BANNER, "BANNER"},
    {AdType::VIDEO, "VIDEO"},
}};

std::shared_ptr<AdService>& Slot() {
  static std::shared_ptr<AdService> service;
  return service;
}

}  // namespace

std::string_view AdTypeName(AdType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return name;
  // A value outside the enum, such as 7, reads as NONE.
  return "NONE";
}

// Case counts: "VIDEO" is found, "Video" gives nullopt.
std::optional<AdType> ParseAdType(std::string_view name) {
  for (const auto& [t, n] : kNames)
    if (n == name) return t;
  return std::nullopt;
}

AdService* AdService::Current() { return Slot().get(); }
void AdService::Install(std::shared_ptr<AdService> service) { Slot() = std::move(service); }

}  // namespace Kestrune::Promotion

/*
 * Maps each listed store kind to its fixed spelling. The views point at string literals, so they
 * stay valid for the whole run.
 */
#include "platform/store_type_name.h"

namespace Kestrune {

std::string_view StoreTypeName(PlatformContext::StoreType type) {
  using StoreType = PlatformContext::StoreType;
  switch (type) {
    case StoreType::PhoneStore:
      return "PhoneStore";
    case StoreType::AndroidStore:
      return "AndroidStore";
    case StoreType::CarrierStoreA:
      return "CarrierStoreA";
    case StoreType::CarrierStoreB:
      return "CarrierStoreB";
    case StoreType::TabletStore:
      return "TabletStore";
    case StoreType::BusinessStore:
      return "BusinessStore";
    case StoreType::DesktopStore:
      return "DesktopStore";
    case StoreType::TileStore:
      return "TileStore";
    case StoreType::HandsetStore:
      return "HandsetStore";
    case StoreType::SocialStore:
      return "SocialStore";
  }
  // Reached by a value that matches no case, such as a number cast to the enum.
  return "Unknown";
}

}  // namespace Kestrune

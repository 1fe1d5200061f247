#pragma once
/// `Kestrune::Store::Pursewell`: the door to the device's app store.
#include <optional>
#include <string>

namespace Kestrune::Store::Pursewell {

/// Marks the recover point "pursewell", so that coming back from the store shows no resume advert,
/// and opens the store's page of `storeParam`, or of this app when there is none; with
/// `reviewPage`, its review page. A device without a store (the desktop) opens nothing and clears
/// the mark again.
void OpenStore(const std::optional<std::string>& storeParam, bool reviewPage);

}  // namespace Kestrune::Store::Pursewell

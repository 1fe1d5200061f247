#pragma once
/// `Kestrune::InventoryItem`: one countable thing the player owns (coins, lives, a booster), and
/// also one entry of the item catalogue that the store context holds.
///
/// Ids are compared exactly, case included. A count of 2147483647, or any negative count, means
/// the player holds an endless supply; such an item is never counted up or down.
#include <cstdint>
#include <string>
#include <string_view>

class PursewellContext;

namespace Kestrune {

struct InventoryItem {
  /// The count that marks an endless supply; every negative count means the same.
  static constexpr int kInfinite = 2147483647;
  /// The largest count a finite item can reach.
  static constexpr int kMaxFinite = 2147483646;

  std::string id;
  /// Display name, from the catalogue.
  std::string name;
  int count = 0;
  /// A consumable item is in a new wallet from the start, with the catalogue's count.
  bool consumable = false;
  /// Carried along from the catalogue; the wallet never reads it.
  bool hidden = true;

  bool IsInfinite() const { return static_cast<uint32_t>(count) > static_cast<uint32_t>(kMaxFinite); }

  /// A copy of the catalogue's entry for `id`, as a new player starts with it; a negative
  /// catalogue count becomes `kInfinite`. An id the catalogue lacks (or no catalogue) fails the
  /// assertion "Inventory Item Not Found : " + id and gives an item that keeps only the id.
  static InventoryItem FromCatalogue(const PursewellContext* catalogue, std::string_view id);
};

}  // namespace Kestrune

#pragma once
/// The named sorting layers, in draw order.
///
/// A renderer belongs to one sorting layer; every item of a later layer is drawn in front of
/// every item of an earlier one, whatever their depths, and within a layer the usual depth, order
/// and submission rules hold. Effects use this to show over the board without being moved in
/// depth. The list is fixed: "Default" (where every renderer starts), "ThrowBlock" (blocks thrown
/// over the board) and "Particle".
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rt {

class SortingLayers {
 public:
  /// Where every renderer starts.
  static constexpr int kDefault = 0;
  /// The layers' names, first drawn first.
  static std::span<const std::string> Names();
  /// The place of `name` in draw order; none for an unknown name.
  static std::optional<int> IndexOf(std::string_view name);
  /// The name of the layer at `index`; "Default" for an index outside the list.
  static const std::string& NameOf(int index);
};

}  // namespace rt

#include "runtime/draw/sorting_layers.h"

#include <array>

namespace rt {
namespace {

const std::array<std::string, 3>& All() {
  // A thrown block flies over the board's pieces and under the effects.
  static const std::array<std::string, 3> names{"Default", "ThrowBlock", "Particle"};
  return names;
}

}  // namespace

std::span<const std::string> SortingLayers::Names() { return All(); }

std::optional<int> SortingLayers::IndexOf(std::string_view name) {
  const auto& names = All();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

const std::string& SortingLayers::NameOf(int index) {
  const auto& names = All();
  if (index < 0 || static_cast<size_t>(index) >= names.size()) return names[kDefault];
  return names[static_cast<size_t>(index)];
}

}  // namespace rt

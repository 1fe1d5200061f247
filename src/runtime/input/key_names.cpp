/*
 * Turns keys into names and names back into keys through one table, built on first use and indexed
 * by the key's enum value.
 */
#include <array>
#include <string>

#include "runtime/input/input_events.h"

namespace rt {
namespace {

constexpr int kKeyCount = static_cast<int>(Key::F12) + 1;

const std::array<std::string, kKeyCount>& Names() {
  static const std::array<std::string, kKeyCount> names = [] {
    std::array<std::string, kKeyCount> n{"Unknown", "Escape", "Enter", "Backspace", "Delete",
                                         "Tab",     "Space",  "Left",  "Right",     "Up",
                                         "Down",    "Home",   "End",   "PageUp",    "PageDown"};
    // The loops only count up from Key::A, so the enum must hold A to Z, 0 to 9 and F1 to F12 in
    // this unbroken order; F12 sizes the table and fills its last slot.
    int at = static_cast<int>(Key::A);
    for (char c = 'A'; c <= 'Z'; ++c) n[at++] = std::string(1, c);
    for (char c = '0'; c <= '9'; ++c) n[at++] = std::string("Digit") + c;
    for (int f = 1; f <= 12; ++f) n[at++] = "F" + std::to_string(f);
    return n;
  }();
  return names;
}

}  // namespace

std::string_view KeyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < Names().size() ? std::string_view(Names()[i]) : std::string_view("Unknown");
}

std::optional<Key> KeyFromName(std::string_view name) {
  const auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace rt

#pragma once
/// The events that feed the engine's input: what the window makes of its system events, and what
/// tests and the automation server inject. They carry no trace of the window system.
///
/// Positions are pixels of the game area (the portrait rectangle the game draws into): origin at
/// its top-left corner, y down. The window maps its own pixels to these before pushing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace rt {

/// The left button is the finger; the others are only reported in the input state.
enum class PointerButton : uint8_t { Left, Right, Middle };

enum class PointerAction : uint8_t { Down, Up, Move };

struct PointerEvent {
  PointerAction action = PointerAction::Move;
  /// Ignored for a move.
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0, 0};
};

/// Wheel notches; positive y scrolls up (away from the player), positive x scrolls right.
struct WheelEvent {
  glm::vec2 delta{0, 0};
};

/// The keys the game and its tools react to. Letters and digits are for debug shortcuts: what the
/// player types reaches a field as `TextEvent`, whatever keys made it.
enum class Key : uint8_t {
  Unknown,
  Escape,  // the back key
  Enter,
  Backspace,
  Delete,
  Tab,
  Space,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // clang-format on
};

struct KeyEvent {
  Key key = Key::Unknown;
  bool down = true;
  /// A down that the system repeats while the key is held.
  bool repeat = false;
};

/// Text typed by the player, UTF-8, one or more characters.
struct TextEvent {
  std::string text;
};

/// "Escape", "Enter", "A", "Digit0", "F1"…: the key's name as written above.
std::string_view KeyName(Key key);
/// The key of that name (exact case), or nothing.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace rt

#pragma once
/// The engine's input: a queue of events, and the state they leave for one step.
///
/// The window's system events become the small events of input_events.h (sdl_events.h does it)
/// and are pushed here; tests and the automation server push the same ones. Nothing is applied at once: in
/// the input phase of the next step the queue is taken, in the order pushed, and each event updates the state
/// below and goes where it belongs: the finger to the object it presses (see pointer_handler.h), the wheel to
/// what is under the pointer, keys and text to the component that has the text focus. What a step reports
/// (`WasPressed`, `BackPressed`, `TypedText`…) holds from its input phase until the next step's. Everything
/// here is for the main thread.
///
/// Input may be locked (the scene framework does so during transitions): while any lock is held,
/// nothing is picked, so no press, tap, drag, enter or wheel reaches an object, and a press in
/// progress loses its tap. The state and the "anywhere" events still follow the pointer, and a
/// press in progress still gets its up.
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "runtime/core/event.h"
#include "runtime/input/input_events.h"
#include "runtime/input/pointer_handler.h"

namespace rt {

class Component;
class Object;

/// A component that takes keys and typed text while it has the focus (an input field).
class TextReceiver {
 public:
  /// Every key down (repeats included) and up while focused, in order with the text.
  virtual void OnKey(const KeyEvent& e) = 0;
  virtual void OnText(std::string_view text) = 0;
  /// The focus went elsewhere, or the receiver's object was deactivated.
  virtual void OnFocusLost() {}

 protected:
  ~TextReceiver() = default;
};

/// Holds the input locked until destroyed or released. Move-only; a lock taken before
/// `Input::Reset` no longer counts after it.
class [[nodiscard]] InputLock {
 public:
  InputLock() = default;
  InputLock(InputLock&& o) noexcept;
  InputLock& operator=(InputLock&& o) noexcept;
  InputLock(const InputLock&) = delete;
  InputLock& operator=(const InputLock&) = delete;
  ~InputLock() { Release(); }
  /// Gives the lock back; harmless when already given.
  void Release();
  bool Held() const { return generation_ != 0; }

 private:
  friend class Input;
  explicit InputLock(uint64_t generation) : generation_(generation) {}
  uint64_t generation_ = 0;
};

class Input {
 public:
  // Feeding ---------------------------------------------------------------------------------------
  static void PushPointer(const PointerEvent& e);
  static void PushWheel(const WheelEvent& e);
  static void PushKey(const KeyEvent& e);
  /// Typed UTF-8 text. Malformed sequences and control characters are dropped, so what reaches a
  /// field is always well-formed text.
  static void PushText(std::string_view utf8);

  // The state of this step ----------------------------------------------------------------------
  /// Last known pointer position, in pixels of the game area.
  static glm::vec2 PointerPosition();
  static bool IsHeld(PointerButton b = PointerButton::Left);
  /// The button went down (or up) during this step's input; both may hold for a quick click.
  static bool WasPressed(PointerButton b = PointerButton::Left);
  static bool WasReleased(PointerButton b = PointerButton::Left);
  /// Wheel notches this step.
  static glm::vec2 Wheel();
  static bool IsKeyHeld(Key k);
  /// The key went down (repeats not counted) or up this step.
  static bool WasKeyPressed(Key k);
  static bool WasKeyReleased(Key k);
  /// Escape, the back key, went down this step.
  static bool BackPressed() { return WasKeyPressed(Key::Escape); }
  /// The text typed this step.
  static const std::string& TypedText();

  // The finger anywhere -------------------------------------------------------------------------
  /// Raised for every down and up of the finger, picked or not, locked or not, after the object
  /// it pressed (`target`, null when none) has heard it.
  static Event<const PointerEventData&>& PointerDownAnywhere();
  static Event<const PointerEventData&>& PointerUpAnywhere();
  /// Whether the finger is down, and the object its press went to (null when none, or once a
  /// drag took the press over).
  static bool IsPressing();
  static Object* PressTarget();

  // Lock ----------------------------------------------------------------------------------------
  static InputLock Lock();
  static bool IsLocked();

  // Text focus ----------------------------------------------------------------------------------
  /// Gives keys and text to `receiver`, a component that is a `TextReceiver` (null: to nobody).
  /// The one that had the focus hears `OnFocusLost`. A component that is no `TextReceiver`, or is
  /// not active, is refused with an error.
  static void SetTextFocus(Component* receiver);
  static Component* TextFocus();
  /// True while some component takes text: the window starts the system's text input then (and
  /// shows an on-screen keyboard where there is one).
  static bool WantsText() { return TextFocus() != nullptr; }

  /// Forgets all events, state, locks, focus, the press in progress, the "anywhere" listeners
  /// and any view source given to picking. For a test that boots a fresh game; never from inside
  /// a handler.
  static void Reset();
};

}  // namespace rt

/*
 * Translates SDL events into the runtime's own and pushes them to Input, at most one push for each
 * SDL event. PushSdlEvent sorts by type; button and motion positions pass through PushPointer and
 * the window mapping, keys through KeyFromSdl. An event, button or key with no counterpart is
 * dropped, and nothing is kept here between calls.
 */
#include "runtime/input/sdl_events.h"

#include <SDL.h>

#include "runtime/input/input.h"

namespace rt {
namespace {

std::optional<PointerButton> ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return PointerButton::Left;
    case SDL_BUTTON_RIGHT:
      return PointerButton::Right;
    case SDL_BUTTON_MIDDLE:
      return PointerButton::Middle;
    default:
      return std::nullopt;
  }
}

void PushPointer(PointerAction action, PointerButton button, glm::vec2 windowPixel,
                 const ToGameArea& toGameArea) {
  std::optional<glm::vec2> at = toGameArea(windowPixel);
  // A press in the bars is dropped but its release is not, so an up may be pushed with no down
  // before it; PointerDispatch::Up ignores an up without a press.
  if (!at && action == PointerAction::Down) return;
  Input::PushPointer({action, button, at.value_or(Input::PointerPosition())});
}

}  // namespace

Key KeyFromSdl(int keycode) {
  // Ranges map by offset: SDLK_c is 2 past SDLK_a, so it gives Key::A + 2, which is C. This holds
  // while letters, digits and F keys each stand unbroken and in order in Key.
  if (keycode >= SDLK_a && keycode <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + keycode - SDLK_a);
  if (keycode >= SDLK_0 && keycode <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + keycode - SDLK_0);
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + keycode - SDLK_F1);
  switch (keycode) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    default:
      return Key::Unknown;
  }
}

void PushSdlEvent(const SDL_Event& e, const ToGameArea& toGameArea) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (auto button = ButtonFromSdl(e.button.button))
        PushPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, *button,
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, toGameArea);
      break;
    case SDL_MOUSEMOTION:
      // A motion event has no button of its own; Left only fills the field.
      PushPointer(PointerAction::Move, PointerButton::Left,
                  {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, toGameArea);
      break;
    case SDL_MOUSEWHEEL: {
      // SDL reports opposite amounts when the direction is flipped; undoing that makes a flipped y
      // of -1 arrive as 1.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::PushWheel({glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (Key key = KeyFromSdl(e.key.keysym.sym); key != Key::Unknown)
        Input::PushKey({key, e.type == SDL_KEYDOWN, e.key.repeat != 0});
      break;
    case SDL_TEXTINPUT:
      // SDL sends typed text apart from the key events, so one stroke can push both a key and
      // text.
      Input::PushText(e.text.text);
      break;
    default:
      break;
  }
}

}  // namespace rt

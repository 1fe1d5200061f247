/*
 * Feeds hand-built SDL events through the translation into engine input and reads the result back
 * after a step. Mouse positions pass through a mapping from window to game area that may answer
 * nothing for points in the black bar; keys, text and the wheel take no part in that mapping's
 * outcome here. Events pushed before the same step are applied together, in order.
 */
#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/input/pointer_fixture.h"
#include "runtime/input/sdl_events.h"

using rt::Input;
using rt::Key;

namespace {

using SdlEvents = test::PointerTest;

// The game area starts 100 window pixels from the left; left of it is a black bar.
std::optional<glm::vec2> Letterboxed(glm::vec2 p) {
  // The bar is x 0 to 99; window x 100 is game x 0, and 180 becomes 80.
  if (p.x < 100) return std::nullopt;
  return glm::vec2(p.x - 100, p.y);
}

SDL_Event Mouse(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the position has to go into the member that belongs to the event's
  // type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.button = button, e.button.x = x, e.button.y = y;
  }
  return e;
}

SDL_Event KeyEvent(uint32_t type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}

TEST_F(SdlEvents, MouseEventsLandInTheGameAreaAndAPressInTheBarsIsNone) {
  rt::PushSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 10), Letterboxed);
  Step();
  EXPECT_FALSE(Input::WasPressed()) << "pressed in the black bar";
  rt::PushSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 150, 10), Letterboxed);
  rt::PushSdlEvent(Mouse(SDL_MOUSEMOTION, 180, 40), Letterboxed);
  Step();
  EXPECT_TRUE(Input::WasPressed());
  EXPECT_EQ(Input::PointerPosition(), glm::vec2(80, 40));
  // Window x 20 has no place in the game area. The release counts all the same, since dropping it
  // would leave the button held, and the position stays at the last one known.
  rt::PushSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 20, 40), Letterboxed);
  Step();
  EXPECT_TRUE(Input::WasReleased()) << "a release in the bar still releases";
  EXPECT_EQ(Input::PointerPosition(), glm::vec2(80, 40));
  rt::PushSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 150, 10, SDL_BUTTON_RIGHT), Letterboxed);
  // A button without a counterpart is ignored rather than taken for the left one.
  rt::PushSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 150, 10, SDL_BUTTON_X1), Letterboxed);
  Step();
  EXPECT_TRUE(Input::IsHeld(rt::PointerButton::Right));
  EXPECT_FALSE(Input::IsHeld(rt::PointerButton::Left));
}

TEST_F(SdlEvents, KeysTextAndTheWheel) {
  struct Case {
    SDL_Keycode code;
    Key key;
  };
  // Several SDL codes may share one key: the system's back key acts as Escape, and the keypad's
  // enter as Enter.
  const Case cases[] = {{SDLK_ESCAPE, Key::Escape},      {SDLK_AC_BACK, Key::Escape},
                        {SDLK_KP_ENTER, Key::Enter},     {SDLK_q, Key::Q},
                        {SDLK_7, Key::Digit7},           {SDLK_F12, Key::F12},
                        {SDLK_BACKSPACE, Key::Backspace}};
  for (const Case& c : cases) {
    rt::PushSdlEvent(KeyEvent(SDL_KEYDOWN, c.code), Letterboxed);
    Step();
    EXPECT_TRUE(Input::WasKeyPressed(c.key)) << rt::KeyName(c.key);
    rt::PushSdlEvent(KeyEvent(SDL_KEYUP, c.code), Letterboxed);
    Step();
    EXPECT_TRUE(Input::WasKeyReleased(c.key)) << rt::KeyName(c.key);
    EXPECT_EQ(rt::KeyFromSdl(c.code), c.key);
  }
  EXPECT_EQ(rt::KeyFromSdl(SDLK_CAPSLOCK), Key::Unknown);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array inside itself; these five bytes and the terminator
  // fit.
  std::strcpy(text.text.text, "\xC3\xA9t\xC3\xA9");
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  rt::PushSdlEvent(text, Letterboxed);
  rt::PushSdlEvent(wheel, Letterboxed);
  Step();
  EXPECT_EQ(Input::TypedText(), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(Input::Wheel(), glm::vec2(0, -2)) << "a flipped wheel is turned back";
}

}  // namespace

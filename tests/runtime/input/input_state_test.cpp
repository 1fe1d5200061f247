/*
 * Drives the polled input state through the real frame loop: a test queues key, pointer, wheel or
 * text events with the Push calls, runs a step, then asks what that step saw. Pressed and released
 * edges, wheel and typed text last for one step, while held state stays until the release arrives.
 * The state is static, so the fixture's reset before and after each test is what keeps one test's
 * events out of the next.
 */
#include <gtest/gtest.h>

#include "runtime/input/pointer_fixture.h"

using rt::Input;
using rt::Key;
using rt::KeyEvent;

namespace {

using InputState = test::PointerTest;

TEST_F(InputState, TheBackKeyCountsOnTheStepItWentDownOnly) {
  Input::PushKey({Key::Escape, true});
  Step();
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::IsKeyHeld(Key::Escape));
  Input::PushKey({Key::Escape, true, true});  // the system repeats a held key
  Step();
  EXPECT_FALSE(Input::BackPressed()) << "a repeat is no new press";
  Input::PushKey({Key::Escape, false});
  Input::PushKey({Key::Enter, true});
  Step();
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_TRUE(Input::WasKeyReleased(Key::Escape));
  EXPECT_FALSE(Input::IsKeyHeld(Key::Escape));
  EXPECT_TRUE(Input::WasKeyPressed(Key::Enter));
  Step();
  EXPECT_FALSE(Input::WasKeyPressed(Key::Enter));
  EXPECT_TRUE(Input::IsKeyHeld(Key::Enter));
}

TEST_F(InputState, EventsWaitForTheNextStepAndAQuickClickShowsBothEdges) {
  glm::vec2 at{120, 40};
  Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Right, at});
  Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Right, at});
  // Wheel pushes within one step add up, 1 + 2 = 3, and the following step starts from zero again.
  Input::PushWheel({{0, 1}});
  Input::PushWheel({{0, 2}});
  EXPECT_FALSE(Input::WasPressed(rt::PointerButton::Right)) << "nothing applies before the step";
  Step();
  EXPECT_TRUE(Input::WasPressed(rt::PointerButton::Right));
  EXPECT_TRUE(Input::WasReleased(rt::PointerButton::Right));
  EXPECT_FALSE(Input::IsHeld(rt::PointerButton::Right));
  EXPECT_FALSE(Input::WasPressed(rt::PointerButton::Left));
  EXPECT_EQ(Input::PointerPosition(), at);
  EXPECT_EQ(Input::Wheel(), glm::vec2(0, 3));
  Step();
  EXPECT_FALSE(Input::WasPressed(rt::PointerButton::Right));
  EXPECT_EQ(Input::Wheel(), glm::vec2(0, 0));
}

TEST_F(InputState, TypedTextIsCleanedOfMalformedBytesAndControls) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The "a\x01" literal is split because a hex escape swallows all hex digits after it, and the b
  // would become part of the number.
  const Case cases[] = {
      {"abc", "abc"},
      {"a\x01"
       "b\tc\n",
       "abc"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},                            // é
      {"\xE0\xB8\x81\xE0\xB8\xB2", "\xE0\xB8\x81\xE0\xB8\xB2"},  // Thai
      {"\xF0\x9F\x8D\x92!", "\xF0\x9F\x8D\x92!"},                // outside the first plane
      {"x\xC3", "x"},                                            // cut short
      {"\xC0\xAFy", "y"},                                        // overlong '/'
      {"\xED\xA0\x80z", "z"},                                    // a surrogate
      {"\xF4\x90\x80\x80", ""},                                  // past U+10FFFF
      {"\x7F\xC2\x85q", "q"},                                    // DEL and a C1 control
      {"\x80\xBF", ""},                                          // stray continuation bytes
  };
  for (const Case& c : cases) {
    Input::PushText(c.typed);
    Step();
    EXPECT_EQ(Input::TypedText(), c.kept) << c.typed;
  }
}

TEST_F(InputState, KeysAreNamedAndFoundByName) {
  // Walks the enum by value, so two keys sharing a name, or a gap in the numbering up to F12,
  // would fail the round trip.
  for (int i = 0; i <= static_cast<int>(Key::F12); ++i) {
    auto key = static_cast<Key>(i);
    EXPECT_EQ(rt::KeyFromName(rt::KeyName(key)), key) << rt::KeyName(key);
  }
  EXPECT_EQ(rt::KeyName(Key::Z), "Z");
  EXPECT_EQ(rt::KeyName(Key::Digit7), "Digit7");
  EXPECT_EQ(rt::KeyName(Key::F12), "F12");
  // A lower-case spelling finds nothing, and a miss is nullopt rather than some key.
  EXPECT_EQ(rt::KeyFromName("escape"), std::nullopt);
}

TEST_F(InputState, EventsWithUnknownValuesAreDropped) {
  // Both values lie outside their enums. The pointer event is dropped whole: its position (1, 1)
  // is not taken over either.
  Input::PushKey({static_cast<Key>(250), true});
  Input::PushPointer({rt::PointerAction::Down, static_cast<rt::PointerButton>(9), {1, 1}});
  Step();
  EXPECT_EQ(Input::PointerPosition(), glm::vec2(0, 0));
}

}  // namespace

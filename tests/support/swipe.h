#pragma once
/// A finger dragged across the screen as a player swipes, for tests that play by pointer events.
#include <glm/vec2.hpp>

#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace test {

/// A finger down at `from`, moved to `to` in six even steps and lifted there; a frame passes after
/// each event.
inline void Swipe(glm::vec2 from, glm::vec2 to) {
  constexpr int kSteps = 6;
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, from});
  rt::Engine::Steps(1);
  for (int i = 1; i <= kSteps; ++i) {
    rt::Input::PushPointer(
        {rt::PointerAction::Move, rt::PointerButton::Left, from + (to - from) * (float(i) / kSteps)});
    rt::Engine::Steps(1);
  }
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, to});
  rt::Engine::Steps(1);
}

}  // namespace test

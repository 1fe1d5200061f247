#pragma once
/// The window's door into input: what an SDL event means for the game, pushed as the events of
/// input_events.h. The game loop hands every SDL event here (see `LoopOptions::onEvent`).
///
/// Mouse buttons, motion and the wheel, keys and typed text are taken; everything else is left to
/// the window. Mouse positions come in window coordinates and go through `toGameArea`; a press in
/// the black bars around the game area presses nothing, and a release or a move there is taken
/// where the pointer was last seen in the game area, so that a press never loses its release.
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "runtime/input/input_events.h"

union SDL_Event;

namespace rt {

/// A point in window coordinates as a pixel of the game area; nothing in the black bars.
using ToGameArea = std::function<std::optional<glm::vec2>(glm::vec2 windowPixel)>;

void PushSdlEvent(const SDL_Event& event, const ToGameArea& toGameArea);

/// The key an SDL key code stands for (Android's back key counts as Escape); Unknown for others.
Key KeyFromSdl(int keycode);

}  // namespace rt

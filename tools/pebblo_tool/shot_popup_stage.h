#pragma once
/// The stage the popup shots draw on: the popup camera's own view over a full-screen background,
/// with the game's sprites and English texts loaded.
#include <cstdint>
#include <string>

#include "runtime/core/object.h"

namespace tool {

/// Loads the sprites and the English texts, makes the popup camera (clearing to `sky`) and the
/// background sprite, and instantiates the popup's template `popups/NAME` as the framework leaves
/// it once shown: its body at full size. Answers the popup, or null when the template is missing
/// (the loader reports it).
rt::Object* StagePopup(const std::string& name, const char* background, uint32_t sky);

}  // namespace tool

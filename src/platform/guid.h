#pragma once
/// New GUIDs for the device's ids: 32 lower-case hex digits in groups of 8-4-4-4-12, random
/// (version 4). They come from the system's entropy, never from the game's seeded streams, so a
/// seeded play-test does not give two devices the same id.
#include <string>

namespace Kestrune {

std::string NewGuid();

}  // namespace Kestrune

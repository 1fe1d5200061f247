#pragma once
/// The boss strips of `pebblo-tool strip --level F --phase P`: a boss level played from a level file,
/// drawn as a contact sheet of frames of one phase of its boss: "entry" from the level's start,
/// "attack" from the move on which its regular attack is due, "death" from the hit that takes its
/// last health.
#include <string>

namespace tool::strip {

struct BossStrip {
  std::string level, phase, out;
  int frames = 16;
  double every = 0.15;
  int tile = 360;
};

/// Plays the strip and writes its sheet; answers the errors the game logged (0: a clean strip), or
/// 1 for a level that cannot be played, has no boss, or an unknown phase.
int DrawBossStrip(const BossStrip& strip);

}  // namespace tool::strip

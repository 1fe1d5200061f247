#pragma once
/// The two coloured cells that feed on the pieces resting on them: the jam jar and the cookie
/// cutter. Both are solid, hold no piece and answer no capability question with yes; their colour
/// is the cell's panel colour, given at set-up from the level (a drawn colour for 0).
///
/// A jar swallows a normal piece of its colour from the cell above at every settle (its step,
/// `JamJarPump`); the third fills it, and the next pass bursts it: fragments fly to every matchable
/// piece of its colour, which are hit, and the cell becomes a plain cell. A cutter breaks when a
/// normal piece of its colour rests on it (its step, `CookieCutterPump`): the piece is destroyed
/// and the cell becomes a plain cell holding a line piece of that colour.
#include <cstdint>

#include <glm/vec3.hpp>

#include "match/elements/panel_caps.h"
#include "match/elements/panel_definition.h"
#include "runtime/core/task.h"

class JamJarPanel : public PanelDefinition {
  RT_COMPONENT(JamJarPanel)
 public:
  JamJarPanel() : PanelDefinition(panel_caps::kHole) {}
  /// The burst of the jar in `bp`'s cell: the broken jar, one fragment flying to each matchable
  /// piece of its colour (hit 1 s later), the sounds; `onComplete` after 1.22 s. Every cell draws
  /// one random offset, whether it is aimed at or not.
  rt::Task PerformPower(BoardPanel* bp, Callback onComplete);
  /// Starts `PerformPower` on this kind; nothing in the game calls it.
  void DestroyPanel(BoardPanel& bp, Callback onComplete);
  /// Degrees from `from` to `to`, turned so that 0 points down: atan2 in degrees plus 270.
  static float GetAngle(glm::vec3 from, glm::vec3 to);
  static float RadianToDegree(float rad);
};

class CookieCutterPanel : public PanelDefinition {
  RT_COMPONENT(CookieCutterPanel)
 public:
  CookieCutterPanel() : PanelDefinition(panel_caps::kHole) {}
  /// Places the line piece in the cell at once (`PerformPower`); answers 0.1 s, after which the
  /// board turns the cell into a plain one and scores it.
  float ShowHitEffect(BoardPanel& bp, int32_t matchColor) override;
  /// The cell gets a line piece in `matchColor`: horizontal 3 times in 10, else vertical.
  void PerformPower(BoardPanel& bp, int32_t matchColor);
};

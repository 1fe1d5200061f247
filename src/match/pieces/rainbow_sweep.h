#pragma once
/// The rainbow's sweep: the spinning rainbow over a cell, the trail it stretches to every piece of
/// one colour, the flash and wobble of each piece a trail reaches, and the hits that follow. The
/// rainbow piece, its combinations and the rainbow of an uncovered puzzle picture share it; each
/// says which kind hosts the tasks and makes the hits, how far in front of its cell the rainbow
/// stands and whether pieces on land are spared.
///
/// From the start of a sweep to its hits is 0.02 + 0.01 + 0.74 = 0.77 s; the rainbow goes back to
/// the pool 0.06 s later. The trails are looks only: without a trail template the targets still
/// flash and the timing is the same. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "match/board/board_fwd.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace RainbowSweep {

/// What differs between the users of a sweep.
struct Style {
  /// Hosts the trail tasks and is the hitting kind of the hits.
  PieceDefinition* kind = nullptr;
  /// How much nearer the camera than its cell the rainbow stands.
  float forward = 0.0f;
  /// Pieces on land panels are neither reached nor hit.
  bool skipLand = false;
};

/// Seconds from a trail's start to the hit of its target.
inline constexpr float kTrailFlight = 0.74f;

/// Lends "RainbowAnimation" and sets it going `forward` units in front of `bd`: its image
/// "Root/RainbowImage" spins once every 0.6 s, fades to a fifth over 0.75 s and shakes. Empty when
/// the pool holds no such template (the pool reports it).
rt::Ref<rt::Object> LendAnimation(const Board& bd, float forward);

/// A copy of the trail template `templateName` under `animation`; null when either is missing.
rt::Object* MakeTrail(const std::string& templateName, rt::Object* animation);

/// Where the trails of a sweep from `bd` start: the rainbow's position, or the cell's without one.
glm::vec3 TrailStart(const Board& bd, const rt::Ref<rt::Object>& animation, float forward);

/// The cell's panel covers its piece (cage, lock, frost): the piece shows no colour flash.
bool IsCovered(const Board& bd);

/// The colour-wide destroy centred on `bd`: every filled cell whose piece is matchable and of the
/// target colour (`colorIndex`, or below 0 a colour on the board) is reached by a trail and then
/// hit, in index order, with the style's kind, hit point `bd` and its own colour as the match
/// colour. The trails are given `colorIndex` as passed. `bd`'s own piece is never a target while
/// its kind is not matchable.
rt::Task CoColourSweep(Board* bd, int32_t colorIndex, Style style, std::string trailTemplate);

/// One trail from `from` to `to` (both world positions) for the target cell `bd`: the trail (which
/// may be empty) stretches there over 0.25 s; then, when the cell still holds a piece with a view,
/// that view flashes `colorIndex` (unless covered) and wobbles for 0.48 s, and `reached` (may be
/// null) is set to true. A cell that has lost its piece ends the trail after the stretch.
rt::Task CoTrail(Board* bd, int32_t colorIndex, rt::Ref<rt::Object> trail, glm::vec3 from, glm::vec3 to,
                 std::shared_ptr<bool> reached);

}  // namespace RainbowSweep

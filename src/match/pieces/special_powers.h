#pragma once
/// What the line, X and bomb kinds share: the three ways their powers walk a list of cells, the
/// destroy score of a special, and the close of a two-special combination.
///
/// A walk hits cells with the walking kind as the hitting kind, the source cell as the hit point and
/// the source's colour as the match colour. The colour is passed in rather than read from the
/// source, because a combination takes its two pieces off the board before its hits land. Every
/// walk stops at a booster-effect absorber, after hitting it: the absorber takes the rest of the
/// list. Hits are deferred board hits, so every hit cell stays unsettled until its hit has run,
/// and the turn loop waits for them. Main thread only.
#include <cstdint>
#include <vector>

#include "match/board/board_fwd.h"

namespace SpecialPowers {

using Cells = std::vector<Board*>;

/// The line walk: a cell whose panel is a land panel has the panel hit at once (forced, no colour)
/// and its piece spared; a penguin is passed over; every other cell is hit after `start` +
/// `step` x i seconds, i its place in the list. The absorber is recognised before its hit.
void DestroyBySequencial(PieceDefinition& kind, const Cells& cells, Point source, int32_t color, float start,
                         float step);
/// The diagonal walk: every cell, land and penguins included, hit after `start` + `step` x i
/// seconds. The absorber is recognised before its hit.
void DestroyAlong(PieceDefinition& kind, const Cells& cells, Point source, int32_t color, float start,
                  float step);
/// The blast walk: the cells from place `skip` on, each hit after `start` + `step` x i seconds with
/// a full hit. The absorber is recognised after the hit is issued, so in a diamond or ring the
/// cells listed after it are spared.
void DestroyBySequencial(PieceDefinition& kind, const Cells& cells, float start, float step, int32_t skip,
                         Point source, int32_t color);

/// The points of a destroyed special of `kind`: its `destroyScore`, plus the engine's under-layer
/// points when the piece's cell has a shaded under layer, which loses a life.
int32_t DestroyScore(const PieceDefinition& kind, GamePiece& gp);
/// The end of a combination at `to`: `score`, plus the under-layer points when `to` has a shaded
/// under layer (which loses a life), added at `to` in `color`.
void ScoreCombination(Board& to, int32_t score, int32_t color);

}  // namespace SpecialPowers

#pragma once
/// The capability rows shared by several panel kinds (see `PanelCaps`). A kind whose row is its own
/// writes it beside its class.
#include "match/elements/panel_definition.h"

namespace panel_caps {

/// A plain playable cell: pieces fall through and are placed, matched, swapped; hits go to the piece.
inline constexpr PanelCaps kPlayable{.solid = false,
                                     .fallable = true,
                                     .fillable = true,
                                     .matchable = true,
                                     .stealable = true,
                                     .switchable = true,
                                     .destroyable = false,
                                     .splashHitable = false,
                                     .destroyablePiece = true};
/// A solid cell that holds no piece and takes no hit.
inline constexpr PanelCaps kHole{.solid = true};
/// A creator: its spawned piece may be taken by the cell below; nothing else.
inline constexpr PanelCaps kCreator{.stealable = true};
/// A solid blocker that direct and splash hits wear down.
inline constexpr PanelCaps kHittableBlocker{.solid = true, .destroyable = true, .splashHitable = true};
/// A multi-cell element (plates, boss cells): solid, reached only by splash hits.
inline constexpr PanelCaps kSplashElement{.solid = true, .splashHitable = true};

}  // namespace panel_caps

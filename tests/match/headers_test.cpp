// Every header of the rules compiles on its own and with the others; the kinds are all declared.
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/board_fwd.h"
#include "match/board/board_panel.h"
#include "match/board/board_state_info.h"
#include "match/board/custom_action.h"
#include "match/board/directions.h"
#include "match/board/enum_names.h"
#include "match/board/game_item.h"
#include "match/board/game_piece.h"
#include "match/board/panel.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/board/touch_trackers.h"
#include "match/effects/board_decor.h"
#include "match/effects/default_effect.h"
#include "match/effects/effect_manager.h"
#include "match/effects/effect_types.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/boss/boss_type.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/element_records.h"
#include "match/elements/element_types.h"
#include "match/elements/element_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_caps.h"
#include "match/elements/panel_definition.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_enums.h"
#include "match/engine/game_manager.h"
#include "match/engine/game_pump.h"
#include "match/engine/game_state_info.h"
#include "match/engine/goal_enums.h"
#include "match/engine/kind_defaults.h"
#include "match/engine/kind_tables.h"
#include "match/engine/mission.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/moves_and_score.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pump_state.h"
#include "match/engine/pumps.h"
#include "match/engine/special_offer_manager.h"
#include "match/pieces/normal_piece.h"
#include "match/pieces/piece_definition.h"
#include "match/pieces/piece_definition_model.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/treasure_pieces.h"

#include <gtest/gtest.h>

#include <type_traits>

// Pins down which piece and panel kinds derive from which base, using compile-time checks alone,
// so a changed base class stops the build instead of failing a run. The trait needs the derived
// class to be complete, so a forward declaration in a header is not enough to satisfy these lines.
TEST(MatchHeaders, TheKindHierarchyIsAsDeclared) {
  // The trait also accepts indirect bases, so a class put between the two would not break this
  // check.
  static_assert(std::is_base_of_v<TreasurePiece, Collect05Piece>);
  static_assert(std::is_base_of_v<BlockerPiece, Jollyfish2Piece>);
  static_assert(std::is_base_of_v<BossPiece, Boss4Piece>);
  static_assert(std::is_base_of_v<CreatorPanel, CreatorChameleonPanel>);
  static_assert(std::is_base_of_v<BossPanel, CavePanel>);
  // Despite the shared prefix this kind is no CreatorPanel, so code that casts to CreatorPanel or
  // handles it through that base does not reach it.
  static_assert(!std::is_base_of_v<CreatorPanel, CreatorPieceGlassPanel>);
  // The same holds here: CavePanel is a BossPanel although its name does not say so, while
  // BossWitchPanel is not.
  static_assert(!std::is_base_of_v<BossPanel, BossWitchPanel>);
  // Both must derive from KXRecycler, the type through which the pool's state of an object is
  // read.
  static_assert(std::is_base_of_v<KXRecycler, Block> && std::is_base_of_v<KXRecycler, Panel>);
  // All checks are over once this compiles, so the running test has nothing left to do but pass.
  SUCCEED();
}

#pragma once
/// The panel kinds with a single cell each: the plain cell, holes and walls, the layer panels
/// (frost, snow, lock, cage, icing), caramel and its factory, the colour changer, switch, glazer,
/// jam jar, cookie cutter, land, portals and the kinds without behaviour. Creators are in
/// elements/creator_panels.h, multi-cell kinds (cakes, pies, plates) in elements/multi_cell_panels.h,
/// boss cells in elements/boss/boss_panels.h.
///
/// Each class gives the base its constant capability row. A kind that computes an answer declares
/// that question pure until it is written, so it cannot be made before.
#include <cstdint>
#include <string>
#include <vector>

#include "match/elements/jar_panels.h"
#include "match/elements/panel_caps.h"
#include "match/elements/panel_definition.h"
#include "match/elements/portal_panels.h"
#include "runtime/core/event.h"

/// The ordinary playable cell; every broken panel becomes one.
class BasicPanel : public PanelDefinition {
  RT_COMPONENT(BasicPanel)
 public:
  BasicPanel() : PanelDefinition(panel_caps::kPlayable) {}
};

/// A hole: holds no piece, takes no hit; the feeding search passes through it.
class EmptyPanel : public PanelDefinition {
  RT_COMPONENT(EmptyPanel)
 public:
  EmptyPanel() : PanelDefinition(panel_caps::kHole) {}
};

/// Answers as a hole, but stops the feeding search.
class BlockEmptyPanel : public PanelDefinition {
  RT_COMPONENT(BlockEmptyPanel)
 public:
  BlockEmptyPanel() : PanelDefinition(panel_caps::kHole) {}
};

/// An invisible wall with neither view nor tile; it stops the column.
class InvisibleObstructionPanel : public PanelDefinition {
  RT_COMPONENT(InvisibleObstructionPanel)
 public:
  InvisibleObstructionPanel() : PanelDefinition(panel_caps::kHole) {}
};

/// Frost over the piece: the piece stays, hits wear the frost first.
class FrostPanel : public PanelDefinition {
  RT_COMPONENT(FrostPanel)
 public:
  FrostPanel()
      : PanelDefinition({.solid = true, .fillable = true, .destroyable = true, .splashHitable = true}) {}
  /// Plays "ice_destroy".
  void OnHit(BoardPanel& bp) override;
  /// Shows the ice crash at the cell; answers 0.
  float ShowHitEffect(BoardPanel& bp, int32_t matchColor) override;
};

/// Fixed snow of up to six lives; collected for the snow goal.
class SnowPanel : public PanelDefinition {
  RT_COMPONENT(SnowPanel)
 public:
  SnowPanel() : PanelDefinition(panel_caps::kHittableBlocker) {}
  /// Plays "snow_destroy".
  void OnHit(BoardPanel& bp) override;
  /// Shows the snow crush at the cell and counts every hit for the snow goal; answers 0.
  float ShowHitEffect(BoardPanel& bp, int32_t matchColor) override;
};

/// A lock: the piece may match and fall, not be swapped; hits open the lock first.
class LockedPanel : public PanelDefinition {
  RT_COMPONENT(LockedPanel)
 public:
  LockedPanel()
      : PanelDefinition(
            {.fallable = true, .fillable = true, .matchable = true, .stealable = true, .destroyable = true}) {
  }
  /// Plays "spiralsnow_destroy".
  void OnHit(BoardPanel& bp) override;
};

/// A cage over the piece: the piece matches but does not move; only direct hits open it.
class CagePanel : public PanelDefinition {
  RT_COMPONENT(CagePanel)
 public:
  CagePanel() : PanelDefinition({.solid = true, .fillable = true, .matchable = true, .destroyable = true}) {}
  /// Cells of the board whose panel kind is a cage.
  static int32_t TotalCount();
  /// The same, leaving out the cell of `exceptBoard`.
  static int32_t GetCount(const BoardPanel* exceptBoard);
  /// Plays "spiralsnow_destroy".
  void OnHit(BoardPanel& bp) override;
  /// Shows the cage crush at the cell; answers 0.
  float ShowHitEffect(BoardPanel& bp, int32_t matchColor) override;
  /// Flies the cage icon to its goal; on landing raises the remaining-cage event with the count of
  /// the other cages, taken now.
  void OnPanelDestroy(BoardPanel& bp) override;
};

/// Caramel: spreads once per move unless some was made or destroyed this turn (see `CaramelPump`).
class CaramelPanel : public PanelDefinition {
  RT_COMPONENT(CaramelPanel)
 public:
  CaramelPanel() : PanelDefinition(panel_caps::kHittableBlocker) {}
  /// No spreading in the caramel step's next pass; set at level start, cleared by that pass and
  /// when a chocolate caramel piece leaves caramel behind.
  static bool IsCreatedThisTurn;
  /// Caramel hits since the caramel step's last pass.
  static int32_t DestroyedCount;
  /// Cells of the board whose panel kind is caramel: the caramel goal is met at 0.
  static int32_t TotalCount();
  /// The same, leaving out the cell of `exceptBoard`.
  static int32_t GetCount(const BoardPanel* exceptBoard);
  /// Counts the hit (`DestroyedCount`) and plays "honey_destroy".
  void OnHit(BoardPanel& bp) override;
  /// Shows the caramel crush at the cell; answers 0.15 s.
  float ShowHitEffect(BoardPanel& bp, int32_t matchColor) override;
  /// Raises the remaining-caramel event with the count of the other caramel cells.
  void OnPanelDestroy(BoardPanel& bp) override;
  /// Raises the remaining-caramel event with `TotalCount`.
  void OnPanelCreate(BoardPanel& bp) override;
};

/// The caramel factory.
class FactoryPanel : public PanelDefinition {
  RT_COMPONENT(FactoryPanel)
 public:
  FactoryPanel() : PanelDefinition(panel_caps::kHole) {}
};

/// Colour icing: splash-hit only by its own colour (`BoardPanel::ColorIndex`).
class ColorIcingPanel : public PanelDefinition {
  RT_COMPONENT(ColorIcingPanel)
 public:
  ColorIcingPanel() : PanelDefinition(panel_caps::kHittableBlocker) {}
  /// Cells of the board whose panel kind is a colour icing.
  static int32_t TotalCount();
  /// The same, leaving out the cell of `exceptBoard`.
  static int32_t GetCount(const BoardPanel* exceptBoard);
  /// Plays "snow_destroy".
  void OnHit(BoardPanel& bp) override;
  /// Shows the icing crush in the cell's colour; answers 0.
  float ShowHitEffect(BoardPanel& bp, int32_t matchColor) override;
  /// Flies the icing icon to its goal; on landing raises the remaining-icing event.
  void OnPanelDestroy(BoardPanel& bp) override;
};

class ColorChangerPanel : public PanelDefinition {
  RT_COMPONENT(ColorChangerPanel)
 public:
  ColorChangerPanel() : PanelDefinition(panel_caps::kPlayable) {}
};

/// Swaps the pieces of its group after every move.
class SwitchPanel : public PanelDefinition {
  RT_COMPONENT(SwitchPanel)
 public:
  /// A switch cell's record; a group outside 1..6 is logged and the cell set up without it.
  struct Info : CellInfo {
    int32_t GroupIndex = 0;  ///< 1-based switch group
    int32_t Index = 0;
  };
  SwitchPanel() : PanelDefinition(panel_caps::kPlayable) {}
  /// The record of `{"GroupIndex":g,"Index":i}`; null after an assertion for an empty or malformed
  /// text, or a group outside 1..6.
  CellInfoPtr ConvertToPanelInfo(const std::string& data) override;
  /// The cell's group and place; 0 for a cell without a record.
  static int32_t GetGroupIndex(const BoardPanel& bp);
  static int32_t GetIndex(const BoardPanel& bp);
};

/// Gives the piece that passes over it a sugar coat.
class GlazerPanel : public PanelDefinition {
  RT_COMPONENT(GlazerPanel)
 public:
  GlazerPanel() : PanelDefinition(panel_caps::kPlayable) {}
};

/// Land: ground of several lives over a cell, perhaps over a hidden block (the cell's gold), which
/// breaking its last life digs out for the hidden-block goal. Its lives are the level's strength,
/// not bounded by its one skin.
class LandPanel : public PanelDefinition {
  RT_COMPONENT(LandPanel)
 public:
  LandPanel() : PanelDefinition(panel_caps::kHittableBlocker) {}
  /// Listens to the game-ready and player-move events while enabled.
  void OnEnable() override;
  void OnDisable() override;
  /// A cell over gold holds no piece.
  bool IsFillable(BoardPanel& bp) override;
  /// Plays "ground_destroy".
  void OnHit(BoardPanel& bp) override;
  /// Shows the land crush for the lives the cell had before the hit; answers 0.
  float ShowHitEffect(BoardPanel& bp, int32_t matchColor) override;
  /// `destroyScore`; when the last life went over gold, the gold is dug out and counted for the
  /// hidden-block goal, and the gold kind's points are added.
  int32_t GetDestroyScore(BoardPanel& bp) override;
  /// Draws every land cell's view from its neighbours.
  void OnGameReady();
  /// Nothing.
  void OnPlayerMove();
  /// Redraws the land view of `bd` and of its eight neighbours that hold land.
  void SetSprite(Board& bd);

 private:
  rt::Event<>::Subscription gameReady_;
  rt::Event<>::Subscription playerMove_;
};

/// The boss witch's background cell.
class BossWitchPanel : public PanelDefinition {
  RT_COMPONENT(BossWitchPanel)
 public:
  BossWitchPanel() : PanelDefinition(panel_caps::kHole) {}
};

// Kinds without behaviour of their own -----------------------------------------------------------------
/// Answers as a plain cell, without view or tile.
class LockedChestPanel : public PanelDefinition {
  RT_COMPONENT(LockedChestPanel)
 public:
  LockedChestPanel() : PanelDefinition(panel_caps::kPlayable) {}
};

/// A solid cell without view or tile that direct hits reach and splash hits do not.
class StarFruitTreePanel : public PanelDefinition {
  RT_COMPONENT(StarFruitTreePanel)
 public:
  StarFruitTreePanel() : PanelDefinition({.solid = true, .destroyable = true}) {}
};

/// A solid cell that direct and splash hits reach; it shows nothing.
class WellPanel : public PanelDefinition {
  RT_COMPONENT(WellPanel)
 public:
  WellPanel() : PanelDefinition(panel_caps::kHittableBlocker) {}
};

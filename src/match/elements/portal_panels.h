#pragma once
/// The two panel kinds of a portal pair: a piece that falls into an entrance (`PortalA`) comes out
/// of its exit (`PortalB`). Both cells are otherwise ordinary playable cells: their pieces fall,
/// match and are swapped, and hits go to the piece.
///
/// A cell's pair number is its strength in the level less one (never below 0). It is read from the
/// level and not from the panel's durability, which the one-name skin list clamps to 0 and which
/// would pair every entrance with the first exit. Each kind maps its cells to their partners when
/// the game is ready: every cell of the kind to the first cell, in board order, of the other kind
/// with the same pair number. The kinds listen to the game-ready event only while enabled, so a
/// kind that goes leaves no listener for the next play scene.
#include <map>

#include "match/elements/panel_definition.h"

/// The pair number of a portal cell of the running level: max(0, strength - 1); 0 without a level.
int32_t PortalPairNumber(const Board& bd);

/// A portal entrance: a piece falls on only when the far side can take it.
class PortalA : public PanelDefinition {
  RT_COMPONENT(PortalA)
 public:
  PortalA()
      : PanelDefinition({.solid = true,
                         .fillable = true,
                         .matchable = true,
                         .stealable = true,
                         .switchable = true,
                         .destroyablePiece = true}) {}
  void OnEnable() override;
  void OnDisable() override;
  /// Pairs every entrance with the first exit of its pair number.
  void OnGameReady();
  /// The partner's cell below exists and can take a piece.
  bool IsFallable(BoardPanel& bp) override;
  /// The partner cell; asserts "PortalA.GetOtherSide : Can not find portal board." and answers
  /// null when the cell has none.
  Board* GetOtherSide(Board& board);

  /// Entrance cell to exit cell.
  std::map<Board*, Board*> portalDict;
};

/// A portal exit.
class PortalB : public PanelDefinition {
  RT_COMPONENT(PortalB)
 public:
  PortalB()
      : PanelDefinition({.fillable = true,
                         .matchable = true,
                         .stealable = true,
                         .switchable = true,
                         .destroyablePiece = true}) {}
  void OnEnable() override;
  void OnDisable() override;
  /// Pairs every exit with the first entrance of its pair number.
  void OnGameReady();
  /// When the cell below can take a piece, whether the partner can let its piece drop; else false.
  bool IsFallable(BoardPanel& bp) override;
  /// The partner cell; asserts "PortalB.GetOtherSide : Can not find portal board." and answers
  /// null when the cell has none.
  Board* GetOtherSide(Board& board);

  /// Exit cell to entrance cell.
  std::map<Board*, Board*> portalDict;
};

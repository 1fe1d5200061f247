#pragma once
/// The creator panel kinds: cells above the board's top (or below its bottom) that make new pieces.
/// Every creator derives from `CreatorPanel` and shares its capability row: its piece may be taken
/// by the cell below, nothing else. The glass creator, which holds its piece in play, is not a
/// `CreatorPanel`.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "match/elements/panel_caps.h"
#include "match/elements/panel_definition.h"

class CreatorPanel : public PanelDefinition {
  RT_COMPONENT(CreatorPanel)
 public:
  CreatorPanel() : PanelDefinition(panel_caps::kCreator) {}
};

/// Makes the kinds of the level's `specificBlockGenerate` by weight.
class CreatorPiecePanel : public CreatorPanel {
  RT_COMPONENT(CreatorPiecePanel)
 public:
  /// Reads `specificBlockGenerate` as pairs (kind index, weight), draws r below the weight sum and
  /// answers the kind index of the first pair whose running sum exceeds r; -1 when none does.
  int32_t GetPieceIndex();
};

#define PEBBLO_DECLARE_CREATOR(Class) \
  class Class : public CreatorPanel { \
    RT_COMPONENT(Class)               \
  };
PEBBLO_DECLARE_CREATOR(CreatorBombPanel)
PEBBLO_DECLARE_CREATOR(CreatorSpiralPanel)
PEBBLO_DECLARE_CREATOR(CreatorIcecreamPanel)
PEBBLO_DECLARE_CREATOR(CreatorSpiralBombPanel)
PEBBLO_DECLARE_CREATOR(CreatorIcecreamBombPanel)
PEBBLO_DECLARE_CREATOR(CreatorIcecreamSpiralPanel)
PEBBLO_DECLARE_CREATOR(CreatorChestKeyPanel)
PEBBLO_DECLARE_CREATOR(CreatorIcecreamChestKeyPanel)
PEBBLO_DECLARE_CREATOR(CreatorSpiralChestKeyPanel)
PEBBLO_DECLARE_CREATOR(CreatorBombChestKeyPanel)
PEBBLO_DECLARE_CREATOR(CreatorMacaroonPanel)
PEBBLO_DECLARE_CREATOR(CreatorMacaroonIcecreamPanel)
PEBBLO_DECLARE_CREATOR(CreatorMacaroonBombPanel)
PEBBLO_DECLARE_CREATOR(CreatorMacaroonChestKeyPanel)
PEBBLO_DECLARE_CREATOR(CreatorChameleonPanel)
#undef PEBBLO_DECLARE_CREATOR

/// The glass creator: a playable cell that re-makes its piece from the cell's own list.
class CreatorPieceGlassPanel : public PanelDefinition {
  RT_COMPONENT(CreatorPieceGlassPanel)
 public:
  /// The cell's record: a flat list of triples (kind index, weight, colour 0..5, or 6 for the colour
  /// the kind picks itself).
  struct Info : CellInfo {
    std::vector<int32_t> PieceInfo;
  };
  CreatorPieceGlassPanel()
      : PanelDefinition({.fillable = true, .matchable = true, .destroyablePiece = true}) {}
  /// {"PieceInfo": [...]}; an empty or malformed text, or a list that is not whole triples, is
  /// asserted and answers null.
  CellInfoPtr ConvertToPanelInfo(const std::string& data) override;
  /// A weighted pick among the cell's triples, as {"pieceIndex", "pieceColor"}; both -1 when nothing
  /// is picked. Asserts a kind index of 0 or more.
  std::map<std::string, int32_t> GetPieceInfo(Board& bd);
};

#pragma once
/// The panel kinds that span several cells: the 2 x 2 cakes and burst cakes (one kind per quarter),
/// the colour pies, and the lava-cake and pancake-fountain plates. The families are abstract; each
/// concrete kind names itself by its code (`CakeType()`, `PieType()`; the game calls it the kind's
/// `Type`, a name the component base already uses for the class).
#include <cstdint>
#include <vector>

#include "match/elements/element_types.h"
#include "match/elements/panel_caps.h"
#include "match/elements/panel_definition.h"

/// A cake quarter: solid, splash-hittable, hits reach its piece; whether a hit damages it is the
/// cake's own reckoning.
class CakePanel : public PanelDefinition {
  RT_COMPONENT(CakePanel)
 public:
  virtual CAKE_TYPE CakeType() const = 0;
  bool IsDestroyable(BoardPanel& bp) override = 0;
  /// The three other quarters of the cake `bp` belongs to; asserts "CakePanel.GetOtherCakes : Cake
  /// set is wrong." unless there are three.
  std::vector<Board*> GetOtherCakes(BoardPanel& bp);
  /// The layer of the first quarter, A to D, with lives left; `bp` when none has.
  BoardPanel* DestroyPanel(BoardPanel& bp);

 protected:
  CakePanel() : PanelDefinition({.solid = true, .splashHitable = true, .destroyablePiece = true}) {}
};

class CakePanelA : public CakePanel {
  RT_COMPONENT(CakePanelA)
 public:
  CAKE_TYPE CakeType() const override { return CAKE_TYPE::A; }
};
class CakePanelB : public CakePanel {
  RT_COMPONENT(CakePanelB)
 public:
  CAKE_TYPE CakeType() const override { return CAKE_TYPE::B; }
};
class CakePanelC : public CakePanel {
  RT_COMPONENT(CakePanelC)
 public:
  CAKE_TYPE CakeType() const override { return CAKE_TYPE::C; }
};
class CakePanelD : public CakePanel {
  RT_COMPONENT(CakePanelD)
 public:
  CAKE_TYPE CakeType() const override { return CAKE_TYPE::D; }
};

/// A burst-cake quarter; the same shape as a cake quarter.
class BurstCakePanel : public PanelDefinition {
  RT_COMPONENT(BurstCakePanel)
 public:
  virtual BURST_CAKE_TYPE CakeType() const = 0;
  bool IsDestroyable(BoardPanel& bp) override = 0;
  std::vector<Board*> GetOtherCakes(BoardPanel& bp);
  BoardPanel* DestroyPanel(BoardPanel& bp);
  /// The cell that stands for the whole burst cake: below, below-left, left or itself by quarter.
  Board* GetRootCake(BoardPanel& bp);

 protected:
  BurstCakePanel() : PanelDefinition({.solid = true, .splashHitable = true, .destroyablePiece = true}) {}
};

class BurstCakePanelA : public BurstCakePanel {
  RT_COMPONENT(BurstCakePanelA)
 public:
  BURST_CAKE_TYPE CakeType() const override { return BURST_CAKE_TYPE::A; }
};
class BurstCakePanelB : public BurstCakePanel {
  RT_COMPONENT(BurstCakePanelB)
 public:
  BURST_CAKE_TYPE CakeType() const override { return BURST_CAKE_TYPE::B; }
};
class BurstCakePanelC : public BurstCakePanel {
  RT_COMPONENT(BurstCakePanelC)
 public:
  BURST_CAKE_TYPE CakeType() const override { return BURST_CAKE_TYPE::C; }
};
class BurstCakePanelD : public BurstCakePanel {
  RT_COMPONENT(BurstCakePanelD)
 public:
  BURST_CAKE_TYPE CakeType() const override { return BURST_CAKE_TYPE::D; }
};

/// A colour pie: explodes once every slice got its colour; the board never takes lives from it.
class ColorPiePanel : public PanelDefinition {
  RT_COMPONENT(ColorPiePanel)
 public:
  virtual COLORPIE_TYPE PieType() const = 0;

 protected:
  ColorPiePanel() : PanelDefinition(panel_caps::kHittableBlocker) {}
};

class ColorPie5 : public ColorPiePanel {
  RT_COMPONENT(ColorPie5)
 public:
  COLORPIE_TYPE PieType() const override { return COLORPIE_TYPE::FIVE; }
};
class ColorPie6 : public ColorPiePanel {
  RT_COMPONENT(ColorPie6)
 public:
  COLORPIE_TYPE PieType() const override { return COLORPIE_TYPE::SIX; }
};

/// The position of a plate cell within its 2 x 2 plate: 0 bottom-left (the root), 1 bottom-right,
/// 2 top-left, 3 top-right.
struct PlateInfo : CellInfo {
  int32_t Index = 0;
};

/// The lava-cake plate; its spreader turns pieces into blockers after a four-match.
class LavaCakePlatePanel : public PanelDefinition {
  RT_COMPONENT(LavaCakePlatePanel)
 public:
  using Info = PlateInfo;
  LavaCakePlatePanel() : PanelDefinition(panel_caps::kSplashElement) {}
  /// {"Index": 0..3}; an empty or malformed text, or an index outside 0..3, is asserted and
  /// answers null.
  CellInfoPtr ConvertToPanelInfo(const std::string& data) override;
  /// Lets the view of the plate's root cell take its one hit this move.
  void SetAvailableDestroy(BoardPanel& bp);
  /// Passes the hit to the root cell's view, which applies it and calls back.
  void DestroyPanel(BoardPanel& bp, Callback onComplete);
};

/// The pancake-fountain plate; its fountain dispenses jellyfish.
class PancakeFountainPlatePanel : public PanelDefinition {
  RT_COMPONENT(PancakeFountainPlatePanel)
 public:
  using Info = PlateInfo;
  PancakeFountainPlatePanel() : PanelDefinition(panel_caps::kSplashElement) {}
  /// {"Index": 0..3}; an empty or malformed text, or an index outside 0..3, is asserted and
  /// answers null.
  CellInfoPtr ConvertToPanelInfo(const std::string& data) override;
  void SetAvailableDestroy(BoardPanel& bp);
  void DestroyPanel(BoardPanel& bp, Callback onComplete);
};

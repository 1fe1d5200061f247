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
#include "runtime/core/task.h"

/// A cake quarter: solid, splash-hittable, hits reach its piece; whether a hit damages it is the
/// cake's own reckoning.
class CakePanel : public PanelDefinition {
  RT_COMPONENT(CakePanel)
 public:
  virtual CAKE_TYPE CakeType() const = 0;
  /// Not while this is the cake's last quarter standing at durability 0 (`IsExplodable`).
  bool IsDestroyable(BoardPanel& bp) override;
  /// Reports the quarter's loss to the big-blocker goal, or explodes the cake on its last life;
  /// answers 0 (see the cake rule in elements/cake_panels.cpp).
  float ShowHitEffect(BoardPanel& bp, int32_t matchColor) override;
  /// The bottom-left quarter (A) of the cake; asserts and answers null when a cell on the way is
  /// missing or holds no cake.
  Board* GetRootCake(BoardPanel& bp);
  /// The quarter `targetType` of the cake, found from its root; another value logs "CakePanel.GetCake
  /// : Type is wrong." and answers `bp`'s own cell; null without a root.
  Board* GetCake(BoardPanel& bp, CAKE_TYPE targetType);
  /// The three other quarters of the cake `bp` belongs to, in the order C, D, B, A; asserts
  /// "CakePanel.GetOtherCakes : Cake set is wrong." unless there are three (and then answers the
  /// ones found).
  std::vector<Board*> GetOtherCakes(BoardPanel& bp);
  /// None of the other quarters has a life above durability 0.
  bool IsCakeDestroyable(BoardPanel& bp);
  /// `bp` is at durability 0 and the other quarters have nothing left.
  bool IsExplodable(BoardPanel& bp);
  /// The layer that takes a hit on `bp`: the first quarter, in the order C, D, B, A, with durability
  /// 1 or more; `bp` when none has. Null when the cake is not whole: the hit then does nothing.
  BoardPanel* DestroyPanel(BoardPanel& bp);
  /// The other quarters become plain cells; `bp`'s own panel is destroyed by force.
  void Explode(BoardPanel& bp);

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
  bool IsDestroyable(BoardPanel& bp) override;
  /// As a cake's, reporting to the burst-cake goal; the forced destroy of the explosion starts the
  /// rainbow wave.
  float ShowHitEffect(BoardPanel& bp, int32_t matchColor) override;
  /// The cell that stands for the whole burst cake: below, below-left, left or itself by quarter;
  /// asserts and answers null when a cell on the way is missing or holds no burst cake.
  Board* GetRootCake(BoardPanel& bp);
  Board* GetCake(BoardPanel& bp, BURST_CAKE_TYPE targetType);
  /// As a cake's; asserts "BurstCakePanel.GetOtherCakes : Burst Cake Set is wrong.".
  std::vector<Board*> GetOtherCakes(BoardPanel& bp);
  bool IsCakeDestroyable(BoardPanel& bp);
  bool IsExplodable(BoardPanel& bp);
  BoardPanel* DestroyPanel(BoardPanel& bp);
  void Explode(BoardPanel& bp);
  /// The wave from `rootBurstCake`: the rainbow effect, then rings 1 to 8 around it hit 0.35 s,
  /// 0.45 s, ... later (up to the first empty ring; the other quarters are left out) as by a rainbow
  /// piece with colour 6; ends after the last delay.
  rt::Task CoPerformAfterBreakingBurstCake(Board* rootBurstCake);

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
  /// Fills the slice of the hit's colour on the cell's pie view while the pie stands; answers 0.
  float ShowHitEffect(BoardPanel& bp, int32_t matchColorIndex) override;
  /// Every slice of the cell's pie view is filled; false without a view.
  bool IsExplodable(BoardPanel& bp);
  /// Starts the rainbow wave from the pie's cell (`CoShowRainbowEffect`).
  void ShowRainbowEffect(Board* bd);
  /// The burst cake's rainbow wave with `bd` as its centre.
  rt::Task CoShowRainbowEffect(Board* bd);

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
  /// The root cell's panel (index 0, bottom-left) found from `bp`'s index; a cell missing on the
  /// way is asserted and answers null.
  BoardPanel* GetRootLavaCake(BoardPanel& bp);
  /// Lets the view of the plate's root cell take its one hit this move.
  void SetAvailableDestroy(BoardPanel& bp);
  /// Passes the hit to the root cell's view, which applies it and calls back; without a root or its
  /// view the hit does nothing and calls back at once.
  void DestroyPanel(BoardPanel& bp, Callback onComplete);
};

/// The pancake-fountain plate; its fountain gives out a pancake per hit, once per drop step.
class PancakeFountainPlatePanel : public PanelDefinition {
  RT_COMPONENT(PancakeFountainPlatePanel)
 public:
  using Info = PlateInfo;
  PancakeFountainPlatePanel() : PanelDefinition(panel_caps::kSplashElement) {}
  /// {"Index": 0..3}; an empty or malformed text, or an index outside 0..3, is asserted and
  /// answers null.
  CellInfoPtr ConvertToPanelInfo(const std::string& data) override;
  /// As the lava cake's, with the fountain's messages.
  BoardPanel* GetRootPancakeFountainPlate(BoardPanel& bp);
  /// Logs "Pancake is null" and sets nothing when the root cell has no panel view.
  void SetAvailableDestroy(BoardPanel& bp);
  void DestroyPanel(BoardPanel& bp, Callback onComplete);
};

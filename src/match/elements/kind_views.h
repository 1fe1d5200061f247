#pragma once
/// The per-kind views of the pieces and panels whose elements draw more than the shared views do.
///
/// A kind's template carries its own view component in place of `Block` or `Panel`: the pool, the
/// piece and panel layers and the live counters treat it as the shared view, and each element adds
/// what it draws itself (`Block::UpdateBlock`, `Panel::Init`, `Panel::UpdatePanel`) as it is built.
/// Until an element overrides an operation, its view behaves exactly as the shared one.
#include <cstdint>
#include <string>
#include <vector>

#include "match/board/block.h"
#include "match/board/panel.h"
#include "match/elements/element_types.h"
#include "match/elements/paw_piece.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

#define PEBBLO_KIND_VIEW(Class, Base) \
  class Class : public Base {         \
    RT_COMPONENT(Class)               \
  };

// Piece views.
/// The 2 x 2 piece's view, with the picture and the second animation its template sets.
class TwoTwo : public Block {
  RT_COMPONENT(TwoTwo)
 public:
  rt::Ref<rt::Object> twotwoImg;
  rt::Ref<rt::Object> twotwoAni2;
};
PEBBLO_KIND_VIEW(Mystery, Block)
PEBBLO_KIND_VIEW(IcePop, Block)
PEBBLO_KIND_VIEW(IcecreamCone, Block)
PEBBLO_KIND_VIEW(Collect04, Block)
PEBBLO_KIND_VIEW(Collect05, Block)
PEBBLO_KIND_VIEW(CollectPenguin, Block)
/// The chameleon's view; its template may set these, the shared view draws the chameleon.
class Chameleon : public Block {
  RT_COMPONENT(Chameleon)
 public:
  int32_t defaultIndex = 0;
  std::vector<std::string> sprites;
  std::vector<std::string> materials;
  rt::Ref<rt::SpriteRenderer> spriteRenderer;
};
PEBBLO_KIND_VIEW(ChocolateCaramel, Block)
PEBBLO_KIND_VIEW(CocoaMarshmallow, Block)
/// The glazed piece's view; its template may name the coat, the shared view shows it.
class Glazed : public Block {
  RT_COMPONENT(Glazed)
 public:
  rt::Ref<rt::Object> sugar;
};
PEBBLO_KIND_VIEW(Jollyfish, Block)
PEBBLO_KIND_VIEW(SpiralSnow, Block)
PEBBLO_KIND_VIEW(SugarCookie, Block)
PEBBLO_KIND_VIEW(TimeBomb, Block)
PEBBLO_KIND_VIEW(BossPieceBlock, Block)
PEBBLO_KIND_VIEW(GravityUp, Block)
/// A yeti ball's view, a kind without behaviour; it counts the yeti ball views shown.
class YetiBall : public Block {
  RT_COMPONENT(YetiBall)
 public:
  /// Yeti ball views enabled now.
  static int32_t TotalCount;
  void OnEnable() override;
  void OnDisable() override;
};

// Panel views.
/// A colour pie's view ("ColorPie5", "ColorPie6"): one slice object per colour of the pie, shown
/// once a hit of that colour filled it.
class ColorPie : public Panel {
  RT_COMPONENT(ColorPie)
 public:
  void OnEnable() override;
  /// Back to the template's state with every slice empty.
  void Reset() override;
  /// The slices' colours by `pieType` (0 to 5 for SIX; 0, 1, 2, 3, 5 for FIVE), all empty, then
  /// `SetImage`; another type keeps the slices and only redraws them.
  void ResetSlices();
  /// Slice object i is shown exactly when slice i is filled.
  void SetImage();
  /// Fills the slice of that colour; a colour the pie has no slice for changes nothing.
  void SetColor(int32_t colorIndex);
  /// Every slice is filled.
  bool IsCollectColor() const;

  /// The pie's `Type` (the template's key; the component base has its own `Type`).
  COLORPIE_TYPE pieType = COLORPIE_TYPE::FIVE;
  std::vector<rt::Ref<rt::Object>> colorObjs;
  std::vector<bool> _getColors;
  std::vector<int32_t> colorIndexs;
};
PEBBLO_KIND_VIEW(BossBackPanel, Panel)
PEBBLO_KIND_VIEW(CookieCutter, Panel)
PEBBLO_KIND_VIEW(Creator, Panel)
/// The lava cake's plate view.
class LavaCakePlate : public Panel {
  RT_COMPONENT(LavaCakePlate)
 public:
  /// The plain pieces turned at a time.
  static constexpr int32_t CONVERT_COUNT = 4;
};
PEBBLO_KIND_VIEW(PancakeFountainPlate, Panel)
/// The portal's own view; the shared panel view draws both ends (`portalUp`, `portalDown`).
PEBBLO_KIND_VIEW(Portal, Panel)

#undef PEBBLO_KIND_VIEW

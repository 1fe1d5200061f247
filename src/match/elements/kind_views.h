#pragma once
/// The per-kind views of the pieces and panels whose elements draw more than the shared views do.
///
/// A kind's template carries its own view component in place of `Block` or `Panel`: the pool, the
/// piece and panel layers and the live counters treat it as the shared view, and each element adds
/// what it draws itself (`Block::UpdateBlock`, `Panel::Init`, `Panel::UpdatePanel`) as it is built.
/// Until an element overrides an operation, its view behaves exactly as the shared one.
#include "match/board/block.h"
#include "match/board/panel.h"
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
PEBBLO_KIND_VIEW(Chameleon, Block)
PEBBLO_KIND_VIEW(ChocolateCaramel, Block)
PEBBLO_KIND_VIEW(CocoaMarshmallow, Block)
PEBBLO_KIND_VIEW(Glazed, Block)
PEBBLO_KIND_VIEW(Jollyfish, Block)
PEBBLO_KIND_VIEW(SpiralSnow, Block)
PEBBLO_KIND_VIEW(SugarCookie, Block)
PEBBLO_KIND_VIEW(TimeBomb, Block)
PEBBLO_KIND_VIEW(BossPieceBlock, Block)
PEBBLO_KIND_VIEW(GravityUp, Block)
PEBBLO_KIND_VIEW(YetiBall, Block)

// Panel views.
PEBBLO_KIND_VIEW(ColorPie, Panel)
PEBBLO_KIND_VIEW(BossBackPanel, Panel)
PEBBLO_KIND_VIEW(CookieCutter, Panel)
PEBBLO_KIND_VIEW(Creator, Panel)
PEBBLO_KIND_VIEW(LavaCakePlate, Panel)
PEBBLO_KIND_VIEW(PancakeFountainPlate, Panel)

#undef PEBBLO_KIND_VIEW

/*
 * Registers the per-kind views with the runtime, each with its base and the fields of its own that
 * are described by name. An empty body means the kind describes nothing beyond its base. The live
 * count of yeti ball views is kept here as well.
 */
#include "match/elements/kind_views.h"

#include "runtime/core/describe.h"

RT_DESCRIBE(TwoTwo, Block) {
  d.Field("twotwoImg", &TwoTwo::twotwoImg);
  d.Field("twotwoAni2", &TwoTwo::twotwoAni2);
}
RT_DESCRIBE(Mystery, Block) {}
RT_DESCRIBE(IcePop, Block) {}
RT_DESCRIBE(IcecreamCone, Block) {}
RT_DESCRIBE(Collect04, Block) {}
RT_DESCRIBE(Collect05, Block) {}
RT_DESCRIBE(CollectPenguin, Block) {}
RT_DESCRIBE(Chameleon, Block) {
  d.Field("defaultIndex", &Chameleon::defaultIndex);
  d.Field("sprites", &Chameleon::sprites);
  d.Field("materials", &Chameleon::materials);
  d.Field("spriteRenderer", &Chameleon::spriteRenderer);
}
RT_DESCRIBE(ChocolateCaramel, Block) {}
RT_DESCRIBE(CocoaMarshmallow, Block) {}
RT_DESCRIBE(Glazed, Block) { d.Field("sugar", &Glazed::sugar); }
RT_DESCRIBE(Jollyfish, Block) {}
RT_DESCRIBE(SpiralSnow, Block) {}
RT_DESCRIBE(SugarCookie, Block) {}
RT_DESCRIBE(TimeBomb, Block) {}
RT_DESCRIBE(BossPieceBlock, Block) {}
RT_DESCRIBE(GravityUp, Block) {}
RT_DESCRIBE(PawBlock, Block) {}
RT_DESCRIBE(YetiBall, Block) {}
RT_DESCRIBE(BossBackPanel, Panel) {}
RT_DESCRIBE(CookieCutter, Panel) {}
RT_DESCRIBE(Creator, Panel) {}
RT_DESCRIBE(LavaCakePlate, Panel) {}
RT_DESCRIBE(PancakeFountainPlate, Panel) {}
RT_DESCRIBE(Portal, Panel) {}

int32_t YetiBall::TotalCount = 0;
// The base call keeps the shared view's own enabling in place. The count stays right only while
// each enable is paired with one disable.
void YetiBall::OnEnable() {
  Block::OnEnable();
  ++TotalCount;
}
void YetiBall::OnDisable() {
  Block::OnDisable();
  --TotalCount;
}

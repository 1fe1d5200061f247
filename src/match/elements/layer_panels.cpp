// The layer panels (frost, snow, lock, cage, colour icing): their sounds, hit effects, goal
// reports and counts, and the view of a cell's shaded under layer.
#include <string>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/effects/particle_player.h"
#include "match/elements/element_views.h"
#include "match/elements/layer_views.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/goal_enums.h"
#include "match/engine/mission_collect_manager.h"
#include "runtime/core/describe.h"

namespace {

// Falls back to the origin, so effects still get a position when the panel has no owner.
glm::vec3 CellPosition(const BoardPanel& bp) {
  return bp.Owner() != nullptr ? bp.Owner()->Position() : glm::vec3(0.0f);
}

// Cells whose panel kind is a T, leaving out `except`.
template <class T>
int32_t CountPanels(const BoardPanel* except) {
  const GameManager* gm = QRVUtils::GM;
  // Without a running game the count is 0, which reads the same as a board with none left.
  if (gm == nullptr) return 0;
  int32_t count = 0;
  for (const auto& bd : gm->boards) {
    const BoardPanel* panel = bd->Panel();
    // `except` is matched by address. Passing null leaves nothing out, since cells without a panel
    // are skipped anyway.
    if (panel == nullptr || panel == except || panel->PND() == nullptr) continue;
    // Goes by class, so kinds derived from T are counted too.
    if (panel->PND()->Is<T>()) ++count;
  }
  return count;
}

}  // namespace

// Frost ------------------------------------------------------------------------------------------

void FrostPanel::OnHit(BoardPanel& /*bp*/) { KXSoundHelper::Play("ice_destroy"); }

float FrostPanel::ShowHitEffect(BoardPanel& bp, int32_t /*matchColor*/) {
  GameManager* gm = QRVUtils::GM;
  auto* crash = KXPool::GetItem<ParticlePlayer>("IceCrash", gm != nullptr ? &gm->Obj() : nullptr);
  // Without a pooled effect the hit goes ahead with nothing shown.
  if (crash == nullptr) return 0.0f;
  // Uses the cell's local position, unlike the other layer effects here, so the crash must sit
  // under a parent that shares the cells' coordinate space.
  if (bp.Owner() != nullptr) crash->Obj().SetLocalPosition(bp.Owner()->LocalPosition());
  crash->Play();  // gives the crash back once its shards have fallen
  return 0.0f;
}

// Snow -------------------------------------------------------------------------------------------

void SnowPanel::OnHit(BoardPanel& /*bp*/) { KXSoundHelper::Play("snow_destroy"); }

// The effect and the goal report are independent: either manager may be absent without stopping
// the other. Durability is not looked at, so a hit that leaves snow standing is reported like the
// last one.
float SnowPanel::ShowHitEffect(BoardPanel& bp, int32_t /*matchColor*/) {
  const glm::vec3 at = CellPosition(bp);
  if (EffectManager::ins != nullptr) EffectManager::ins->CrushFixedMultiBlocker(at);
  if (MissionCollectManager* mcm = MissionCollectManager::ins()) mcm->CollectFixedMultiBlocker(at);
  return 0.0f;
}

// Lock -------------------------------------------------------------------------------------------

void LockedPanel::OnHit(BoardPanel& /*bp*/) { KXSoundHelper::Play("spiralsnow_destroy"); }

// Cage -------------------------------------------------------------------------------------------

int32_t CagePanel::TotalCount() { return CountPanels<CagePanel>(nullptr); }
int32_t CagePanel::GetCount(const BoardPanel* exceptBoard) { return CountPanels<CagePanel>(exceptBoard); }

void CagePanel::OnHit(BoardPanel& /*bp*/) { KXSoundHelper::Play("spiralsnow_destroy"); }

float CagePanel::ShowHitEffect(BoardPanel& bp, int32_t /*matchColor*/) {
  if (EffectManager::ins != nullptr) EffectManager::ins->CrushCage(CellPosition(bp));
  return 0.0f;
}

// Runs while the cell still holds its cage, which is why the count must leave `bp` out. With three
// cages standing, breaking one gives 2, where `TotalCount` would still give 3.
void CagePanel::OnPanelDestroy(BoardPanel& bp) {
  const int32_t remainCount = GetCount(&bp);
  MissionCollectManager* mcm = MissionCollectManager::ins();
  // With no mission manager there is no flight to wait for, so the event is raised at once and its
  // listeners still learn the new count.
  if (mcm == nullptr) {
    QRVRelay::onChangeRemainCage(remainCount);
    return;
  }
  // The callback captures only the number, not `bp`, so it does not depend on what the cell holds
  // when the icon lands. It reports the count as it was at the break, even if more cages have gone
  // since.
  mcm->AnimateGainETC(bp, "Cage", [remainCount] { QRVRelay::onChangeRemainCage(remainCount); });
}

// Colour icing -----------------------------------------------------------------------------------

int32_t ColorIcingPanel::TotalCount() { return CountPanels<ColorIcingPanel>(nullptr); }
int32_t ColorIcingPanel::GetCount(const BoardPanel* exceptBoard) {
  return CountPanels<ColorIcingPanel>(exceptBoard);
}

void ColorIcingPanel::OnHit(BoardPanel& /*bp*/) { KXSoundHelper::Play("snow_destroy"); }

float ColorIcingPanel::ShowHitEffect(BoardPanel& bp, int32_t /*matchColor*/) {
  // The colour is read from the cell's panel, because one kind object serves icings of every
  // colour.
  if (EffectManager::ins != nullptr) EffectManager::ins->CrushColorBlocker(CellPosition(bp), bp.ColorIndex());
  return 0.0f;
}

// Follows the cage's steps with the icing's own event: count the others first, then report at once
// or after the flight. Breaking the last icing reports 0.
void ColorIcingPanel::OnPanelDestroy(BoardPanel& bp) {
  const int32_t remainCount = GetCount(&bp);
  MissionCollectManager* mcm = MissionCollectManager::ins();
  if (mcm == nullptr) {
    QRVRelay::onChangeRemainIcing(remainCount);
    return;
  }
  mcm->AnimateGainColorBlocker(bp, "COLOR_BLOCKER",
                               [remainCount] { QRVRelay::onChangeRemainIcing(remainCount); });
}

// The under-layer view ---------------------------------------------------------------------------

void Shaded::SetSprite(int32_t life) {
  const GameManager* gm = QRVUtils::GM;
  const Data::Level* level = gm != nullptr ? gm->CurrentLevel() : nullptr;
  // A level with any puzzle infos uses the glass skins; one without them, or no current level at
  // all, uses the cocoa skins.
  const bool puzzle = level != nullptr && level->puzzleInfos && !level->puzzleInfos->empty();
  const std::vector<std::string>& sprites = puzzle ? glassSprites : cocoaSprites;
  // The size is cast to a signed type so that a negative life compares correctly. With three
  // skins, 0 to 2 pass while -1 and 3 are rejected.
  const bool inside = life >= 0 && life < static_cast<int32_t>(sprites.size());
  Kestrune::Diagnostics::Debugger::Assert(
      inside,
      "Shaded life is error! LevelNumber : " + std::to_string(level != nullptr ? level->GlobalIndex() : 0));
  // Tests the range again, so a bad life leaves the current sprite in place instead of indexing
  // past the list if the assertion returns.
  if (inside && sr) sr->SetSprite(sprites[static_cast<size_t>(life)]);
}

RT_DESCRIBE(FrostBlock, KXRecycler) {
  d.Field("sprite", &FrostBlock::sprite);
  d.Field("particles", &FrostBlock::particles);
}
RT_DESCRIBE(ColorIcing, KXRecycler) {
  d.Field("sprites", &ColorIcing::sprites);
  d.Field("spriteRenderer", &ColorIcing::spriteRenderer);
}
// Adds no fields of its own to those of `Panel`.
RT_DESCRIBE(TLNEmptyPanel, Panel) {}
RT_DESCRIBE(Shaded, KXRecycler) {
  d.Field("sr", &Shaded::sr);
  d.Field("glassSprites", &Shaded::glassSprites);
  d.Field("cocoaSprites", &Shaded::cocoaSprites);
}

// The blocker kinds' spawning, destroy effects and the caramel a chocolate caramel leaves.
#include "match/elements/blocker_pieces.h"

#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>

#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/effects/effect_manager.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/pieces/bomb_piece.h"
#include "match/pieces/line_pieces.h"
#include "match/pieces/x_piece.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween.h"

namespace {

// Lifts a level setting of 0 or below to 1, so a count left unset still allows one spawn or one
// live piece.
int32_t AtLeastOne(int32_t n) { return std::max(1, n); }

/// The spawn settings of a blocker type, or null when the level has none for it.
const Data::ImpressionInfo* InfoOf(const GameManager* gm, BLOCKER_TYPE type) {
  // A null manager, a level without records and a type past the end of the list all end in null,
  // which the callers take as "do nothing" or "no spawn".
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  if (!level || !level->blockerInfos) return nullptr;
  // A negative type turns into a huge unsigned index, so the single upper bound check rejects it
  // too.
  const auto index = static_cast<size_t>(type);
  return index < level->blockerInfos->size() ? &(*level->blockerInfos)[index] : nullptr;
}

bool Contains(const std::vector<int32_t>& lanes, int32_t lane) {
  return std::find(lanes.begin(), lanes.end(), lane) != lanes.end();
}

/// The drop direction's value with bit 2 set is 5 for up and down gravity, so lanes are columns.
constexpr int32_t kVerticalBits = 5;
// Or-ing in 4 folds 1 and 5 onto the same 5, so one comparison covers both vertical directions; 3
// | 4 gives 7 and counts as sideways.
constexpr int32_t kVerticalMask = 4;

}  // namespace

// Common ---------------------------------------------------------------------------------------------

void BlockerPiece::OnEnable() {
  // A kind that never spawns stays unsubscribed, so its counters keep their initial values.
  if (!Spawns()) return;
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { OnPlayerMove(); });
  QRVRelay::OnBoardStable.Subscribe(this, [this] { OnBoardStable(); });
}

// The handlers hold a plain pointer to this kind, so they have to go when it is disabled. This
// also runs for kinds that never subscribed.
void BlockerPiece::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
  QRVRelay::OnBoardStable.UnsubscribeAll(this);
}

void BlockerPiece::OnGameReady() {
  const Data::ImpressionInfo* info = InfoOf(GM(), BlockerType());
  if (!info) return;
  spawned = false;
  interval = 0;
  spawnableCount = AtLeastOne(info->spawnCount);
}

// Moves made while the type is at its maximum are not counted; the wait goes on from where it
// stopped once there is room again.
void BlockerPiece::OnPlayerMove() {
  const Data::ImpressionInfo* info = InfoOf(GM(), BlockerType());
  if (info && LiveCount() < info->maxCount) ++interval;
}

void BlockerPiece::OnBoardStable() {
  const Data::ImpressionInfo* info = InfoOf(GM(), BlockerType());
  if (!info) return;
  // The allowance is set, not added to, so spawns left over from one stable board do not pile up
  // for the next.
  spawnableCount = AtLeastOne(info->spawnCount);
  // The move count restarts only here, not at the spawn itself, so several pieces can enter while
  // the board is still falling. With interval 3 and spawnCount 2, both may come after the third
  // counted move, and then the count returns to 0.
  if (spawned) {
    interval = 0;
    spawned = false;
  }
}

// Asking is not free: a yes runs through SpawnTest and uses up one spawn, so call this once per
// piece to be placed.
PieceDefinition* BlockerPiece::GetSpawnableDefinition(Point pt) {
  return IsChanceOfSpawn(pt) ? this : nullptr;
}

int32_t BlockerPiece::OnPieceDestroy(GamePiece&, bool) { return destroyScore; }

bool BlockerPiece::SpawnTest(Point pt, bool minimumRule, bool columnRule) {
  GameManager* gm = GM();
  const Data::ImpressionInfo* info = InfoOf(gm, BlockerType());
  if (!info || !info->enable) return false;
  if (interval < info->interval) return false;
  const int32_t live = LiveCount();
  if (live >= AtLeastOne(info->maxCount)) return false;
  if (columnRule) {
    Data::Level& level = *gm->CurrentLevel();
    // The default list is stored in the level on first use, and later tests of every kind then
    // find it there. If both lists are missing, the lane test below refuses.
    if (!level.blockerSpawnColumn) level.blockerSpawnColumn = level.defaultSpawnColumn;
    const Board* cell = gm->Item(pt);
    const auto drop = static_cast<int32_t>(cell ? cell->dropDirection : QRV_DIRECTION::NONE);
    // A chain top at (3, 0) under vertical gravity is looked up as lane 3; one at (8, 2) under
    // sideways gravity as lane 2.
    const int32_t lane = (drop | kVerticalMask) == kVerticalBits ? pt.X : pt.Y;
    if (!level.blockerSpawnColumn || !Contains(*level.blockerSpawnColumn, lane)) return false;
  }
  if (minimumRule) {
    // With minCount 3 and spawnCount 1, a second request at one live piece still passes and takes
    // the allowance to -1; with three live it is refused. The maximum was checked earlier, so this
    // rule cannot exceed it.
    if (live >= AtLeastOne(info->minCount) && spawnableCount <= 0) return false;
  } else if (spawnableCount <= 0) {
    return false;
  }
  // The counters change only after every check has passed, so a refusal costs nothing.
  --spawnableCount;
  spawned = true;
  return true;
}

// Spiral snow ----------------------------------------------------------------------------------------

bool SpiralSnowPiece::CanSpawn(Point pt) { return SpawnTest(pt, true, !HasCreatorSpiralPanel); }
int32_t SpiralSnowPiece::LiveCount() const { return Block::TotalCount_DefaultBlocker; }

float SpiralSnowPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition*) {
  KXSoundHelper::Play("dounut_destroy");
  // The effect manager may be absent; the sound and the reported duration do not depend on it.
  if (EffectManager* effects = EffectManager::ins) effects->CrushDefalutBlocker(gp.Position());
  return kDestroySeconds;
}

void SpiralSnowPiece::OnPieceCreate(GamePiece&) { HasCreatorSpiralPanel = false; }

// Jellyfish ------------------------------------------------------------------------------------------

int32_t JollyfishPiece::LiveCount() const { return Block::TotalCount_MultiBlocker; }

float JollyfishPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition*) {
  KXSoundHelper::Play("spiralsnow_destroy");
  // The last argument picks the crush: 0 for the last life here, 1 for the first life of the
  // two-life kind.
  if (EffectManager* effects = EffectManager::ins) effects->CrushMultiBlocker(gp.Position(), 0);
  return kDestroySeconds;
}

// Without the minimum rule a spent allowance refuses until the next stable board, even when fewer
// than minCount are live.
bool Jollyfish2Piece::CanSpawn(Point pt) { return SpawnTest(pt, false, true); }
int32_t Jollyfish2Piece::LiveCount() const { return Block::TotalCount_MultiBlocker; }

float Jollyfish2Piece::ShowDestroyEffect(GamePiece& gp, PieceDefinition*) {
  KXSoundHelper::Play("spiralsnow_destroy");
  if (EffectManager* effects = EffectManager::ins) effects->CrushMultiBlocker(gp.Position(), 1);
  return kDestroySeconds;
}

// Chocolate caramel ----------------------------------------------------------------------------------

bool ChocolateCaramelPiece::CanSpawn(Point pt) { return SpawnTest(pt, true, true); }
int32_t ChocolateCaramelPiece::LiveCount() const { return Block::TotalCount_IncreaseHolder; }

float ChocolateCaramelPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) {
  // A hit without a known piece kind counts as an ordinary one and so leaves caramel.
  const bool byLinePower = hitPD && (hitPD->Is<VerticalPiece>() || hitPD->Is<HorizontalPiece>() ||
                                     hitPD->Is<XPiece>() || hitPD->Is<BombPiece>());
  GameManager* gm = GM();
  Board* bd = gp.Owner();
  if (!byLinePower && gm && bd) {
    // A level without the caramel kind gets only the sound and the crush effect.
    if (auto* caramel = gm->GetPanelType<CaramelPanel>()) {
      bd->ResetPanel(caramel, 0, nullptr, -1);
      // The panel is read after the reset, so the view that grows belongs to the new caramel.
      if (BoardPanel* layer = bd->Panel()) {
        if (rt::Object* view = layer->GO().Get()) {
          constexpr float kGrowFrom = 0.25f;
          constexpr float kGrowSeconds = 0.5f;
          // The full size is read before shrinking, because it is the tween's target; a view of
          // scale 1 starts at 0.25 and returns to 1.
          const glm::vec3 full = view->LocalScale();
          view->SetLocalScale(full * kGrowFrom);
          view->ScaleTo(full, kGrowSeconds).SetEase(rt::Ease::OutBack);
        }
      }
      CaramelPanel::IsCreatedThisTurn = false;
      // The goal counter must see the new caramel at once, not at the next one that breaks.
      QRVRelay::onChangeRemainCaramel(CaramelPanel::TotalCount());
    }
  }
  KXSoundHelper::Play("dounut_destroy");
  if (EffectManager* effects = EffectManager::ins) effects->CrushIncreaserHolder(gp.Position());
  // The reported 0.2 s does not wait for the caramel, which goes on growing for another 0.3 s.
  return kDestroySeconds;
}

// Sugar cookie ---------------------------------------------------------------------------------------

bool SugarCookiePiece::CanSpawn(Point pt) { return SpawnTest(pt, true, true); }
int32_t SugarCookiePiece::LiveCount() const { return Block::TotalCount_changer_to_normalblock; }
float SugarCookiePiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return kDestroySeconds; }

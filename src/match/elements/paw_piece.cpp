// The paw piece: its spawning, its optional match shape and the paw that flies to the hero.
#include "match/elements/paw_piece.h"

#include <algorithm>

#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "match/pieces/mystery_piece.h"
#include "runtime/core/describe.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/tween/tween.h"

// These counters are static, so every handler and the spawn test share one set. A player move
// raises `moveForPawDrop`, a stable board refills `spawnableCount`, and `IsChanceOfSpawn` spends
// from it and sets `spawned`, which lets the next stable board restart the move count.
bool PawPiece::spawned = false;
int32_t PawPiece::moveForPawDrop = 0;
int32_t PawPiece::spawnableCount = 0;
bool PawPiece::actived = false;

namespace {

const Data::Level* LevelOf(const GameManager* gm) { return gm ? gm->CurrentLevel() : nullptr; }
bool IsPawsLevel(const GameManager* gm) {
  const Data::Level* level = LevelOf(gm);
  return level && level->isPawsuseLevel;
}
int32_t AtLeastOne(int32_t n) { return std::max(1, n); }

/// The flying paw goes back to the pool however its flight ends.
class GiveBack {
 public:
  explicit GiveBack(rt::Object* sprite) : sprite_(sprite) {}
  // Two copies would hand the same sprite back to the pool twice.
  GiveBack(const GiveBack&) = delete;
  GiveBack& operator=(const GiveBack&) = delete;
  ~GiveBack() {
    if (rt::Object* sprite = sprite_.Get()) KXPool::Abandon(sprite);
  }

 private:
  rt::Ref<rt::Object> sprite_;
};

/// The flight is drawn in front of the board.
constexpr float kFlightZ = 58.0f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kGrowScale = 2.5f;
constexpr float kGrowSeconds = 0.4f;
// Starts just after the growth ends at 0.4 s, so the two scale tweens never overlap. The shrink
// ends at 0.41 + 0.6 = 1.01 s, a hair after the paw arrives.
constexpr float kShrinkAt = 0.41f;
constexpr float kShrinkScale = 0.5f;
constexpr float kShrinkSeconds = 0.6f;

}  // namespace

int32_t PawBlock::TotalCount() {
  GameManager* gm = QRVUtils::GM;
  return gm ? static_cast<int32_t>(gm->GetPieces<PawPiece>().size()) : 0;
}

void PawPiece::OnEnable() {
  // Each lambda holds a bare `this`, and the subscription is keyed by it so that `OnDisable` can
  // remove it by the same key.
  QRVRelay::OnGameReady.Subscribe(this, [this] { OnGameReady(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { OnPlayerMove(); });
  QRVRelay::OnBoardStable.Subscribe(this, [this] { OnBoardStable(); });
}

void PawPiece::OnDisable() {
  QRVRelay::OnGameReady.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
  QRVRelay::OnBoardStable.UnsubscribeAll(this);
}

void PawPiece::OnGameReady() {
  const Data::Level* level = LevelOf(GM());
  spawned = false;
  moveForPawDrop = 0;
  // A setting of 0 still gives 1 here; `IsChanceOfSpawn` tests the setting itself to refuse those
  // levels.
  spawnableCount = AtLeastOne(level ? level->PawCreateSpawnCount : 0);
}

void PawPiece::OnPlayerMove() {
  const Data::Level* level = LevelOf(GM());
  // With a maximum of 3 and 3 paws on the board the move is not counted, so the wait for the next
  // paw resumes only once one is gone.
  if (level && PawBlock::TotalCount() < level->PawCreateMaxNumber) ++moveForPawDrop;
}

void PawPiece::OnBoardStable() {
  const Data::Level* level = LevelOf(GM());
  // The allowance is set, not added to, so spawns left unused do not carry over to the next turn.
  spawnableCount = AtLeastOne(level ? level->PawCreateSpawnCount : 0);
  // Without a spawn the count stays at or above the interval, so a paw that is due remains due
  // next turn instead of waiting out the interval again.
  if (level && moveForPawDrop >= level->PawCreateInterval && spawned) {
    moveForPawDrop = 0;
    spawned = false;
  }
}

PieceDefinition* PawPiece::GetSpawnableDefinition(Point) {
  return IsPawsLevel(GM()) && IsChanceOfSpawn() ? this : nullptr;
}

bool PawPiece::IsChanceOfSpawn() {
  const Data::Level* level = LevelOf(GM());
  if (!level || !level->isPawsuseLevel || level->PawCreateSpawnCount == 0) return false;
  if (moveForPawDrop < level->PawCreateInterval) return false;
  if (PawBlock::TotalCount() >= AtLeastOne(level->PawCreateMaxNumber)) return false;
  if (spawnableCount <= 0) return false;
  // Spent only after every refusal, so a no costs nothing. The move count is left alone here,
  // which lets one turn bring several paws: an allowance of 2 goes to 1, then 0, and the third
  // request is refused.
  --spawnableCount;
  spawned = true;
  return true;
}

void PawPiece::OnPieceCreate(GamePiece& gp) {
  if (rt::Object* view = gp.GO().Get()) view->SetLocalScale(view->LocalScale());
}

bool PawPiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY, std::vector<Board*>&,
                     int32_t& score) {
  constexpr size_t kArm = 2;
  score = 0;
  if (!bd || linkX.size() < kArm || linkY.size() < kArm) return false;
  SwapMysteryPiece(bd, linkX, linkY);
  // Read after the mystery swap, which is handed `bd`, and before the hit, since the completion
  // needs the colour and kind the cell had beforehand.
  Board* base = bd;
  PieceDefinition* kind = base->PD();
  const int32_t color = base->ColorIndex();
  const bool wasMystery = kind && kind->Is<MysteryPiece>();
  Board::HitParams hit;
  hit.isByMatch = true;
  hit.isShowEffect = true;
  // Captures by value because the completion may run after `Match` has returned, when a reference
  // to its locals would dangle.
  hit.onComplete = [this, base, color, wasMystery] {
    if (!wasMystery) base->ResetPiece(this, color);
  };
  score = createScore + base->Hit(std::move(hit));
  return true;
}

std::vector<Board*> PawPiece::GetMatchedBoards(const std::vector<Board*>& linkX,
                                               const std::vector<Board*>& linkY) {
  // The first run wins when both qualify: 2 cells in `linkX` and 4 in `linkY` give `linkX`.
  if (linkX.size() > 1) return linkX;
  if (linkY.size() >= 2) return linkY;
  return {};
}

int32_t PawPiece::OnPieceDestroy(GamePiece& gp, bool) {
  GameManager* gm = GM();
  if (IsPawsLevel(gm)) {
    // Clamped before the cast, as -1 would turn into a huge unsigned index; it picks cell 0
    // instead. A position past the end gives no hero cell, and the paw then flies on the spot but
    // still asks for its jump.
    const auto at = static_cast<size_t>(std::max(0, gm->currentpawspos));
    gm->PawsherosPos = at < gm->pawsboards.size() ? gm->pawsboards[at] : nullptr;
    rt::Object* view = gp.GO().Get();
    const glm::vec3 from = view ? view->Position() : gp.Position();
    const glm::vec3 to = gm->PawsherosPos ? gm->PawsherosPos->Position() : from;
    AnimateGainSinker(from, to, gp.ColorIndex());
  }
  return destroyScore;
}

float PawPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition*) {
  if (EffectManager* effects = EffectManager::ins) effects->ShowGravityEffect(gp.Position(), gp.ColorIndex());
  return effectTime;
}

void PawPiece::AnimateGainSinker(glm::vec3 orgPostion, glm::vec3 DestPostion, int32_t colorindex) {
  // Raised before the flight starts and lowered by `CoFlight` on landing; the two must stay
  // paired.
  if (GameManager* gm = GM()) ++gm->pawsInFlight;
  StartTask(CoFlight(orgPostion, DestPostion, colorindex));
}

void PawPiece::EffectPaws(glm::vec3 orgPostion, glm::vec3 DestPostion, int32_t colorindex) {
  AnimateGainSinker(orgPostion, DestPostion, colorindex);
}

void PawPiece::AnimateGainPawDropBlock(GamePiece&) {}

// The parameters are taken by value so the suspended task keeps its own copies after the destroyed
// piece is gone.
rt::Task PawPiece::CoFlight(glm::vec3 from, glm::vec3 to, int32_t colorindex) {
  {
    rt::Object* sprite = KXPool::GetItem("GainedMissionItem2");
    // Being a local of the task, it also returns the sprite if the task is destroyed in
    // mid-flight; the landing steps below the wait do not run then.
    GiveBack giveBack(sprite);
    if (sprite) {
      if (rt::Object* coat = sprite->Find("Fonduechoco")) coat->SetActive(false);
      // A colour outside `imageNames` leaves the sprite's present picture in place.
      if (auto* renderer = sprite->Get<rt::SpriteRenderer>();
          renderer && colorindex >= 0 && colorindex < static_cast<int32_t>(imageNames.size()))
        renderer->SetSprite(imageNames[colorindex]);
      sprite->SetPosition({from.x, from.y, from.z - kFlightZ});
      QRVUtils::autoScale(*sprite);
      rt::Tween flight = rt::tween::Sequence();
      flight.Insert(0.0f, sprite->MoveTo({to.x, to.y, to.z - kFlightZ}, kFlightSeconds));
      flight.Insert(0.0f, sprite->ScaleTo(kGrowScale, kGrowSeconds));
      flight.Insert(kShrinkAt, sprite->ScaleTo(kShrinkScale, kShrinkSeconds));
      co_await flight;
    } else {
      // Without a sprite the same second passes, so the splash, the count and the hero's jump
      // still happen.
      co_await rt::Seconds(kFlightSeconds);
    }
    if (EffectManager* effects = EffectManager::ins) effects->SplashPawsEffect(to);
    KXSoundHelper::Play("91_murlo_push");
  }  // the sprite goes back before the jump is asked for
  if (GameManager* gm = GM()) {
    // A set-up for a picture forgets the flights under way without stopping them.
    if (gm->pawsInFlight > 0) --gm->pawsInFlight;
    // Called after the count is lowered, so whatever it runs sees this paw as landed.
    gm->CallNextPawsMovePump();
  }
}

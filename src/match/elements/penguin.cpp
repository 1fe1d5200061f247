// The hero of a paws level: its kind, its idle wobble and its jumps along the path.
#include "match/elements/penguin.h"

#include <memory>
#include <utility>

#include <glm/vec3.hpp>

#include "app/debugger.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "runtime/core/describe.h"
#include "runtime/tween/ease.h"

std::vector<Board*> PenguinJumpPump::penguinList;
int32_t PenguinAni::TotalCount = 0;

RT_DESCRIBE(PenguinAni, rt::Component) {}
RT_DESCRIBE(Penguin, Block) { d.Field("climberImage", &Penguin::climberImage); }

namespace {

using Debugger = Kestrune::Diagnostics::Debugger;

constexpr float kHopSeconds = 0.5f;
constexpr float kBounceOutSeconds = 0.2f;
constexpr float kBounceBackAt = 0.6f;
constexpr float kBounceBackSeconds = 0.4f;

/// The hero's squash and stretch of a jump, about its scale `s`.
void InsertSquash(rt::Tween& seq, rt::Object& hero) {
  const glm::vec3 s = hero.LocalScale();
  seq.Insert(0.0f, hero.ScaleTo({s.x, 0.8f * s.y, s.z}, 0.1f).SetEase(rt::Ease::Linear));
  seq.Insert(0.1f, hero.ScaleTo({0.9f * s.x, 0.9f * s.y, s.z}, 0.1f).SetEase(rt::Ease::OutQuart));
  seq.Insert(0.2f, hero.ScaleTo({0.9f * s.x, 1.1f * s.y, s.z}, 0.2f).SetEase(rt::Ease::OutQuart));
  seq.Insert(0.4f, hero.ScaleTo(s, 0.1f).SetEase(rt::Ease::InQuart));
}

/// Waits for the jump's tween, then lands it. A task on the hero's kind, so a new set-up stops it.
rt::Task CoLand(rt::Tween seq, Callback land) {
  co_await seq;
  land();
}

/// Runs the jump on the hero kind when there is one; without it the jump lands at once.
void Play(GameManager& gm, rt::Tween seq, Callback land) {
  if (auto* hero = gm.GetPieceType<PenguinPiece>()) {
    hero->StartTask(CoLand(std::move(seq), std::move(land)));
    return;
  }
  seq.Kill();
  land();
}

rt::Object* ViewOf(Board* bd) {
  const auto& gp = bd ? bd->Piece() : nullptr;
  return gp ? gp->GO().Get() : nullptr;
}

}  // namespace

// The kind and its view -------------------------------------------------------------------------------

int32_t PenguinPiece::OnPieceDestroy(GamePiece&, bool) { return destroyScore; }

void PenguinAni::OnEnable() {
  ++TotalCount;
  AnimationIdle();
}

void PenguinAni::OnDisable() {
  --TotalCount;
  if (idleSeq.IsActive()) idleSeq.Pause();
}

void PenguinAni::OnDestroy() { idleSeq.Kill(); }

void PenguinAni::AnimationIdle() {
  if (idleSeq.IsActive()) {
    idleSeq.Play();
    return;
  }
  rt::Object& view = Obj();
  QRVUtils::autoScale(view);
  view.SetLocalScale(glm::vec3(1.0f));
  constexpr float kStep = 0.3f;
  idleSeq = rt::tween::Sequence();
  idleSeq.Insert(0.0f, view.ScaleTo({1.05f, 0.95f, 1.0f}, kStep).SetEase(rt::Ease::Linear))
      .Insert(kStep, view.ScaleTo(glm::vec3(1.0f), kStep).SetEase(rt::Ease::Linear))
      .Insert(2 * kStep, view.ScaleTo({0.95f, 1.05f, 1.0f}, kStep).SetEase(rt::Ease::Linear))
      .Insert(3 * kStep, view.ScaleTo(glm::vec3(1.0f), kStep).SetEase(rt::Ease::Linear))
      .SetLoops(-1);
  idleSeq.Play();
}

// The jump step -------------------------------------------------------------------------------------

void PenguinJumpPump::ResetPump() {
  jumpCount = 0;
  jumped = false;
}

GamePump* PenguinJumpPump::Next() {
  GameManager& gm = *GM();
  if (!gm.IsAllBoardStable()) return this;
  // The hero on the last cell, or a level without a path, has nowhere to go.
  const auto pos = static_cast<size_t>(gm.currentpawspos);
  if (gm.currentpawspos < 0 || pos + 1 >= gm.pawsboards.size()) return this;
  Board* bd = gm.pawsboards[pos];
  Board* chgbd = gm.pawsboards[pos + 1];
  GetTopBoard(chgbd);

  if (chgbd->PND() && chgbd->PND()->Is<SnowPanel>()) {
    Debugger::Log("Blocker WaitPoint!!!");
    if (BoardPanel* panel = chgbd->Panel(); panel && panel->GO() && EffectManager::ins)
      EffectManager::ins->ShowSmokeEffect(panel->GO()->Position());
    BlockMovActJumppaws(bd, chgbd, [chgbd] {
      chgbd->Hit();
      Board::RegenForEmptyPiece(chgbd);
    });
    return this;
  }
  // A hero without a view cannot hop, and a hop begun would never end.
  if (ViewOf(bd) == nullptr) return this;
  const bool canSwap = chgbd->IsFilled() && ViewOf(chgbd) != nullptr;
  if (!canSwap && !chgbd->IsFillable()) {
    // Nothing to change places with: the hero only bounces, and the end phase runs again.
    BlockMovActJumppaws(bd, chgbd, {});
    return this;
  }
  ++jumpCount;
  Jumppaws(bd, chgbd, [this, &gm] {
    ++gm.currentpawspos;
    --jumpCount;
  });
  return this;
}

void PenguinJumpPump::Jumppaws(Board* bd, Board* chgbd, Callback onComplete) {
  Debugger::Assert(bd != nullptr, "GameManager.GetProliferatableBoards : Board is null.");
  GameManager* gm = GM();
  if (!bd || !chgbd || !gm) return;
  rt::Object* hero = ViewOf(bd);
  rt::Object* other = ViewOf(chgbd);
  const bool intoEmpty = !chgbd->IsFilled();
  if (!hero || (!intoEmpty && !other)) return;

  bd->SetState(Board::STATE::SWAP);
  chgbd->SetState(Board::STATE::SWAP);
  std::shared_ptr<GamePiece> heroPiece = bd->Piece();
  std::shared_ptr<GamePiece> otherPiece = chgbd->Piece();
  bd->SetPiece(std::move(otherPiece));
  chgbd->SetPiece(std::move(heroPiece));

  rt::Tween seq = rt::tween::Sequence();
  InsertSquash(seq, *hero);
  if (other) seq.Insert(0.0f, other->MoveTo(bd->Position(), kHopSeconds).SetEase(rt::Ease::OutQuart));
  seq.Insert(0.0f, hero->MoveTo(chgbd->Position(), kHopSeconds).SetEase(rt::Ease::InOutBack));
  KXSoundHelper::Play("penguin_jump");
  Play(*gm, std::move(seq), [bd, chgbd, intoEmpty, onComplete = std::move(onComplete)] {
    bd->IsNeedMatchCheck = true;
    chgbd->IsNeedMatchCheck = true;
    // The cell the hero left is refilled when the hero hopped into an empty cell.
    bd->IsNeedDropCheck = intoEmpty;
    bd->SetState(Board::STATE::STABLE);
    chgbd->SetState(Board::STATE::STABLE);
    if (onComplete) onComplete();
  });
}

void PenguinJumpPump::BlockMovActJumppaws(Board* bd, Board* chgbd, Callback onComplete) {
  Debugger::Assert(bd != nullptr, "GameManager.GetProliferatableBoards : Board is null.");
  GameManager* gm = GM();
  rt::Object* hero = ViewOf(bd);
  if (!bd || !chgbd || !gm || !hero) {
    if (onComplete) onComplete();
    return;
  }
  // The bounce keeps the board unsettled, so a second jump waits for it.
  bd->SetState(Board::STATE::SWAP);
  rt::Tween seq = rt::tween::Sequence();
  InsertSquash(seq, *hero);
  seq.Insert(0.0f, hero->MoveTo(chgbd->Position(), kBounceOutSeconds).SetEase(rt::Ease::InOutBack));
  seq.Insert(kBounceBackAt, hero->MoveTo(bd->Position(), kBounceBackSeconds).SetEase(rt::Ease::OutQuart));
  KXSoundHelper::Play("penguin_jump");
  Play(*gm, std::move(seq), [bd, onComplete = std::move(onComplete)] {
    bd->SetState(Board::STATE::STABLE);
    if (onComplete) onComplete();
  });
}

Board* PenguinJumpPump::GetTopBoard(Board* bd) {
  for (Board* up = bd ? bd->Top() : nullptr; up; up = up->Top())
    if (!up->PND() || !up->PND()->Is<EmptyPanel>()) return up;
  return nullptr;
}

void PenguinJumpPump::PerformBombPower(Board* bd, int32_t radius) {
  if (!bd) return;
  if (EffectManager::ins && bd->PD())
    EffectManager::ins->ColorCrushBomb(bd->Position(), bd->PD()->GetColorIndex());
  for (Board* cell : bd->GetRhombusBoardsFromDistance(radius)) cell->Hit();
  KXSoundHelper::Play("bomb");
}

GamePump* PenguinSpawnPump::Next() { return this; }

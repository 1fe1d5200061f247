// The bodies that keep a board playable until the bosses have their own rules: each answers as the
// board does where there is no boss, and every completion it is handed runs once.
#include "match/board/board.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"

namespace {

void Run(const Callback& callback) {
  if (callback) callback();
}

}  // namespace

Boss* Boss::Current() { return nullptr; }
bool Boss::Dead() const { return true; }
void Boss::SetForm(BOSS_TYPE) {}
void BossProgress::SetProgress() {}
void BossPanel::SetAvailableDestroy(BoardPanel&) {}
void BossPanel::DestroyPanel(BoardPanel&, Point, int32_t, bool, Callback onComplete) { Run(onComplete); }
bool BossPiece::IsCustomThrowBlock() { return false; }
void BossPiece::ThrowBlock(const CellInfoPtr&, Callback callback) { Run(callback); }
void BossPiece::ThrowBlock(const std::vector<Board*>&, int32_t, const CellInfoPtr&, Callback callback) {
  Run(callback);
}
int32_t BossPiece::GetContinousHitCountForDemage() { return 2; }
bool BossPiece::CanStartAttack() { return false; }
bool BossPiece::CanAngryAttack() { return false; }
void BossPiece::Move(const std::vector<Board*>&, Callback callback) { Run(callback); }
void BossPiece::OnStartAction(Callback callback) { Run(callback); }
void BossPiece::OnAngryModeAction(Callback callback) { Run(callback); }
void BossPiece::OnAttackAction(Callback callback) { Run(callback); }
void BossPiece::DestroyPiece(bool, int32_t, int32_t, Callback onComplete) { Run(onComplete); }

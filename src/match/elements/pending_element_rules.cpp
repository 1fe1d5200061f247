// The bodies that keep a board playable until each of these elements has its own rule: bosses,
// cakes and plates, creators' picks, belt and picture records and
// views. Each answers as the board does where the element is absent, and every completion it is
// handed runs once. An element that gets its rule takes its bodies out of this file.
#include <algorithm>

#include "app/tools/kx_random.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/element_records.h"
#include "match/elements/element_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

namespace {

void Run(const Callback& callback) {
  if (callback) callback();
}

/// A record text that this game cannot read yet: empty is no record; anything else is logged.
CellInfoPtr UnreadRecord(const std::string& text, const char* what) {
  if (!text.empty()) rt::log::Error("{} record is not read yet: {}", what, text);
  return nullptr;
}

}  // namespace

// Bosses ---------------------------------------------------------------------------------------------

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

// Cakes and plates -----------------------------------------------------------------------------------


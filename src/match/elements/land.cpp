// Land: ground of several lives over a cell, perhaps over a hidden block. Neighbouring land cells
// join: each view shows edges toward land neighbours and closes its corners where three neighbours
// around them are land.
#include <vector>

#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_views.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(Land, Panel) {
  d.Field("lifes", &Land::lifes);
  d.Field("left", &Land::left);
  d.Field("right", &Land::right);
  d.Field("top", &Land::top);
  d.Field("bottom", &Land::bottom);
  d.Field("leftTop", &Land::leftTop);
  d.Field("leftBottom", &Land::leftBottom);
  d.Field("rightTop", &Land::rightTop);
  d.Field("rightBottom", &Land::rightBottom);
  d.Field("leftTopDeco", &Land::leftTopDeco);
  d.Field("leftBottomDeco", &Land::leftBottomDeco);
  d.Field("rightTopDeco", &Land::rightTopDeco);
  d.Field("rightBottomDeco", &Land::rightBottomDeco);
  d.Field("goldDeco", &Land::goldDeco);
  d.Field("deco", &Land::deco);
}

RT_DESCRIBE(LandDeco, rt::Component) {
  d.Field("decoObjs", &LandDeco::decoObjs);
  d.Field("maxActiveCount", &LandDeco::maxActiveCount);
  d.Field("forceActiveCount", &LandDeco::forceActiveCount);
}

namespace {

// A null cell, or one without a panel kind, counts as not land, so callers may pass neighbours
// beyond the board's edge unchecked.
bool HasLand(const Board* bd) { return bd != nullptr && bd->PND() != nullptr && bd->PND()->Is<LandPanel>(); }

// An empty reference is skipped, so a view may leave any of its decorations unset.
void Show(const rt::Ref<rt::Object>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// Null when the cell is not land, has no view object, or its view carries no `Land`; callers skip
// such cells.
Land* LandView(const Board* bd) {
  if (!HasLand(bd)) return nullptr;
  rt::Ref<rt::Object> view = bd->Panel()->GO();
  return view ? view->Get<Land>() : nullptr;
}

}  // namespace

// The kind ---------------------------------------------------------------------------------------------

void LandPanel::OnEnable() {
  // The handlers capture a bare `this`, so both subscriptions are kept in members for `OnDisable`
  // to end.
  gameReady_ = QRVRelay::OnGameReady.Subscribe([this] { OnGameReady(); });
  playerMove_ = QRVRelay::OnPlayerMove.Subscribe([this] { OnPlayerMove(); });
}

void LandPanel::OnDisable() {
  gameReady_.Reset();
  playerMove_.Reset();
}

// Replaces the constant row, whose `fillable` is false for a hittable blocker: land without gold
// does take a piece, whatever its durability. A panel without an owner answers true.
bool LandPanel::IsFillable(BoardPanel& bp) { return bp.Owner() == nullptr || !bp.Owner()->IsGold(); }

void LandPanel::OnHit(BoardPanel& /*bp*/) { KXSoundHelper::Play("ground_destroy"); }

float LandPanel::ShowHitEffect(BoardPanel& bp, int32_t /*matchColor*/) {
  if (EffectManager::ins != nullptr && bp.Owner() != nullptr)
    EffectManager::ins->CrushHiddenBlockCover(bp.Owner()->Position(), bp.Durability());
  return 0.0f;
}

// Changes state as well as answering: digging out the gold happens here, so it must be asked once
// per hit, after the life was taken.
int32_t LandPanel::GetDestroyScore(BoardPanel& bp) {
  Board* cell = bp.Owner();
  // Durability 0 is still standing land; only the hit that takes it to -1 gets past this test.
  if (bp.Durability() >= 0 || cell == nullptr || !cell->IsGold()) return destroyScore;
  cell->ResetGold(false, Point{-1, -1});
  if (MissionCollectManager* mission = MissionCollectManager::ins()) mission->CollectHiddenBlock(*cell);
  GameManager* gm = QRVUtils::GM;
  // With a `destroyScore` of 10 and a gold kind worth 50 the hit scores 60. Without a game manager
  // or gold kind it scores 10, though the gold has already been collected.
  const GoldPiece* gold = gm != nullptr ? gm->GetPieceType<GoldPiece>() : nullptr;
  return destroyScore + (gold != nullptr ? gold->destroyScore : 0);
}

void LandPanel::OnGameReady() {
  GameManager* gm = QRVUtils::GM;
  if (gm == nullptr) return;
  // Calls each view directly, not `LandPanel::SetSprite`: the loop reaches every cell anyway, and
  // that method would redraw each neighbourhood again.
  for (const auto& bd : gm->boards)
    if (Land* view = LandView(bd.get())) view->SetSprite(*bd);
}

void LandPanel::OnPlayerMove() {}

// A change in one cell alters its side neighbours' edges and its diagonal neighbours' corners, so
// the whole 3 x 3 block is redrawn.
void LandPanel::SetSprite(Board& bd) {
  auto redraw = [](Board* cell) {
    if (Land* view = LandView(cell)) view->SetSprite(*cell);
  };
  Board* l = bd.Left();
  Board* r = bd.Right();
  redraw(&bd);
  redraw(l);
  redraw(r);
  redraw(bd.Top());
  redraw(bd.Bottom());
  // Diagonals are reached through the side cells, so these need the null check that `redraw` makes
  // for direct neighbours.
  if (l != nullptr) redraw(l->Top());
  if (r != nullptr) redraw(r->Top());
  if (l != nullptr) redraw(l->Bottom());
  if (r != nullptr) redraw(r->Bottom());
}

// The view ---------------------------------------------------------------------------------------------

void Land::SetSprite(Board& bd) {
  const bool gold = bd.IsGold();
  Show(goldDeco, gold);
  Show(deco, !gold);
  Board* l = bd.Left();
  Board* r = bd.Right();
  const bool hasLeft = HasLand(l);
  const bool hasRight = HasLand(r);
  const bool hasTop = HasLand(bd.Top());
  const bool hasBottom = HasLand(bd.Bottom());
  Show(left, hasLeft);
  Show(right, hasRight);
  Show(top, hasTop);
  Show(bottom, hasBottom);
  // Without a side cell the diagonal is passed as null, which is harmless because `hasLeft` or
  // `hasRight` is then false and hides both corner pieces.
  SetDiagonalDeco(hasLeft, hasTop, l != nullptr ? l->Top() : nullptr, leftTop, leftTopDeco);
  SetDiagonalDeco(hasLeft, hasBottom, l != nullptr ? l->Bottom() : nullptr, leftBottom, leftBottomDeco);
  SetDiagonalDeco(hasRight, hasTop, r != nullptr ? r->Top() : nullptr, rightTop, rightTopDeco);
  SetDiagonalDeco(hasRight, hasBottom, r != nullptr ? r->Bottom() : nullptr, rightBottom, rightBottomDeco);
  // Durability 2 shows `lifes[0]` and `lifes[1]`; durability 0 shows none, although the land still
  // takes one more hit.
  const int32_t durability = bd.Panel() != nullptr ? bd.Panel()->Durability() : 0;
  for (size_t i = 0; i < lifes.size(); ++i) Show(lifes[i], static_cast<int32_t>(i) < durability);
}

// A corner matters only where both adjoining sides are land. With left and top land, a land
// diagonal shows the active piece and any other diagonal the inactive one; with only left land,
// both are hidden.
void Land::SetDiagonalDeco(bool leftOrRightActived, bool topOrBottomActived, const Board* diagonalBd,
                           const rt::Ref<rt::Object>& objActiveDeco,
                           const rt::Ref<rt::Object>& objInactiveDeco) {
  if (!leftOrRightActived || !topOrBottomActived) {
    Show(objActiveDeco, false);
    Show(objInactiveDeco, false);
    return;
  }
  const bool closed = HasLand(diagonalBd);
  Show(objActiveDeco, closed);
  Show(objInactiveDeco, !closed);
}

// Visits the decorations in random order and tosses for each, keeping the number shown between
// `forceActiveCount` and `maxActiveCount`. The lower bound needs at least that many objects, and
// it wins if the two conflict.
void LandDeco::OnEnable() {
  // Works on a copy because picks are erased; `decoObjs` stays whole for the next enabling.
  std::vector<rt::Ref<rt::Object>> left = decoObjs;
  int32_t activated = 0;
  while (!left.empty()) {
    const auto pick = static_cast<size_t>(KXCommon::KXTool::Rand(0, static_cast<int32_t>(left.size())));
    // True once all the objects left are needed to reach the minimum. With 4 objects and a minimum
    // of 2, two lost tosses leave 2 == 2 - 0, so both remaining ones are shown.
    const bool forced = static_cast<int32_t>(left.size()) == forceActiveCount - activated;
    const bool active = forced || (activated < maxActiveCount && KXCommon::KXTool::Rand(0, 2) == 1);
    if (active) ++activated;
    Show(left[pick], active);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

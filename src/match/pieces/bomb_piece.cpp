// The bomb piece: its shape, its blast, and the line + bomb and bomb + bomb combinations.
#include "match/pieces/bomb_piece.h"

#include "app/sound/kx_sound_helper.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/board.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/normal_piece.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/special_powers.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(BombPiece, PieceDefinition) {}

namespace {

// A diamond of r steps holds 2 * r * (r + 1) cells besides its centre when the board has room: 12
// for radius 2, and 24 for the radius 3 of two bombs.
constexpr int32_t kBlastRadius = 2;
constexpr int32_t kBombBombRadius = 3;

// Without a mission collect manager the use goes uncounted and the power carries on.
void CountUse(Board& bd, PieceDefinition* kind, SJ_COMBINE_TYPE type) {
  if (MissionCollectManager* goals = MissionCollectManager::ins()) goals->CollectBoosterBlock(bd, kind, type);
}

/// Outside bonus time, `count` more bomb lollipops in the game record.
void CountLollipops(const GameManager* gm, int32_t count) {
  // Each call that finds a record saves it once, so two bombs combined are written as one step of
  // 2, not as two saves.
  if (gm == nullptr || gm->State() == QRV_GAMESTATE::BONUS) return;
  if (Data::GameDataRecord* record = Economy::GameRecord()) {
    record->BombLollipopCount += count;
    Economy::SaveGameRecord();
  }
}

bool IsLine(const PieceDefinition& pd) { return pd.Is<HorizontalPiece>() || pd.Is<VerticalPiece>(); }

}  // namespace

BombPiece::BombPiece()
    : BreakerPiece({.makeSound = "tm",
                    .soundOnlyInPlay = true,
                    .questCount = &LocalDailyQuestMgr::Quest_UseBombBreakerCount}) {}

bool BombPiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                      std::vector<Board*>&, int32_t& score) {
  score = 0;
  if (bd == nullptr || !MatchShape::IsCornerShape(linkX, linkY)) return false;
  // The base is passed by reference and may move to another cell here, so this has to come before
  // the bomb is made. The caller sees the moved base as well.
  SwapMysteryPiece(bd, linkX, linkY);
  constexpr float kMarkSeconds = 1.0f;
  score = MatchShape::MakeSpecialAtBase(*this, *bd, true, {"MakeBomb", kMarkSeconds});
  return true;
}

void BombPiece::PerformPower(GamePiece& gp) {
  // `HandToTwotwo` raises this flag around its hit. Returning at once keeps a handed-over bomb
  // from blasting and from adding a BOMB use or a lollipop.
  if (doNotShowEffect) return;
  Board* bd = gp.Owner();
  if (bd == nullptr) return;
  // The blast effect takes its colour from this field and not from the `color` argument, so the
  // field must be set before the call below.
  BombPieceColor = gp.ColorIndex();
  PerformBombPower(*bd, kBlastRadius, true, gp.ColorIndex());
  RecycleIdleEffect();
  CountUse(*bd, this, SJ_COMBINE_TYPE::BOMB);
  CountLollipops(GM(), 1);
}

void BombPiece::PerformBombPower(Board& bd, int32_t radius, bool showEffect, int32_t color) {
  if (showEffect && EffectManager::ins != nullptr)
    EffectManager::ins->ColorCrushBomb(bd.Position(), BombPieceColor);
  // The zero step between cells makes all hits land together at `startDelay`. The cells are still
  // walked in order, which decides what an absorber spares.
  SpecialPowers::DestroyBySequencial(*this, bd.GetRhombusBoardsFromDistance(radius), startDelay, 0.0f, 0,
                                     bd.PT(), color);
  KXSoundHelper::Play("bomb");
}

bool BombPiece::IsCombinable(GamePiece&, GamePiece& other) {
  const PieceDefinition* pd = other.PD();
  return pd != nullptr && (IsLine(*pd) || pd->Is<BombPiece>() || pd->Is<TwotwoPiece>());
}

float BombPiece::PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) {
  PieceDefinition* otherKind = other.PD();
  if (otherKind == nullptr) return startDelay;
  // Taken while both kinds are at hand; the task pays this sum only after its wait.
  const int32_t score = destroyScore + otherKind->destroyScore;
  // Both pieces leave the board before the blast lands, so the colours are read now.
  const int32_t toColor = to.ColorIndex();
  const int32_t otherColor = other.ColorIndex();
  if (IsLine(*otherKind)) {
    StartTask(CoPerformLineBombPower(&from, &to, toColor, otherColor, score));
    // The task removes the two pieces and never calls their `PerformPower`, so their uses are
    // counted here. One swap raises three goals: BOMB at `from`, then LINE and LINE_BOMB at `to`.
    CountUse(from, this, SJ_COMBINE_TYPE::BOMB);
    CountUse(to, otherKind, SJ_COMBINE_TYPE::LINE);
    CountUse(to, this, SJ_COMBINE_TYPE::LINE_BOMB);
    CountLollipops(GM(), 1);
  } else if (otherKind->Is<BombPiece>()) {
    // Set before the task starts because `PerformBombPower` reads it for the effect. The effect
    // thus shows the colour of `gp`, while the hits carry `toColor`.
    BombPieceColor = gp.ColorIndex();
    StartTask(CoPerformBombBombPower(&from, &to, toColor, otherColor, score));
    CountUse(from, this, SJ_COMBINE_TYPE::BOMB);
    CountUse(to, otherKind, SJ_COMBINE_TYPE::BOMB);
    CountUse(to, this, SJ_COMBINE_TYPE::BOMBS);
    constexpr int32_t kTwoBombs = 2;
    CountLollipops(GM(), kTwoBombs);
  } else if (otherKind->Is<TwotwoPiece>()) {
    // This branch adds no combination score, goal count or lollipop itself.
    HandToTwotwo(gp, other, TwotwoPiece::Combination_type::BOMB_);
  }
  return startDelay;
}

void BombPiece::ThreeWideCross(Board& to, int32_t color) {
  if (EffectManager::ins != nullptr) EffectManager::ins->ShowBombLineCombinationEffect(to.Position(), color);
  SpecialPowers::DestroyBySequencial(*this, to.GetBoardsFromArea(0, 1), startDelay, 0.0f, 0, to.PT(), color);
  // Each line's first cell is in the ring, which has hit it already.
  const auto line = [this, color](const Board* start, QRV_DIRECTION a, QRV_DIRECTION b) {
    // A missing neighbour drops only its own line. With no cell above `to`, for example, five of
    // the six lines still run.
    if (start == nullptr) return;
    for (QRV_DIRECTION way : {a, b})
      SpecialPowers::DestroyBySequencial(*this, start->GetBoardsInDirection(way, 0), startDelay,
                                         sequenceDelay, 1, start->PT(), color);
  };
  // Three rows and three columns are walked as separate lists, so an absorber that ends one of
  // them leaves the others running.
  line(&to, QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT);
  line(&to, QRV_DIRECTION::UP, QRV_DIRECTION::DOWN);
  line(to.Top(), QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT);
  line(to.Bottom(), QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT);
  line(to.Left(), QRV_DIRECTION::UP, QRV_DIRECTION::DOWN);
  line(to.Right(), QRV_DIRECTION::UP, QRV_DIRECTION::DOWN);
  KXSoundHelper::Play("bomb2");
}

rt::Task BombPiece::CoPerformLineBombPower(Board* from, Board* to, int32_t toColor, int32_t otherColor,
                                           int32_t score) {
  // The task holds plain pointers to both cells and uses `to` again after the wait, so the cells
  // must outlive it. A cell that is already empty is skipped.
  if (from->IsFilled()) from->RemovePiece(true, startDelay);
  if (to->IsFilled()) to->RemovePiece(true, startDelay);
  ThreeWideCross(*to, toColor);
  co_await rt::Seconds(startDelay);
  SpecialPowers::ScoreCombination(*to, score, otherColor);
}

rt::Task BombPiece::CoPerformBombBombPower(Board* from, Board* to, int32_t toColor, int32_t otherColor,
                                           int32_t score) {
  if (from->IsFilled()) from->RemovePiece(true, startDelay);
  if (to->IsFilled()) to->RemovePiece(true, startDelay);
  // The removals are requested first, with the same `startDelay` as the blast.
  PerformBombPower(*to, kBombBombRadius, true, toColor);
  co_await rt::Seconds(startDelay);
  SpecialPowers::ScoreCombination(*to, score, otherColor);
}

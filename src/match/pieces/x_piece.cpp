// The X piece: its shape, its diagonals, and the line X power it fires with another special.
#include "match/pieces/x_piece.h"

#include "app/sound/kx_sound_helper.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/board.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/normal_piece.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/special_powers.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(XPiece, PieceDefinition) {}

namespace {

// Depth of the line X power's sweeps: CoPerformLineXPower puts this in place of the cell's own z,
// while a lone X draws its sweep at the cell's position unchanged.
constexpr float kSweepDepth = -25.0f;
constexpr QRV_DIRECTION kDiagonals[] = {QRV_DIRECTION::UPRIGHT, QRV_DIRECTION::UPLEFT,
                                        QRV_DIRECTION::DOWNLEFT, QRV_DIRECTION::DOWNRIGHT};
constexpr QRV_DIRECTION kRowAndColumn[] = {QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT, QRV_DIRECTION::UP,
                                           QRV_DIRECTION::DOWN};

// The use is dropped without a word when there is no goal manager.
void CountUse(Board& bd, PieceDefinition* kind, SJ_COMBINE_TYPE type) {
  if (MissionCollectManager* goals = MissionCollectManager::ins()) goals->CollectBoosterBlock(bd, kind, type);
}

/// The goal counts of the partner and of the pair, by the partner's kind.
struct PartnerUse {
  SJ_COMBINE_TYPE partner;
  SJ_COMBINE_TYPE pair;
};
// An empty answer means the kind does not fire the line X power. The 2 x 2 piece gets one too, so
// both callers test for it separately. A kind added here is at once accepted by IsCombinable and
// fired by PerformCombinationPower.
std::optional<PartnerUse> UseWith(const PieceDefinition& other) {
  if (other.Is<HorizontalPiece>() || other.Is<VerticalPiece>())
    return PartnerUse{SJ_COMBINE_TYPE::LINE, SJ_COMBINE_TYPE::LINE_X};
  if (other.Is<BombPiece>()) return PartnerUse{SJ_COMBINE_TYPE::BOMB, SJ_COMBINE_TYPE::BOMB_X};
  if (other.Is<XPiece>()) return PartnerUse{SJ_COMBINE_TYPE::X, SJ_COMBINE_TYPE::XX};
  return std::nullopt;
}

}  // namespace

XPiece::XPiece()
    : BreakerPiece({.makeSound = "4m",
                    .soundOnlyInPlay = false,
                    .questCount = &LocalDailyQuestMgr::Quest_UseXBreakerCount}) {}

bool XPiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY, std::vector<Board*>&,
                   int32_t& score) {
  // Cleared before the tests, so a failed match also leaves a score of 0.
  score = 0;
  if (bd == nullptr || !MatchShape::IsCrossShape(*bd, linkX, linkY)) return false;
  // `bd` is a reference that this call may point at another cell, so the special has to be made
  // after it.
  SwapMysteryPiece(bd, linkX, linkY);
  constexpr float kMarkSeconds = 0.5f;
  score = MatchShape::MakeSpecialAtBase(*this, *bd, false, {"MakeLineBreakerCross", kMarkSeconds});
  return true;
}

void XPiece::PerformPower(GamePiece& gp) {
  if (doNotShowEffect) return;
  // Done before the owner test, so a piece that has no cell gives its idle effect back too.
  RecycleIdleEffect();
  Board* bd = gp.Owner();
  if (bd == nullptr) return;
  KXSoundHelper::Play("line");
  PerformXPower(*bd, gp.ColorIndex(), true);
  CountUse(*bd, this, SJ_COMBINE_TYPE::X);
}

void XPiece::PerformXPower(Board& bd, int32_t color, bool showEffect) {
  if (showEffect && EffectManager::ins != nullptr)
    EffectManager::ins->ShowXLineEffect(bd.Position(), color, LINE_EFFECT_TYPE::NORMAL);
  // The last argument is the delay from one cell to the next. Zero makes the whole diagonal go at
  // `startDelay`, where PerformRowAndColumn passes `sequenceDelay` instead.
  for (QRV_DIRECTION way : kDiagonals)
    SpecialPowers::DestroyAlong(*this, bd.GetBoardsInDirection(way, 0), bd.PT(), color, startDelay, 0.0f);
}

void XPiece::PerformRowAndColumn(Board& bd, int32_t color) {
  for (QRV_DIRECTION way : kRowAndColumn)
    SpecialPowers::DestroyAlong(*this, bd.GetBoardsInDirection(way, 0), bd.PT(), color, startDelay,
                                sequenceDelay);
}

bool XPiece::IsCombinable(GamePiece&, GamePiece& other) {
  const PieceDefinition* pd = other.PD();
  return pd != nullptr && (UseWith(*pd).has_value() || pd->Is<TwotwoPiece>());
}

float XPiece::PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) {
  PieceDefinition* otherKind = other.PD();
  if (otherKind == nullptr) return startDelay;
  // This test has to come before UseWith, whose empty answer for a 2 x 2 piece would end the
  // combination with nothing done. No use is counted on this path.
  if (otherKind->Is<TwotwoPiece>()) {
    HandToTwotwo(gp, other, TwotwoPiece::Combination_type::X_);
    return startDelay;
  }
  const std::optional<PartnerUse> use = UseWith(*otherKind);
  if (!use) return startDelay;
  // The target's colour is read before both pieces leave the board, for the sweeps and the hits.
  StartTask(CoPerformLineXPower(&from, &to, to.ColorIndex(), other.ColorIndex(),
                                destroyScore + otherKind->destroyScore));
  // Three uses are counted for a pair. An X swapped into a bomb counts X at `from`, then BOMB and
  // BOMB_X at `to`; two X pieces count X, X and XX.
  CountUse(from, this, SJ_COMBINE_TYPE::X);
  CountUse(to, otherKind, use->partner);
  CountUse(to, this, use->pair);
  return startDelay;
}

rt::Task XPiece::CoPerformLineXPower(Board* from, Board* to, int32_t toColor, int32_t otherColor,
                                     int32_t score) {
  // Both pieces go before the lines are fired, so the runs from `to` do not meet the two specials
  // themselves.
  if (from->IsFilled()) from->RemovePiece(true, startDelay);
  if (to->IsFilled()) to->RemovePiece(true, startDelay);
  // The flag holds back the destroying runs as well as the drawing, but the score below is still
  // given.
  if (!doNotShowEffect) {
    if (EffectManager* effects = EffectManager::ins) {
      glm::vec3 at = to->Position();
      at.z = kSweepDepth;
      effects->ShowHorizontalLineEffect(at, toColor, false);
      effects->ShowVerticalLineEffect(at, toColor, false);
      effects->ShowXLineEffect(at, toColor, LINE_EFFECT_TYPE::NORMAL);
    }
    // No sweep is asked for, because the one at kSweepDepth has just been shown.
    PerformXPower(*to, toColor, false);
    PerformRowAndColumn(*to, toColor);
    KXSoundHelper::Play("line");
  }
  // The score waits as long as the diagonals do, so it arrives when their cells are hit.
  co_await rt::Seconds(startDelay);
  SpecialPowers::ScoreCombination(*to, score, otherColor);
}

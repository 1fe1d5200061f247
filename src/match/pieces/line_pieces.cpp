// The line pieces: their shapes, their line, and what they do when swapped into a line or 2 x 2
// piece. The twins share every body here; `LineAxis` holds what differs.
#include "match/pieces/line_pieces.h"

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

// `LinePiece` keeps a reference to its table, not a copy, so the tables are static and outlive the
// pieces' kinds.
const LineAxis HorizontalPiece::kAxis{.own = {QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT},
                                      .cross = {QRV_DIRECTION::UP, QRV_DIRECTION::DOWN},
                                      .horizontal = true,
                                      .offMystery = true,
                                      .markTemplate = "MakeLineBreakerH",
                                      .markSeconds = 1.0f,
                                      .carried = TwotwoPiece::Combination_type::H_};
const LineAxis VerticalPiece::kAxis{.own = {QRV_DIRECTION::UP, QRV_DIRECTION::DOWN},
                                    .cross = {QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT},
                                    .horizontal = false,
                                    .offMystery = false,
                                    .markTemplate = "MakeLineBreakerV",
                                    .markSeconds = 0.5f,
                                    .carried = TwotwoPiece::Combination_type::V_};

HorizontalPiece::HorizontalPiece()
    : LinePiece(kAxis, {.makeSound = "4m",
                        .soundOnlyInPlay = false,
                        .questCount = &LocalDailyQuestMgr::Quest_UseLineBreakerCount}) {}
VerticalPiece::VerticalPiece()
    : LinePiece(kAxis, {.makeSound = "4m",
                        .soundOnlyInPlay = true,
                        .questCount = &LocalDailyQuestMgr::Quest_UseLineBreakerCount}) {}

RT_DESCRIBE(HorizontalPiece, PieceDefinition) {}
RT_DESCRIBE(VerticalPiece, PieceDefinition) {}

namespace {

/// Line sweeps stand in front of the board's pieces.
constexpr float kSweepDepth = -25.0f;

// Works on a copy, so only the sweep moves in depth and the cell stays where it is.
glm::vec3 SweepAt(const Board& bd) {
  glm::vec3 at = bd.Position();
  at.z = kSweepDepth;
  return at;
}

// The direction is a parameter and isn't read from the axis, because a combination also shows the
// sweep that crosses the kind's own line.
void ShowSweep(const Board& bd, int32_t color, bool horizontal) {
  EffectManager* effects = EffectManager::ins;
  if (effects == nullptr) return;
  if (horizontal) {
    effects->ShowHorizontalLineEffect(SweepAt(bd), color, false);
  } else {
    effects->ShowVerticalLineEffect(SweepAt(bd), color, false);
  }
}

void CountUse(Board& bd, PieceDefinition* kind, SJ_COMBINE_TYPE type) {
  if (MissionCollectManager* goals = MissionCollectManager::ins()) goals->CollectBoosterBlock(bd, kind, type);
}

/// Walks the two halves from `bd` with the kind's line timing.
void WalkHalves(PieceDefinition& kind, Board& bd, const QRV_DIRECTION (&halves)[2], int32_t color) {
  // Each half is a walk of its own with the same start delay. Both sides advance together, and an
  // absorber on the left doesn't shorten the right.
  for (QRV_DIRECTION half : halves)
    SpecialPowers::DestroyBySequencial(kind, bd.GetBoardsInDirection(half, 0), bd.PT(), color,
                                       kind.startDelay, kind.sequenceDelay);
}

// Accepts null, so an empty piece kind can be passed straight in.
bool IsLine(const PieceDefinition* pd) {
  return pd != nullptr && (pd->Is<HorizontalPiece>() || pd->Is<VerticalPiece>());
}

}  // namespace

// The colour comes from the caller: a fired piece passes its own, a combination passes the target
// cell's.
void LinePiece::FireLine(Board& bd, int32_t color) {
  if (doNotShowEffect) return;
  ShowSweep(bd, color, axis_.horizontal);
  WalkHalves(*this, bd, axis_.own, color);
  KXSoundHelper::Play("line");
}

bool LinePiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                      std::vector<Board*>&, int32_t& score) {
  score = 0;
  // The shape runs across the line it creates: a column run of 3 besides the base makes the kind
  // that clears a row. The kind that clears a column asks for the row run instead.
  const bool made =
      axis_.horizontal ? MatchShape::IsFourInColumnShape(linkY) : MatchShape::IsFourInRowShape(linkX);
  if (bd == nullptr || !made) return false;
  // May change the caller's base cell, so it must come before the piece is made there.
  if (axis_.offMystery) SwapMysteryPiece(bd, linkX, linkY);
  score = MatchShape::MakeSpecialAtBase(*this, *bd, true, {axis_.markTemplate, axis_.markSeconds});
  return true;
}

std::vector<Board*> LinePiece::GetMatchedBoards(const std::vector<Board*>& linkX,
                                                const std::vector<Board*>& linkY) {
  // Uses the same shape test as `Match`, so the cells reported agree with the piece made. A row
  // run of 3 with no column run gives the horizontal kind an empty list.
  if (axis_.horizontal) return MatchShape::IsFourInColumnShape(linkY) ? linkY : std::vector<Board*>{};
  return MatchShape::IsFourInRowShape(linkX) ? linkX : std::vector<Board*>{};
}

void LinePiece::PerformPower(GamePiece& gp) {
  if (doNotShowEffect) return;
  // The idle effect is given back even if the piece has no cell, but a silenced piece keeps it.
  RecycleIdleEffect();
  Board* bd = gp.Owner();
  if (bd == nullptr) return;
  FireLine(*bd, gp.ColorIndex());
  CountUse(*bd, this, SJ_COMBINE_TYPE::LINE);
}

// A bomb is refused here, while the bomb's own test accepts a line piece; that pair is carried out
// by `BombPiece`.
bool LinePiece::IsCombinable(GamePiece&, GamePiece& other) {
  return IsLine(other.PD()) || (other.PD() != nullptr && other.PD()->Is<TwotwoPiece>());
}

float LinePiece::PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) {
  PieceDefinition* otherKind = other.PD();
  if (otherKind != nullptr && otherKind->Is<TwotwoPiece>()) {
    // The 2 x 2 piece receives this kind's own line only, and no goal is counted in this branch.
    HandToTwotwo(gp, other, axis_.carried);
    return startDelay;
  }
  // A null or unrelated kind leaves both cells untouched.
  if (!IsLine(otherKind)) return startDelay;
  // Both pieces leave the board before the lines land, so the colours are read now.
  StartTask(CoPerformCombinationPower(&from, &to, to.ColorIndex(), other.ColorIndex(),
                                      destroyScore + otherKind->destroyScore));
  // One swap raises three goals: a LINE for each piece, then one LINES for the pair at the target.
  CountUse(from, this, SJ_COMBINE_TYPE::LINE);
  CountUse(to, otherKind, SJ_COMBINE_TYPE::LINE);
  CountUse(to, this, SJ_COMBINE_TYPE::LINES);
  return startDelay;
}

rt::Task LinePiece::CoPerformCombinationPower(Board* from, Board* to, int32_t toColor, int32_t otherColor,
                                              int32_t score) {
  // Own line and crossing line both come from this kind's axis, whatever the other piece is. Two
  // horizontal pieces therefore still clear a row and a column.
  FireLine(*to, toColor);
  ShowSweep(*to, toColor, !axis_.horizontal);
  WalkHalves(*this, *to, axis_.cross, toColor);
  // The walks' first hits land with this removal and find both cells empty: neither piece fires.
  if (from->IsFilled()) from->RemovePiece(true, startDelay);
  if (to->IsFilled()) to->RemovePiece(true, startDelay);
  // The score waits until the removals are due. Both cells are held as plain pointers, and `to`
  // must still exist after the wait.
  co_await rt::Seconds(startDelay);
  SpecialPowers::ScoreCombination(*to, score, otherColor);
}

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

const LineAxis HorizontalPiece::kAxis{.own = {QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT},
                                      .cross = {QRV_DIRECTION::UP, QRV_DIRECTION::DOWN},
                                      .horizontal = true,
                                      .markTemplate = "MakeLineBreakerH",
                                      .markSeconds = 1.0f};
const LineAxis VerticalPiece::kAxis{.own = {QRV_DIRECTION::UP, QRV_DIRECTION::DOWN},
                                    .cross = {QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT},
                                    .horizontal = false,
                                    .markTemplate = "MakeLineBreakerV",
                                    .markSeconds = 0.5f};

RT_DESCRIBE(HorizontalPiece, PieceDefinition) {}
RT_DESCRIBE(VerticalPiece, PieceDefinition) {}

namespace {

/// Line sweeps stand in front of the board's pieces.
constexpr float kSweepDepth = -25.0f;

glm::vec3 SweepAt(const Board& bd) {
  glm::vec3 at = bd.Position();
  at.z = kSweepDepth;
  return at;
}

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
  for (QRV_DIRECTION half : halves)
    SpecialPowers::DestroyBySequencial(kind, bd.GetBoardsInDirection(half, 0), bd.PT(), color,
                                       kind.startDelay, kind.sequenceDelay);
}

/// The kind's own line from `bd`: its sweep, its two halves and its sound.
template <class Kind>
void FireLine(Kind& kind, Board& bd, int32_t color) {
  if (kind.doNotShowEffect) return;
  ShowSweep(bd, color, Kind::kAxis.horizontal);
  WalkHalves(kind, bd, Kind::kAxis.own, color);
  KXSoundHelper::Play("line");
}

bool IsLine(const PieceDefinition* pd) {
  return pd != nullptr && (pd->Is<HorizontalPiece>() || pd->Is<VerticalPiece>());
}

template <class Kind>
void Fire(Kind& kind, GamePiece& gp) {
  if (kind.doNotShowEffect) return;
  kind.RecycleIdleEffect();
  Board* bd = gp.Owner();
  if (bd == nullptr) return;
  FireLine(kind, *bd, gp.ColorIndex());
  CountUse(*bd, &kind, SJ_COMBINE_TYPE::LINE);
}

/// Destroys the special without its own power and sends the 2 x 2 piece off carrying `carried`.
template <class Kind>
void HandToTwotwo(Kind& kind, GamePiece& gp, GamePiece& other, TwotwoPiece::Combination_type carried) {
  Board* mine = gp.Owner();
  Board* theirs = other.Owner();
  kind.doNotShowEffect = true;
  if (mine != nullptr) mine->Hit();
  kind.doNotShowEffect = false;
  if (auto* twotwo = dynamic_cast<TwotwoPiece*>(other.PD())) twotwo->comboType = carried;
  if (theirs != nullptr) theirs->Hit();
}

template <class Kind>
float Combine(Kind& kind, Board& from, Board& to, GamePiece& gp, GamePiece& other,
              TwotwoPiece::Combination_type carried) {
  PieceDefinition* otherKind = other.PD();
  if (otherKind != nullptr && otherKind->Is<TwotwoPiece>()) {
    HandToTwotwo(kind, gp, other, carried);
    return kind.startDelay;
  }
  if (!IsLine(otherKind)) return kind.startDelay;
  // Both pieces leave the board before the lines land, so the colours are read now.
  kind.StartTask(kind.CoPerformCombinationPower(&from, &to, to.ColorIndex(), other.ColorIndex(),
                                                kind.destroyScore + otherKind->destroyScore));
  CountUse(from, &kind, SJ_COMBINE_TYPE::LINE);
  CountUse(to, otherKind, SJ_COMBINE_TYPE::LINE);
  CountUse(to, &kind, SJ_COMBINE_TYPE::LINES);
  return kind.startDelay;
}

/// The row and the column of `to`: the kind's own line, then the crossing line, both from `to`.
template <class Kind>
rt::Task LineLine(Kind* kind, Board* from, Board* to, int32_t toColor, int32_t otherColor, int32_t score) {
  FireLine(*kind, *to, toColor);
  ShowSweep(*to, toColor, !Kind::kAxis.horizontal);
  WalkHalves(*kind, *to, Kind::kAxis.cross, toColor);
  // The walks' first hits land with this removal and find both cells empty: neither piece fires.
  if (from->IsFilled()) from->RemovePiece(true, kind->startDelay);
  if (to->IsFilled()) to->RemovePiece(true, kind->startDelay);
  co_await rt::Seconds(kind->startDelay);
  SpecialPowers::ScoreCombination(*to, score, otherColor);
}

template <class Kind>
bool MatchLine(Kind& kind, Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY, int32_t& score,
               bool made, bool offMystery) {
  score = 0;
  if (bd == nullptr || !made) return false;
  if (offMystery) kind.SwapMysteryPiece(bd, linkX, linkY);
  score = MatchShape::MakeSpecialAtBase(kind, *bd, true, {Kind::kAxis.markTemplate, Kind::kAxis.markSeconds});
  return true;
}

}  // namespace

// Horizontal ---------------------------------------------------------------------------------------

void HorizontalPiece::OnPieceCreate(GamePiece&) {
  KXSoundHelper::Play("4m");
  doNotShowEffect = false;
}

bool HorizontalPiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                            std::vector<Board*>&, int32_t& score) {
  return MatchLine(*this, bd, linkX, linkY, score, MatchShape::IsFourInColumnShape(linkY), true);
}

int32_t HorizontalPiece::OnPieceDestroy(GamePiece& gp, bool) {
  if (LocalDailyQuestMgr* quests = GM()->gameDayQuestData.Get()) ++quests->Quest_UseLineBreakerCount;
  return SpecialPowers::DestroyScore(*this, gp);
}

float HorizontalPiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return effectTime; }
void HorizontalPiece::PerformPower(GamePiece& gp) { Fire(*this, gp); }
bool HorizontalPiece::IsCombinable(GamePiece&, GamePiece& other) {
  return IsLine(other.PD()) || (other.PD() != nullptr && other.PD()->Is<TwotwoPiece>());
}
float HorizontalPiece::PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) {
  return Combine(*this, from, to, gp, other, TwotwoPiece::Combination_type::H_);
}
void HorizontalPiece::PerformHorizontalPower(Board& bd, int32_t color) { FireLine(*this, bd, color); }
rt::Task HorizontalPiece::CoPerformCombinationPower(Board* from, Board* to, int32_t toColor,
                                                    int32_t otherColor, int32_t score) {
  return LineLine(this, from, to, toColor, otherColor, score);
}

// Vertical -----------------------------------------------------------------------------------------

void VerticalPiece::OnPieceCreate(GamePiece&) {
  if (GM() != nullptr && GM()->State() == QRV_GAMESTATE::PLAY) KXSoundHelper::Play("4m");
  doNotShowEffect = false;
}

bool VerticalPiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                          std::vector<Board*>&, int32_t& score) {
  return MatchLine(*this, bd, linkX, linkY, score, MatchShape::IsFourInRowShape(linkX), false);
}

int32_t VerticalPiece::OnPieceDestroy(GamePiece& gp, bool) {
  if (LocalDailyQuestMgr* quests = GM()->gameDayQuestData.Get()) ++quests->Quest_UseLineBreakerCount;
  return SpecialPowers::DestroyScore(*this, gp);
}

float VerticalPiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return effectTime; }
void VerticalPiece::PerformPower(GamePiece& gp) { Fire(*this, gp); }
bool VerticalPiece::IsCombinable(GamePiece&, GamePiece& other) {
  return IsLine(other.PD()) || (other.PD() != nullptr && other.PD()->Is<TwotwoPiece>());
}
float VerticalPiece::PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) {
  return Combine(*this, from, to, gp, other, TwotwoPiece::Combination_type::V_);
}
void VerticalPiece::PerformVerticalPower(Board& bd, int32_t color) { FireLine(*this, bd, color); }
rt::Task VerticalPiece::CoPerformCombinationPower(Board* from, Board* to, int32_t toColor, int32_t otherColor,
                                                  int32_t score) {
  return LineLine(this, from, to, toColor, otherColor, score);
}

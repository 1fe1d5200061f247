// The two small blasts a rainbow combination converts plain pieces into: the rainbow bomb and the
// rainbow X.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/sound/kx_sound_helper.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/board.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/special_powers.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

namespace {

constexpr int32_t kNoColour = 6;
/// The rainbow bomb reaches its neighbours one after another, this much apart.
constexpr float kBombStep = 0.6f;
constexpr int32_t kBombRadius = 1;
/// The rainbow X's sweep is drawn in this colour, whatever the piece's.
constexpr int32_t kXSweepColour = 4;
// With four diagonals this gives at most eight cells besides the piece's own.
constexpr int32_t kXReach = 2;

// A null engine or any state other than PLAY keeps the clip silent.
void PlayWhilePlaying(const GameManager* gm, std::string_view clip) {
  if (gm != nullptr && gm->State() == QRV_GAMESTATE::PLAY) KXSoundHelper::Play(clip);
}

// Without a goal manager the use goes uncounted, and the blast itself is unaffected.
void CountGoal(Board& cell, PieceDefinition* kind, SJ_COMBINE_TYPE type) {
  if (MissionCollectManager* goals = MissionCollectManager::ins())
    goals->CollectBoosterBlock(cell, kind, type);
}

}  // namespace

// Rainbow bomb -----------------------------------------------------------------------------------------

void RainbowBombPiece::OnPieceCreate(GamePiece&) { PlayWhilePlaying(GM(), "tm"); }

int32_t RainbowBombPiece::OnPieceDestroy(GamePiece& gp, bool) {
  rt::log::Info("{}", "rainbowsBombPiece Destroy");
  return SpecialPowers::DestroyScore(*this, gp);
}

float RainbowBombPiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return effectTime; }

// A piece without an owner cell neither blasts nor counts towards the goals.
void RainbowBombPiece::PerformPower(GamePiece& gp) {
  Board* cell = gp.Owner();
  if (cell == nullptr) return;
  PerformBombPower(*cell, kBombRadius);
  CountGoal(*cell, this, SJ_COMBINE_TYPE::BOMB);
}

void RainbowBombPiece::PerformBombPower(Board& bd, int32_t radius) {
  // The burst is only visual: without an effect manager the hits below are still made. Its colour
  // is asked of the kind, since no piece is passed in.
  if (EffectManager* effects = EffectManager::ins) effects->ColorCrushBomb(bd.Position(), GetColorIndex());
  // The step delay is 0, so the spacing comes from kBombStep alone: four neighbours are hit at
  // startDelay plus 0.6, 1.2, 1.8 and 2.4 s.
  DestroyBySequencial(bd.GetRhombusBoardsFromDistance(radius), startDelay, 0.0f, 0, bd);
  KXSoundHelper::Play("bomb");
}

void RainbowBombPiece::DestroyBySequencial(const std::vector<Board*>& boards, float firstDelay,
                                           float stepDelay, int32_t ignoreCount, Board& bd) {
  int32_t k = 0;
  // The clamp comes before the cast because a negative count turned into size_t would be huge and
  // skip the whole list. A count past the end hits nothing.
  for (size_t i = static_cast<size_t>(std::max(0, ignoreCount)); i < boards.size(); ++i) {
    // Counts the cells actually hit, so skipped ones leave no gap in the timing.
    ++k;
    // With firstDelay 0.1 and stepDelay 0.2 the hits fall at 0.7, 1.5 and 2.3 s; even the first
    // waits one kBombStep.
    const float delay =
        firstDelay + kBombStep * static_cast<float>(k) + stepDelay * static_cast<float>(k - 1);
    boards[i]->Hit({.delay = delay, .hitPD = this, .hitPoint = bd.PT(), .matchColor = kNoColour});
  }
}

// Rainbow X ----------------------------------------------------------------------------------------------

void RainbowXPiece::OnPieceCreate(GamePiece&) { PlayWhilePlaying(GM(), "tm"); }

int32_t RainbowXPiece::OnPieceDestroy(GamePiece& gp, bool) { return SpecialPowers::DestroyScore(*this, gp); }

float RainbowXPiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return effectTime; }

void RainbowXPiece::PerformPower(GamePiece& gp) { PerformXPower(gp); }

void RainbowXPiece::PerformXPower(GamePiece& gp) {
  Board* cell = gp.Owner();
  if (cell == nullptr) return;
  // The diagonal lists do not stand in for the piece's own cell, so it gets a hit here, one that
  // sets only the delay and names no kind or colour.
  cell->Hit({.delay = startDelay});
  if (EffectManager* effects = EffectManager::ins)
    effects->ShowXLineEffect(cell->Position(), kXSweepColour, LINE_EFFECT_TYPE::SMALL);
  constexpr std::array kDiagonals{QRV_DIRECTION::UPRIGHT, QRV_DIRECTION::UPLEFT, QRV_DIRECTION::DOWNLEFT,
                                  QRV_DIRECTION::DOWNRIGHT};
  // Each call passes a step delay of 0, so all diagonals land together at startDelay and their
  // order does not affect the timing.
  for (QRV_DIRECTION direction : kDiagonals)
    DestroyBySequencial(cell->GetBoardsInDirection(direction, kXReach), startDelay, 0.0f, 0, *cell);
  CountGoal(*cell, this, SJ_COMBINE_TYPE::X);
  KXSoundHelper::Play("line");
}

void RainbowXPiece::DestroyBySequencial(const std::vector<Board*>& boards, float firstDelay, float stepDelay,
                                        int32_t ignoreCount, Board& bd) {
  for (size_t i = static_cast<size_t>(std::max(0, ignoreCount)); i < boards.size(); ++i) {
    // Here i is the place in the list, so skipped cells still use up time: with firstDelay 0.1,
    // stepDelay 0.2 and ignoreCount 2 the first hit comes at 0.5 s.
    const float delay = firstDelay + stepDelay * static_cast<float>(i);
    boards[i]->Hit({.delay = delay, .hitPD = this, .hitPoint = bd.PT(), .matchColor = kNoColour});
  }
}

RT_DESCRIBE(RainbowBombPiece, PieceDefinition) {}
RT_DESCRIBE(RainbowXPiece, PieceDefinition) {}

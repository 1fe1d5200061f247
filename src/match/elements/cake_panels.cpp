// Cakes and burst cakes: four quarter cells that share their lives. A hit on any quarter wears the
// first quarter with lives left, in the order C, D, B, A; the last life explodes the whole cake into
// plain cells, and a burst cake then sends a rainbow wave over the board.
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "app/debugger.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/rainbow_wave.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/rainbow_kinds.h"
#include "runtime/core/time.h"

using Kestrune::Diagnostics::Debugger;

namespace {

/// The quarters in the order hits wear them.
template <class Letter>
constexpr std::array<Letter, 4> kHitOrder{Letter::C, Letter::D, Letter::B, Letter::A};

// The delay grows by one step before each ring, so the first ring is hit after 0.35 seconds and
// the eighth after 1.05.
constexpr float kWaveFirstDelay = 0.25f;
constexpr float kWaveRingStep = 0.1f;
constexpr int32_t kWaveRings = 8;
/// The colour code of a hit that matches every colour.
constexpr int32_t kAllColours = 6;
constexpr int32_t kNoColour = -1;

/// The texts of one family's assertions.
struct CakeTexts {
  const char* below;
  const char* belowLeft;
  const char* left;
  const char* getCake;
  const char* otherCakes;
  // Unlike its neighbours this is not a message: `Report` passes it on as the name of the goal the
  // icon flies to.
  const char* goal;
};
constexpr CakeTexts kCakeTexts{
    "CakePanel.GetRootCake : B board is null.",     "CakePanel.GetRootCake : BL board is null.",
    "CakePanel.GetRootCake : L board is null.",     "CakePanel.GetCake : Type is wrong.",
    "CakePanel.GetOtherCakes : Cake set is wrong.", "Cake"};
constexpr CakeTexts kBurstTexts{"CakePanel.GetRootCake : B board is null.",
                                "CakePanel.GetRootCake : BL board is null.",
                                "CakePanel.GetRootCake : L board is null.",
                                "CakePanel.GetCake : Type is wrong.",
                                "BurstCakePanel.GetOtherCakes : Burst Cake Set is wrong.",
                                "BurstCake"};

/// A cell of the family's cake: it exists and its panel kind is one of the family's quarters.
template <class Family>
bool IsQuarter(const Board* bd) {
  // The order matters: the cell is tested before its panel and kind are read, so a null cell or
  // one without a panel is simply not a quarter.
  return bd != nullptr && bd->Panel() != nullptr && bd->PND() != nullptr && bd->PND()->Is<Family>();
}

template <class Family>
Family* QuarterKind(const Board* bd) {
  // The static cast relies on `IsQuarter` having just confirmed the kind.
  return IsQuarter<Family>(bd) ? static_cast<Family*>(bd->PND()) : nullptr;
}

/// The root (A) of `bp`'s cake. A cell missing on the way is asserted; the cake is then not whole and
/// the answer is null, so that nothing uses the missing cell.
template <class Family>
Board* RootOf(BoardPanel& bp, const CakeTexts& texts) {
  auto* kind = QuarterKind<Family>(bp.Owner());
  if (kind == nullptr) return nullptr;
  using Letter = decltype(kind->CakeType());
  Board* self = bp.Owner();
  Board* root = nullptr;
  // The cake is a square with A at the bottom left, B to its right, C above A and D above B. Each
  // letter walks back to A: C goes down, B goes left, and D goes down and then left.
  switch (kind->CakeType()) {
    case Letter::C: {
      root = self->Bottom();
      Debugger::Assert(root != nullptr, texts.below);
      break;
    }
    case Letter::D: {
      Board* below = self->Bottom();
      Debugger::Assert(below != nullptr, texts.below);
      root = below != nullptr ? below->Left() : nullptr;
      // The second assertion is made only when the cell below exists, so one missing cell is
      // reported once.
      if (below != nullptr) Debugger::Assert(root != nullptr, texts.belowLeft);
      break;
    }
    case Letter::B: {
      root = self->Left();
      Debugger::Assert(root != nullptr, texts.left);
      break;
    }
    default:
      root = self;
      break;
  }
  return root;
}

template <class Family, class Letter>
Board* QuarterOf(BoardPanel& bp, Letter letter, const CakeTexts& texts) {
  // Any quarter reaches any other by way of the root. Asked for D from B, the path is left to A,
  // up to C, then right to D. The answer is just the cell at that place, which may be null or hold
  // something else.
  Board* root = RootOf<Family>(bp, texts);
  if (root == nullptr) return nullptr;
  Board* cell = nullptr;
  switch (letter) {
    case Letter::C:
      cell = root->Top();
      break;
    case Letter::D:
      cell = root->Top() != nullptr ? root->Top()->Right() : nullptr;
      break;
    case Letter::B:
      cell = root->Right();
      break;
    case Letter::A:
      cell = root;
      break;
    default:
      Debugger::LogError(texts.getCake);
      // An unknown letter is logged and answered with the quarter's own cell rather than null.
      return bp.Owner();
  }
  return cell;
}

template <class Family>
std::vector<Board*> OthersOf(BoardPanel& bp, const CakeTexts& texts) {
  std::vector<Board*> others;
  auto* kind = QuarterKind<Family>(bp.Owner());
  if (kind == nullptr) return others;
  using Letter = decltype(kind->CakeType());
  for (Letter letter : kHitOrder<Letter>) {
    if (letter == kind->CakeType()) continue;
    // Cells that do not exist are left out, so the list can be shorter than three; the assertion
    // below reports that, and the callers work with what is there.
    if (Board* cell = QuarterOf<Family>(bp, letter, texts)) others.push_back(cell);
  }
  Debugger::Assert(others.size() == 3, texts.otherCakes);
  return others;
}

// Lives of 0 and below both count as spent, as does a cell without a panel. `bp`'s own lives are
// not looked at, so callers test them separately.
template <class Family>
bool NothingLeftBesides(BoardPanel& bp, const CakeTexts& texts) {
  for (Board* other : OthersOf<Family>(bp, texts))
    if (other->Panel() != nullptr && other->Panel()->Durability() > 0) return false;
  return true;
}

template <class Family>
bool Explodable(BoardPanel& bp, const CakeTexts& texts) {
  // The test is for exactly 0: a quarter already emptied by an explosion stands at -1 and does not
  // count as explodable again.
  return bp.Durability() == 0 && NothingLeftBesides<Family>(bp, texts);
}

template <class Family>
BoardPanel* HitTarget(BoardPanel& bp, const CakeTexts& texts) {
  auto* kind = QuarterKind<Family>(bp.Owner());
  if (kind == nullptr) return nullptr;
  using Letter = decltype(kind->CakeType());
  std::array<Board*, 4> quarters{};
  for (size_t i = 0; i < quarters.size(); ++i) {
    // All four quarters are verified before one is chosen, so the loop that follows can read their
    // panels without further tests.
    quarters[i] = QuarterOf<Family>(bp, kHitOrder<Letter>[i], texts);
    // Half a cake takes no hit: the board goes on as if nothing was hit.
    if (!IsQuarter<Family>(quarters[i])) return nullptr;
  }
  // With C at 0 and D, B and A at 1, a hit on A is answered with D's panel. Lives are thus lost in
  // the fixed order, wherever the hit lands.
  for (Board* quarter : quarters)
    if (quarter->Panel()->Durability() >= 1) return quarter->Panel();
  // No quarter has lives left, so the hit stays with the panel that received it.
  return &bp;
}

template <class Family>
void ExplodeCake(BoardPanel& bp, const CakeTexts& texts) {
  // The three others are set to -1 and redrawn without a destroy of their own; only `bp` goes
  // through `Destroy`, so the explosion runs once for the whole cake.
  for (Board* other : OthersOf<Family>(bp, texts)) {
    if (!IsQuarter<Family>(other)) continue;
    other->Panel()->SetDurability(-1);
    other->Panel()->Invalidate();
  }
  bp.Destroy(false, true, kNoColour, nullptr);
}

glm::vec3 CellPosition(const BoardPanel& bp) {
  return bp.Owner() != nullptr ? bp.Owner()->Position() : glm::vec3(0.0f);
}

/// The quarter's loss: the icon flies to the goal and, when it lands, the remaining count is raised.
void Report(BoardPanel& bp, const std::string& goal, Callback onLanded) {
  const glm::vec3 at = CellPosition(bp);
  // Without a mission manager there is no icon to wait for, so the landing callback runs at once
  // and listeners still learn the new count.
  if (MissionCollectManager* mission = MissionCollectManager::ins())
    mission->AnimateGainETC(bp, goal, std::move(onLanded));
  else if (onLanded)
    onLanded();
  if (EffectManager::ins != nullptr) EffectManager::ins->CrushBigBlocker(at);
  KXSoundHelper::Play("icecake_piece");
}

/// The shared hit effect; answers whether this hit was the forced destroy of an explosion.
template <class Family>
bool CakeHitEffect(BoardPanel& bp, Family& kind, const CakeTexts& texts, int32_t lives,
                   std::function<void(int32_t)> raise) {
  // The count is fixed at the time of the hit and travels with the icon: with 7 lives the goal
  // shows 6 on landing, even if more hits have followed meanwhile. The floor keeps it at 0 when
  // there is no engine or nothing is left.
  const int32_t remainCount = std::max(lives - 1, 0);
  auto onLanded = [raise = std::move(raise), remainCount] {
    if (raise) raise(remainCount);
  };
  // This quarter holds the cake's last life. It is reported like any other loss, then lives go to
  // 0 before `Explode`, so that a hit effect asked for during the explosion fails both this test
  // and the next and ends in the last branch.
  if (bp.Durability() == 1 && NothingLeftBesides<Family>(bp, texts)) {
    Report(bp, texts.goal, std::move(onLanded));
    bp.SetDurability(0);
    kind.Explode(bp);
    return false;
  }
  // An ordinary loss, with lives remaining somewhere in the cake: it is reported and nothing
  // explodes.
  if (bp.Durability() != 0 || !NothingLeftBesides<Family>(bp, texts)) {
    Report(bp, texts.goal, std::move(onLanded));
    return false;
  }
  // Here the quarter is at 0 and the others are spent. The last life was already reported, so this
  // shows a touch effect without lowering the count again.
  if (EffectManager::ins != nullptr) EffectManager::ins->ShowTouchEffect(CellPosition(bp));
  return true;
}

}  // namespace

// Cake -------------------------------------------------------------------------------------------------

Board* CakePanel::GetRootCake(BoardPanel& bp) { return RootOf<CakePanel>(bp, kCakeTexts); }
Board* CakePanel::GetCake(BoardPanel& bp, CAKE_TYPE targetType) {
  return QuarterOf<CakePanel>(bp, targetType, kCakeTexts);
}
std::vector<Board*> CakePanel::GetOtherCakes(BoardPanel& bp) { return OthersOf<CakePanel>(bp, kCakeTexts); }
bool CakePanel::IsCakeDestroyable(BoardPanel& bp) { return NothingLeftBesides<CakePanel>(bp, kCakeTexts); }
bool CakePanel::IsExplodable(BoardPanel& bp) { return Explodable<CakePanel>(bp, kCakeTexts); }
// The exact opposite of `IsExplodable`: it turns false once this quarter is at 0 and the other
// three are spent.
bool CakePanel::IsDestroyable(BoardPanel& bp) { return !IsExplodable(bp); }
BoardPanel* CakePanel::DestroyPanel(BoardPanel& bp) { return HitTarget<CakePanel>(bp, kCakeTexts); }
void CakePanel::Explode(BoardPanel& bp) { ExplodeCake<CakePanel>(bp, kCakeTexts); }

float CakePanel::ShowHitEffect(BoardPanel& bp, int32_t /*matchColor*/) {
  GameManager* gm = QRVUtils::GM;
  // The answer is dropped because nothing follows the explosion of a plain cake.
  CakeHitEffect<CakePanel>(bp, *this, kCakeTexts, gm != nullptr ? gm->CakeCount() : 0,
                           [](int32_t remain) { QRVRelay::onChangeRemainCake(remain); });
  return 0.0f;
}

// Burst cake -------------------------------------------------------------------------------------------

Board* BurstCakePanel::GetRootCake(BoardPanel& bp) { return RootOf<BurstCakePanel>(bp, kBurstTexts); }
Board* BurstCakePanel::GetCake(BoardPanel& bp, BURST_CAKE_TYPE targetType) {
  return QuarterOf<BurstCakePanel>(bp, targetType, kBurstTexts);
}
std::vector<Board*> BurstCakePanel::GetOtherCakes(BoardPanel& bp) {
  return OthersOf<BurstCakePanel>(bp, kBurstTexts);
}
bool BurstCakePanel::IsCakeDestroyable(BoardPanel& bp) {
  return NothingLeftBesides<BurstCakePanel>(bp, kBurstTexts);
}
bool BurstCakePanel::IsExplodable(BoardPanel& bp) { return Explodable<BurstCakePanel>(bp, kBurstTexts); }
bool BurstCakePanel::IsDestroyable(BoardPanel& bp) { return !IsExplodable(bp); }
BoardPanel* BurstCakePanel::DestroyPanel(BoardPanel& bp) {
  return HitTarget<BurstCakePanel>(bp, kBurstTexts);
}
void BurstCakePanel::Explode(BoardPanel& bp) { ExplodeCake<BurstCakePanel>(bp, kBurstTexts); }

float BurstCakePanel::ShowHitEffect(BoardPanel& bp, int32_t /*matchColor*/) {
  GameManager* gm = QRVUtils::GM;
  const bool exploded =
      CakeHitEffect<BurstCakePanel>(bp, *this, kBurstTexts, gm != nullptr ? gm->BurstCakeCount() : 0,
                                    [](int32_t remain) { QRVRelay::OnChangeRemainBurstCake.Raise(remain); });
  // Only the forced destroy answers true, so the wave starts once the cake is exploding and not on
  // the hits before. The root is looked up before the task starts; if it is null, the wave ends
  // without doing anything.
  if (exploded) StartTask(CoPerformAfterBreakingBurstCake(GetRootCake(bp)));
  return 0.0f;
}

rt::Task BurstCakePanel::CoPerformAfterBreakingBurstCake(Board* rootBurstCake) {
  co_await RainbowWave(rootBurstCake);
}

// Hits the board ring by ring from `centre`. The hits are all issued at once, each with its ring's
// delay, and the task then waits until the last delay has run out.
rt::Task RainbowWave(Board* centre) {
  GameManager* gm = QRVUtils::GM;
  if (centre == nullptr || gm == nullptr) co_return;
  if (EffectManager::ins != nullptr) EffectManager::ins->ShowRainbowRainbowEffect(centre->Position());
  KXSoundHelper::Play("double_rainbow");
  PieceDefinition* rainbow = gm->GetPieceType<SpecialFive>();
  float delay = kWaveFirstDelay;
  for (int32_t distance = 1; distance <= kWaveRings; ++distance) {
    const std::vector<Board*> ring = centre->GetBoardsFromDistance(distance);
    delay += kWaveRingStep;
    // The first empty ring ends the wave. The delay has already grown for it, so a wave that stops
    // at ring 4 waits 0.65 seconds, one step past the hits of ring 3.
    if (ring.empty()) break;
    for (Board* cell : ring) {
      // Quarters B, C and D of every burst cake are passed over, so a burst cake in the wave's
      // path is hit through its A cell alone and loses at most one life instead of up to four.
      // `HitTarget` then picks the quarter that wears it.
      PanelDefinition* pnd = cell->PND();
      if (pnd != nullptr &&
          (pnd->Is<BurstCakePanelB>() || pnd->Is<BurstCakePanelC>() || pnd->Is<BurstCakePanelD>()))
        continue;
      // The hit names the rainbow piece as its source and the centre as its origin.
      cell->Hit({.delay = delay, .hitPD = rainbow, .hitPoint = centre->PT(), .matchColor = kAllColours});
    }
  }
  // After eight full rings this is 1.05 seconds, the delay of the outermost hits, so whoever
  // awaits the wave resumes no earlier than they are due.
  co_await rt::Seconds(delay);
}

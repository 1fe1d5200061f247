// Bonus time: a cleared level turns each move left into a line piece that flies in from the moves
// counter, then sets off every special on the board, and is won with a star grade once the board
// has settled.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "data/model.h"
#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/board_decor.h"
#include "match/effects/effect_manager.h"
#include "match/elements/boss/boss.h"
#include "match/elements/element_views.h"
#include "match/engine/game_manager.h"
#include "match/engine/goal_targets.h"
#include "match/engine/moves_and_score.h"
#include "match/engine/play_hooks.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/anim/animator.h"
#include "runtime/core/describe.h"
#include "runtime/draw/camera.h"
#include "runtime/text/label.h"

using goal_targets::At;

namespace {

// Clear sequence.
constexpr float kClearWait = 1.7f;
constexpr float kGoalMarkerZ = -55.0f;
constexpr float kGoalMarkerScale = 5.5f;
constexpr float kGoalMarkerSeconds = 0.8f;
constexpr float kWordEffectZ = -10.0f;
constexpr int kMusicChannel = 0;
constexpr float kMusicFade = 0.5f;

// Bonus time.
constexpr float kBossType1Wait = 0.1f;
constexpr float kBossWait = 0.8f;
constexpr float kBonusWait = 3.1f;
constexpr float kFeverSeconds = 40.0f;
constexpr float kConversionGap = 0.1f;
constexpr float kAfterSpecials = 1.2f;
constexpr float kSettlePoll = 0.2f;
// Three times kConversionGap, so about three pieces are in the air at once while conversions go
// on.
constexpr float kFlightSeconds = 0.3f;
constexpr float kFlightZ = -5.0f;
constexpr float kSpecialsGap = 0.1f;
constexpr size_t kSpecialsAtOnce = 3;
// With fewer moves left than this, conversions draw kinds 0 and 1, else 2 and 3.
constexpr int32_t kManyMovesLeft = 6;
// Bonus points are scored in no colour.
constexpr int32_t kScoreWithoutColor = 6;

// The sound counter runs combo10 down to combo1, back up to combo10, and so on.
constexpr int32_t kComboHigh = 10;
constexpr int32_t kComboLow = 1;

// Every test is a dynamic_cast, so subclasses of these kinds count too, and a null definition
// answers false instead of failing.
bool IsBonusSpecial(const PieceDefinition* pd) {
  return dynamic_cast<const HorizontalPiece*>(pd) || dynamic_cast<const VerticalPiece*>(pd) ||
         dynamic_cast<const BombPiece*>(pd) || dynamic_cast<const SpecialFive*>(pd) ||
         dynamic_cast<const XPiece*>(pd) || dynamic_cast<const RainbowBombPiece*>(pd) ||
         dynamic_cast<const RainbowXPiece*>(pd) || dynamic_cast<const TwotwoPiece*>(pd);
}

// A cell without a panel answers false, so both the conversion and the set-off pass over it.
bool PieceCanBeDestroyed(const Board& bd) { return bd.Panel() && bd.Panel()->IsDestroyablePiece(); }

void DeactivateTutorial() {
  if (const auto& deactivate = MatchHooks::Instance().tutorialDeactivate) deactivate();
}

/// Gives a flying view back to the pool when the conversion ends, also when it is cut short.
struct PooledView {
  // Copying is deleted below because two holders of one view would each hand it to the pool.
  rt::Ref<rt::Object> view;
  PooledView() = default;
  PooledView(const PooledView&) = delete;
  PooledView& operator=(const PooledView&) = delete;
  ~PooledView() { GiveBack(); }
  // Clearing the reference makes a second call harmless: the conversion gives the view back when
  // it lands, and the destructor then finds nothing left to return.
  void GiveBack() {
    if (rt::Object* o = view.Get()) KXPool::Abandon(o);
    view = nullptr;
  }
};

}  // namespace

// Clear sequence -----------------------------------------------------------------------------------

void GameManager::ExecuteBonusTime() {
  // Two ways lead to StartBonus. With a hero object on a paws level it follows the marker's tween,
  // or comes at once if the pool has no marker; otherwise CoClearWaitTime calls it after
  // kClearWait seconds.
  KXSoundHelper::StopBGM(kMusicChannel, false, kMusicFade);
  const bool paths = currentLevel_ && currentLevel_->isPawsuseLevel;
  if (paths && createSinkerObj.Get()) {
    // The hero has reached its goal: the marker opens and grows, then bonus time begins at once.
    const glm::vec3 at = createSinkerObj->Position();
    createSinkerObj->SetActive(false);
    rt::Object* goal = KXPool::GetItem("Moveroad_goal");
    moveroadGoalView = goal;
    if (goal) {
      goal->SetPosition({at.x, at.y, kGoalMarkerZ});
      if (auto* marker = goal->Get<MoveroadGoal>(); marker && marker->BoxAni.Get())
        marker->BoxAni->Play("open");
      KXSoundHelper::Play("92_murlo_arrive");
      rt::Tween grow = rt::tween::Sequence();
      grow.Append(goal->ScaleTo(kGoalMarkerScale, kGoalMarkerSeconds));
      // The tween can finish after this component is gone, so the callback checks the reference
      // before it touches `this`.
      const rt::AnyRef self(this);
      grow.OnComplete([this, self] {
        if (self.Alive()) StartBonus(false);
      });
    } else {
      StartBonus(false);
    }
  } else {
    StartTask(CoClearWaitTime());
  }
  DeactivateTutorial();
}

rt::Task GameManager::CoClearWaitTime() {
  co_await rt::Seconds(kClearWait);
  StartBonus(true);
}

// `hideLollipop` is true only on the path that waited in CoClearWaitTime; after the hero's arrival
// the banner keeps its lollipop. The camera position read here places the banner and is handed on
// to CoBonusTime for the fever effect.
void GameManager::StartBonus(bool hideLollipop) {
  if (KXSoundHelper::EnableBGM()) KXSoundHelper::PlayBGM("bonustime_loop", kMusicChannel, true, true);
  glm::vec3 camPos(0.0f);
  // Without a scene (the rules alone, as tests and the bot run them) the banner stands at the origin.
  if (rt::Camera* cam = Scene::CurrentScene() ? Scene::SceneCamera() : nullptr)
    camPos = cam->Obj().LocalPosition();
  if (auto* word = KXPool::GetItem<WordEffect>("WordEffect", &Obj())) {
    word->Obj().SetLocalPosition({camPos.x, camPos.y, kWordEffectZ});
    if (hideLollipop && word->lollipop.Get()) word->lollipop->SetActive(false);
    word->StartTask(word->CoShowEffectLollipop(camPos));
  }
  DeactivateTutorial();
  StartTask(CoBonusTime(camPos));
}

// Bonus time ---------------------------------------------------------------------------------------

rt::Task GameManager::CoBonusTime(glm::vec3 camPos) {
  // The shorter waits need both a boss level and a current boss. A boss level whose boss is
  // already gone waits the full kBonusWait like any other.
  const bool bossLevel = currentLevel_ && currentLevel_->isBossGame;
  if (Boss* boss = bossLevel ? Boss::Current() : nullptr)
    co_await rt::Seconds(boss->type == 1 ? kBossType1Wait : kBossWait);
  else
    co_await rt::Seconds(kBonusWait);

  // The state must change before pieces are converted or set off: from here on GetRandomColorIndex
  // draws any colour for new pieces instead of following the level's sequence.
  SetState(QRV_GAMESTATE::BONUS);
  QRVRelay::FireOnStartBonus();
  if (EffectManager::ins) EffectManager::ins->ShowLocalEffect(camPos, "FeverTime", kFeverSeconds);

  if (!ExistBonusTime()) {
    co_await CoDestroyAllSpecialPiece();
    co_await rt::Seconds(kAfterSpecials);
  } else {
    // Holds the cells whose line piece is still in flight. ConvertNormalToSpecial adds a cell and
    // CoConvertNormalToSpecial erases it from this member on landing, so this same vector has to
    // be the one passed in below.
    bonusWaitBds.clear();
    int32_t counter = kComboHigh;
    bool isIncrease = false;
    // Taken once before the loop, so all conversions of one bonus time draw from the same pair of
    // kinds even as the moves run down.
    const int32_t remain = AllowedMoves() - Moves();
    const int32_t keepBack = ischkClearBtn ? 1 : 0;
    // Ends only if movesPerBonus is positive. With 20 allowed moves, 15 made and movesPerBonus 1,
    // five rounds run; with ischkClearBtn set, one move is held back and four run.
    while (Moves() + keepBack < AllowedMoves()) {
      if (ConvertNormalToSpecial(remain, bonusWaitBds, counter, isIncrease))
        co_await rt::Seconds(kConversionGap);
      else
        co_await CoDestroyAllSpecialPiece();
      // The move is spent whether or not a cell was found. On a board without a free normal piece
      // the round sets off the specials instead, which lets new pieces fall in for the next round.
      SetMoves(Moves() + movesPerBonus);
    }
    while (!bonusWaitBds.empty()) co_await rt::Seconds(kConversionGap);
    // Reached only once bonusWaitBds is empty, so the last line pieces have landed and the scan
    // can find them.
    co_await CoDestroyAllSpecialPiece();
    co_await rt::Seconds(kAfterSpecials);
  }

  while (!IsFinishDropAndMatch()) co_await rt::Seconds(kSettlePoll);
  // A score below the first target is raised to it before GetStarGrade is called, so that the
  // grade and the reported result both see the raised score.
  const int64_t oneStar = currentLevel_ ? At(currentLevel_->scoreToReach, 0) : 0;
  if (Score() < oneStar) SetScore(oneStar);
  if (const auto& bottomBar = MatchHooks::Instance().onBottomMissionUI) bottomBar(false);
  // EndGame stops all tasks of this component, this one included, so it has to stay the last step.
  EndGame(GAMEOVER_REASON::NONE, true, GetStarGrade());
}

bool GameManager::ExistBonusTime() {
  return Moves() < AllowedMoves() || GetDestroyableSpecialPiece().has_value();
}

// Gathers the cells that hold a destroyable normal piece and are not in `waitBds`, then draws one
// at random. Null means there is nothing to convert at the moment, not that bonus time is over.
Board* GameManager::GetBonusTargetBoard(const std::vector<Board*>& waitBds) {
  std::vector<Board*> candidates;
  for (const auto& cell : boards) {
    Board* bd = cell.get();
    if (!bd || !dynamic_cast<NormalPiece*>(bd->PD()) || !PieceCanBeDestroyed(*bd)) continue;
    if (std::ranges::find(waitBds, bd) != waitBds.end()) continue;
    candidates.push_back(bd);
  }
  if (candidates.empty()) return nullptr;
  // Rand leaves out its upper bound: 12 candidates give an index from 0 to 11.
  return candidates[static_cast<size_t>(KXCommon::KXTool::Rand(0, static_cast<int>(candidates.size())))];
}

bool GameManager::ConvertNormalToSpecial(int32_t remainTimeOrMove, std::vector<Board*>& waitBds,
                                         int32_t& count, bool& isIncrease) {
  Board* bd = GetBonusTargetBoard(waitBds);
  if (!bd) return false;
  // The cell is reserved before the flight starts. Its piece stays normal until landing, so the
  // next draw, 0.1 seconds later, could otherwise pick it again.
  waitBds.push_back(bd);
  const int32_t first = remainTimeOrMove < kManyMovesLeft ? 0 : 2;
  // Kinds 0 and 2 become horizontal pieces, 1 and 3 vertical ones. With 5 moves left the draw is
  // from 0 and 1, with 6 from 2 and 3.
  const int32_t pdIndex = KXCommon::KXTool::Rand(first, first + 2);
  // Started without being awaited, so flights overlap. The sound name is formatted before `count`
  // steps on.
  StartTask(CoConvertNormalToSpecial(waitBds, bd, pdIndex, fmt::format("combo{}", count)));
  if (isIncrease) {
    ++count;
    if (count == kComboHigh) isIncrease = false;
  } else {
    // At 2 this piece plays combo2, the count drops to 1 and the direction turns; the next piece
    // plays combo1 and the one after it combo2 again.
    --count;
    if (count == kComboLow) isIncrease = true;
  }
  return true;
}

// The sound name is taken by value because the caller's string is a temporary, while this
// coroutine goes on using it after the flight.
rt::Task GameManager::CoConvertNormalToSpecial(std::vector<Board*> /*waitBds*/, Board* bd, int32_t pdIndex,
                                               std::string soundName) {
  const bool horizontal = pdIndex == 0 || pdIndex == 2;
  PieceDefinition* pd = horizontal ? static_cast<PieceDefinition*>(GetPieceType<HorizontalPiece>())
                                   : static_cast<PieceDefinition*>(GetPieceType<VerticalPiece>());
  const PIECETYPE type = horizontal ? PIECETYPE::HORIZONTAL : PIECETYPE::VERTICAL;
  // Read before the flight, so that the view in the air and the piece placed on landing have the
  // same colour.
  const int32_t color = bd->ColorIndex();

  // The line piece flies from the moves counter to the cell it will replace.
  PooledView flying;
  TimeOrMove* counter = nullptr;
  if (const auto& moveRoot = MatchHooks::Instance().moveRoot) counter = moveRoot();
  rt::Object* view = KXPool::GetItem("Piece", counter ? &counter->Obj() : nullptr);
  flying.view = view;
  // Aims at the piece's own object where there is one, since it may stand off the cell's centre,
  // and otherwise at the cell.
  glm::vec3 target = bd->Piece() && bd->Piece()->GO().Get() ? bd->Piece()->GO()->Position() : bd->Position();
  if (const auto& toOverlay = MatchHooks::Instance().boardToOverlay) target = toOverlay(target);
  if (view) {
    if (auto* block = view->Get<Block>()) block->Init(type, color);
    if (counter && counter->count.Get()) {
      const glm::vec3 from = counter->count->Obj().LocalPosition();
      view->SetLocalPosition({from.x, from.y, from.z + kFlightZ});
    } else {
      // Without a counter to start from, the view waits on its target, and the rest of the
      // conversion runs unchanged.
      view->SetPosition(target);
    }
    QRVUtils::autoScale(*view);
    view->MoveTo(target, kFlightSeconds).SetEase(rt::Ease::Linear);
  }
  // The wait does not depend on the view, so the cell converts after the same time even if the
  // pool gave none.
  co_await rt::Seconds(kFlightSeconds);

  KXSoundHelper::Play(soundName);
  flying.GiveBack();
  bd->ResetPiece(pd, color);
  IncreaseScore(bonusScore, bd->PT(), kScoreWithoutColor);
  if (OnChangeNormalToSpecial) OnChangeNormalToSpecial(bd->Position());
  // Last on purpose: CoBonusTime takes an empty list as the sign that all conversions are
  // finished.
  std::erase(bonusWaitBds, bd);
}

// Returns at most kSpecialsAtOnce cells, the first found in board order, and nullopt rather than
// an empty list, which is what ends the loop in CoDestroyAllSpecialPiece.
std::optional<std::vector<Board*>> GameManager::GetDestroyableSpecialPiece() {
  std::vector<Board*> found;
  for (const auto& cell : boards) {
    Board* bd = cell.get();
    if (!bd || !bd->IsFilled() || !PieceCanBeDestroyed(*bd) || !IsBonusSpecial(bd->PD())) continue;
    found.push_back(bd);
    if (found.size() == kSpecialsAtOnce) break;
  }
  if (found.empty()) return std::nullopt;
  return found;
}

// Scans the board afresh after each gap, so specials that came up through cascades are set off as
// well. It returns without waiting when there are none.
rt::Task GameManager::CoDestroyAllSpecialPiece() {
  while (auto specials = GetDestroyableSpecialPiece()) {
    // The batch holds cells, not pieces, so its pointers stay valid when one hit clears the piece
    // of a later cell.
    for (Board* bd : *specials) bd->Hit();
    co_await rt::Seconds(kSpecialsGap);
  }
}

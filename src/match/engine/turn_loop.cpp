// The turn loop: the task that steps it, the shared end phase and the core steps (idle,
// wait-stable, drop, time bomb, clear, fail).
#include <string>

#include "app/debugger.h"
#include "data/data_container.h"
#include "data/model.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_pieces.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pumps.h"
#include "match/engine/special_offer_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/treasure_pieces.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"

GameManager* GamePump::GM() const { return QRVUtils::GM; }

rt::Task GameManager::CoPump() {
  if (enabledPump) co_return;
  enabledPump = true;
  while (true) {
    if (state_ == QRV_GAMESTATE::OVER) {
      enabledPump = false;
      co_return;
    }
    co_await rt::NextFrame();
    if ((state_ == QRV_GAMESTATE::PLAY || state_ == QRV_GAMESTATE::BONUS) && pump_) {
      // A power may make another step current during the frame's work (the wait-stable step until
      // its hits are made); that step wins over the answer.
      GamePump* current = pump_;
      GamePump* next = current->Next();
      if (pump_ == current) pump_ = next;
    }
  }
}

namespace {

bool AnyCollected(GameManager& gm) {
  MissionCollectManager* collector = MissionCollectManager::ins();
  return collector && gm.CurrentLevel() && collector->CollectSinker();
}

}  // namespace

GamePump* GamePump::GetNextPhaseOfEnd() {
  GameManager& gm = *GM();
  gm.isMoveActionCall = true;
  if (AnyCollected(gm)) return gm.dropPump;
  if (gm.State() == QRV_GAMESTATE::PLAY) {
    QRVRelay::FireOnBoardStable();
    QRVRelay::FireOnFinishCombo(gm.ComboCount - 1);
    gm.ComboCount = 1;
  }
  const Data::Level* level = gm.CurrentLevel();
  const bool isPaws = level && level->isPawsuseLevel;
  // A paw asks for its jump when its flight lands, and a queued jump may change nothing; on a path
  // level the fail test therefore waits for both, and the idle step runs this phase again.
  const bool jumpsPending = gm.CallJumpCnt > 0 || gm.pawsInFlight > 0;
  gm.endPhasePending = isPaws && jumpsPending;
  if (level && gm.IsClearedLevel(*level)) {
    gm.endPhasePending = false;
    return gm.clearPump;
  }
  if ((!jumpsPending || !isPaws) && gm.IsFailLevel()) return gm.failPump;
  return gm.idlePump;
}

// Idle -----------------------------------------------------------------------------------------------

void IdlePump::ResetPump() {
  GameManager& gm = *GM();
  suggestionTimer = gm.suggestionTimer;
  dropDirectionAniTimer = gm.dropDirectionAniTimer;
}

GamePump* IdlePump::Next() {
  GameManager& gm = *GM();
  if (gm.State() == QRV_GAMESTATE::OVER || !gm.IsAllBoardStable()) return this;
  if (gm.endPhasePending) {
    // Queued hero jumps run from the engine's frame work while this flag keeps the turn open.
    if (gm.CallJumpCnt > 0 || gm.pawsInFlight > 0) return this;
    gm.endPhasePending = false;
    return GetNextPhaseOfEnd();
  }
  gm.isMoveActionCall = false;

  bool needDrop = false;
  bool needMatch = false;
  for (const auto& bd : gm.boards) {
    needDrop = needDrop || bd->IsNeedDropCheck;
    needMatch = needMatch || bd->IsNeedMatchCheck;
  }
  if (needDrop || needMatch) ResetPump();
  if (needMatch) {
    rt::log::Info("{}", "swapping");
    if (gm.isActEff_SpecialPiece) {
      rt::log::Info("{}", "swapping : effect! checks");
      if (EffectManager* effects = EffectManager::ins)
        if (rt::Object* notice = effects->specialBlocksNotiEffect.Get()) notice->SetActive(false);
      gm.isActEff_SpecialPiece = false;
      suggestionTimer = 0.0f;
    }
  }
  if (needDrop) return gm.dropPump;
  if (needMatch) return gm.matchPump;

  const Data::Level* level = gm.CurrentLevel();
  constexpr int32_t kBoosterTutorialLevel = 10;
  if (level && level->GlobalIndex() == kBoosterTutorialLevel && !gm.isTutorialBuster && gm.Moves() == 2) {
    gm.isTutorialBuster = true;
    const MatchHooks& hooks = MatchHooks::Instance();
    if (hooks.tutorialAvailable)
      if (auto condId = hooks.tutorialAvailable(kBoosterTutorialLevel, 2); condId && hooks.tutorialActivate)
        hooks.tutorialActivate(*condId);
  }
  // The gauge's own count, against a target of at least 1 (a lower one never fills it).
  if (level && level->isSpecialItemOfferGame && SpecialOfferManager::SO && SpecialOfferManager::SO->IsFull())
    return gm.specialOfferpump;

  gm.ComboCount = 1;
  if (gm.State() != QRV_GAMESTATE::PLAY) return this;

  if (gm.IsSuggestablePieces()) {
    const float dt = rt::time::Delta();
    suggestionTimer -= dt;
    bool shown = true;
    // A lesson on screen shows the player what to do; a hint of the rules' own would point at a
    // move that the lesson does not let through.
    const MatchHooks& hooks = MatchHooks::Instance();
    if (hooks.tutorialActive && hooks.tutorialActive()) {
      gm.StopSuggestPiece();
      suggestionTimer = gm.suggestionTimer;
    } else if (suggestionTimer < 0.0f) {
      suggestionTimer = gm.suggestionTimer;
      shown = gm.SuggestPiece();
    }
    if (shown) {
      if (gm.isShowableDropDirection) {
        dropDirectionAniTimer -= dt;
        if (dropDirectionAniTimer < 0.0f || !gm.isSawStartDropAni) {
          gm.isSawStartDropAni = true;
          dropDirectionAniTimer = gm.dropDirectionAniTimer;
          gm.ShowDropDirectionAnimation();
        }
      }
      gm.CheckHideMarshMallow();
      return this;
    }
  }
  return gm.shufflePump;
}

// Wait-stable ----------------------------------------------------------------------------------------

void WaitStablePump::ResetPump() { elapsedTime = 0.0f; }

GamePump* WaitStablePump::Next() {
  elapsedTime += rt::time::Delta();
  if (MinWaitTime >= elapsedTime) return this;
  if (!GM()->IsAllBoardStable()) return this;
  elapsedTime = 0.0f;
  return GM()->idlePump;
}

// Drop -----------------------------------------------------------------------------------------------

void DropPump::ResetPump() {
  GameManager& gm = *GM();
  retryCount = 0;
  Board* origin = gm.Item(0, 0);
  if (!origin) return;
  gm.spawnableTopBoards = origin->GetSpawnableTopBoards();
  gm.spawnableBottomBoards = origin->GetSpawnableBottomBoards();
  const std::string level =
      "LevelNumber : " + std::to_string(gm.CurrentLevel() ? gm.CurrentLevel()->GlobalIndex() : 0);
  Kestrune::Diagnostics::Debugger::Assert(!gm.spawnableTopBoards.empty(),
                                          level + "GM.spawnableTopBoards count error");
  Kestrune::Diagnostics::Debugger::Assert(!gm.spawnableBottomBoards.empty(),
                                          level + "GM.spawnableBottomBoards count error");
}

namespace {

/// The sinker scan of the settled board: true when a sinker was collected (the board falls again).
/// Without a goal cell in the level nothing can be collected.
bool CollectSinkers(GameManager& gm) {
  const Data::Level* level = gm.CurrentLevel();
  if (!level || !level->sinkerGoal || level->sinkerGoal->size() < 2) return false;
  MissionCollectManager* collector = MissionCollectManager::ins();
  if (!collector) return false;
  const int32_t goalY = (*level->sinkerGoal)[1];
  const bool reversed = level->isReverseGravityUseLevel;
  for (const auto& bd : gm.boards) {
    PieceDefinition* pd = bd->PD();
    if (!pd || !pd->Is<TreasurePiece>() || pd->Is<PenguinPiece>()) continue;
    const bool pastGoal = reversed ? bd->Y() >= goalY : bd->Y() <= goalY;
    if (goalY != 0 && pastGoal) {
      collector->DelectCollectSinker(*bd);
      return true;
    }
    if (collector->CollectSinker()) return true;
  }
  return false;
}

}  // namespace

GamePump* DropPump::Next() {
  GameManager& gm = *GM();
  if (GameManager::howManyFlyingTwotwo > 0) return this;
  Board* origin = gm.Item(0, 0);

  if (gm.hasPortalLevel && origin) {
    const int32_t before = retryCount++;
    constexpr int32_t kFirstRetryTarget = 30;
    constexpr int32_t kRetryMargin = 80;
    if (before == 0) {
      isCreatePieceInEmpty = false;
      targetRetryCount = kFirstRetryTarget;
      emptyPieceCount = 0;
    }
    if (before == kFirstRetryTarget - 1) {
      origin->InitDroppingBoards();
      emptyPieceCount = gm.GetEmptyPieceCount();
      targetRetryCount = emptyPieceCount + kRetryMargin;
      isCreatePieceInEmpty = true;
    }
    if (targetRetryCount < retryCount) {
      constexpr int32_t kColumnsPlusOne = 10;
      targetRetryCount =
          (kColumnsPlusOne - Board::GetFloatingColumnCount(gm.spawnableTopBoards)) * emptyPieceCount +
          kRetryMargin;
    }
  }

  const Data::Level* level = gm.CurrentLevel();
  if (level && level->isReverseGravityUseLevel) {
    const int32_t y = GameManager::reverseGravityY;
    if (y <= GameManager::HEIGHT - 2)
      for (int32_t x = 0; x < GameManager::WIDTH; ++x)
        if (Board* bd = gm.Item(x, y + 1)) bd->StealPiece(isCreatePieceInEmpty);
    if (y >= 0)
      for (int32_t x = 0; x < GameManager::WIDTH; ++x)
        if (Board* bd = gm.Item(x, y)) bd->StealPieceFromBottom();
  } else {
    for (Board* bd : gm.spawnableBottomBoards) bd->StealPiece(isCreatePieceInEmpty);
    for (const auto& bd : gm.boards)
      if (bd->PortalType == PORTAL_TYPE::OUT)
        if (Board* top = bd->Top()) top->StealPiece(isCreatePieceInEmpty);
  }
  for (const auto& bd : gm.boards) bd->IsStealed = false;

  if (gm.IsAllBoardStable()) {
    const bool collected = CollectSinkers(gm);
    for (const auto& bd : gm.boards) bd->RegenPiece();
    retryCount = 0;
    if (collected) return this;
    gm.SetAvailableDestroyForPancakeFountain();
    gm.SetAvailableDestroyForBoss();
    TwotwoPiece::candidateBlocks.clear();
    TwotwoPiece::candidateNormalBlocks.clear();
    // A flag left on a cell that no fall visits (a hole, a cell outside every chain) would send
    // the idle and clear steps back here for ever.
    for (const auto& bd : gm.boards) bd->IsNeedDropCheck = false;
    return gm.matchPump;
  }
  if (gm.hasPortalLevel && origin && targetRetryCount < retryCount) {
    retryCount = 0;
    Board::RegenDroppingBoards();
  }
  return this;
}

// Time bomb, clear, fail -----------------------------------------------------------------------------

GamePump* TimebombPump::Next() {
  GameManager& gm = *GM();
  gm.ExplodedBomb = false;
  for (const auto& bd : gm.boards) {
    PieceDefinition* pd = bd->PD();
    if (pd && pd->Is<TimeBombPiece>() && bd->Piece()->FallBackTime() <= 0) {
      gm.ExplodedBomb = true;
      break;
    }
  }
  return gm.caramelPump;
}

void ClearPump::NextTutorialStage(int32_t lev) {
  GM()->bSpecialTutorial_Playing = true;
  if (auto& next = MatchHooks::Instance().nextTutorialStage) next(lev);
}

namespace {

/// The early scripted levels end in a scripted stage, the others in bonus time.
bool EndsWithBonusTime(int32_t g, bool isSetC) {
  constexpr int32_t kLastScriptedLevel = 10;
  if (g >= kLastScriptedLevel) return true;
  return isSetC ? (g == 2 || g == 5 || g == 8) : (g == 3 || g == 6 || g == 9);
}

/// On the set "C" clearing levels 2, 5 and 8 also clears the scripted level after them.
void ClearFollowingLevel(int32_t g) {
  Data::Root* root = DataContainer<Data::Root>::Data();
  Data::Theme* theme = root ? root->ThemeAt(0) : nullptr;
  Data::Level* next = theme ? theme->LevelAt(g) : nullptr;
  if (!next) return;
  auto& record = next->record();
  record.Cleared = true;
  record.Grade = 1;
  constexpr int32_t kScriptedClearScore = 10;
  record.Score = kScriptedClearScore;
  next->SaveContext();
}

}  // namespace

GamePump* ClearPump::Next() {
  GameManager& gm = *GM();
  if (gm.State() == QRV_GAMESTATE::BONUS) return gm.dropPump;
  if (gm.State() == QRV_GAMESTATE::OVER) return gm.idlePump;
  if (!gm.IsFinishDropAndMatch()) return gm.dropPump;

  const int32_t g = gm.CurrentLevel() ? gm.CurrentLevel()->GlobalIndex() : 0;
  const auto& postfix = DataContainer<Data::Root>::GetPostfix();
  const bool isSetC = postfix && *postfix == "C";
  if (EndsWithBonusTime(g, isSetC)) {
    if (isSetC && (g == 2 || g == 5 || g == 8)) ClearFollowingLevel(g);
    gm.bSpecialTutorial_Stage = false;
    gm.SetState(QRV_GAMESTATE::FINAL);
    gm.ExecuteBonusTime();
    return gm.dropPump;
  }
  if (!gm.bSpecialTutorial_Playing) {
    gm.bSpecialTutorial_Stage = true;
    NextTutorialStage(g);
  }
  return gm.dropPump;
}

GamePump* FailPump::Next() {
  GameManager& gm = *GM();
  if (gm.State() == QRV_GAMESTATE::FINAL) return this;
  if (gm.State() == QRV_GAMESTATE::OVER) return gm.idlePump;
  gm.SetState(QRV_GAMESTATE::FINAL);
  gm.ExecuteFail();
  return this;
}

// Starting, pausing, continuing and ending a level, and the start boosters.
#include "app/debugger.h"
#include "app/tools/kx_random.h"
#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/elements/element_pieces.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

// Valid only once per level, from PENDING. Moves are accepted only after the last two calls,
// because CanMove needs both the PLAY state and the flag.
void GameManager::StartGame() {
  Kestrune::Diagnostics::Debugger::Assert(state_ == QRV_GAMESTATE::PENDING,
                                          "GameManager.StartGame : State is not 'PENDING'.");
  isSawStartDropAni = false;
  SetDropLines();
  turnLoop_ = StartTask(CoPump());
  QRVRelay::FireOnGameStart();
  SetState(QRV_GAMESTATE::PLAY);
  SetCanMove(true);
}

void GameManager::StopEngineTasks() {
  // Every task of the engine runs on this component: the turn loop, bonus time, the shuffle, the
  // explosion, the set-off of specials and the drop-direction arrows.
  StopAllTasks();
  turnLoop_ = {};
}

// Input is closed and the tasks are stopped before the state turns to OVER, so no turn step runs
// on in a finished game. This overload tells no listener; callers that end a level fire the
// game-over relay afterwards.
void GameManager::EndGame(GAMEOVER_REASON reason) {
  rt::log::Info("{}", "Game Over !!!");
  SetCanMove(false);
  StopEngineTasks();
  GameoverReason = reason;
  SetState(QRV_GAMESTATE::OVER);
}

void GameManager::EndGame(GAMEOVER_REASON reason, bool isWin, int32_t grade) {
  EndGame(reason);
  QRVRelay::FireOnGameOver(isWin, grade, static_cast<int32_t>(score_));
}

// EndGame has stopped the old turn loop, so a new one is started here. The boosters are placed
// first and pump_ is set to the drop step before the loop starts, so play resumes by letting the
// board fall.
void GameManager::ContinueGame() {
  Kestrune::Diagnostics::Debugger::Assert(state_ == QRV_GAMESTATE::OVER,
                                          "GameManager.ContinueGame : State is not 'OVER'.");
  enabledPump = false;
  ExplodedBomb = false;
  EscapedClimberColor = -1;
  AllocateStartItems(nullptr);
  pump_ = dropPump;
  SetState(QRV_GAMESTATE::PLAY);
  SetCanMove(true);
  turnLoop_ = StartTask(CoPump());
}

// The turn loop's task is not stopped: only the state and the move flag change.
void GameManager::Pause() {
  SetState(QRV_GAMESTATE::PAUSE);
  SetCanMove(false);
}

void GameManager::Resume() {
  SetState(QRV_GAMESTATE::PLAY);
  SetCanMove(true);
}

// Running out of moves takes precedence over an exploded bomb. If neither holds, nothing happens
// and the game stays open.
void GameManager::ExecuteFail() {
  if (moves_ >= AllowedMoves()) {
    EndGame(GAMEOVER_REASON::MOVE);
    QRVRelay::FireOnGameOver(false, 0, static_cast<int32_t>(score_));
  } else if (ExplodedBomb) {
    // The game ends in the callback, so the loss is reported only when ShowExplosion calls it.
    StartTask(ShowExplosion([this] {
      EndGame(GAMEOVER_REASON::TIMEBOMB);
      QRVRelay::FireOnGameOver(false, 0, static_cast<int32_t>(score_));
    }));
  }
}

bool GameManager::DidGameOverByTimeBomb() const {
  for (const auto& gp : GetPieces<TimeBombPiece>())
    if (gp->FallBackTime() <= 0) return true;
  return false;
}

// Listeners get the moves left, not the number added: with 20 allowed and 20 made, adding 5
// reports 5.
void GameManager::AddExtraMoves(int32_t addMoves) {
  ExtraMoves += addMoves;
  QRVRelay::FireOnChangeRemainMove(AllowedMoves() - moves_);
}

// The flags are static, so they can be set before a level's engine exists and wait there until
// AllocateStartItems uses them up. Other item types are ignored.
void GameManager::EquipItems(BOOST_ITEM_TYPE itemType, bool equipment) {
  switch (itemType) {
    case BOOST_ITEM_TYPE::BOMB_LOLLIPOP:
      startItems[static_cast<size_t>(START_ITEM::BOMB)] = equipment;
      break;
    case BOOST_ITEM_TYPE::EXTRA_MOVE:
      startItems[static_cast<size_t>(START_ITEM::MOVE)] = equipment;
      break;
    case BOOST_ITEM_TYPE::RAINBOW:
      startItems[static_cast<size_t>(START_ITEM::RAINBOW)] = equipment;
      break;
    default:
      break;
  }
}

void GameManager::EquipItems(bool rainbow, bool move, bool bomb, bool isContinue) {
  startItems[static_cast<size_t>(START_ITEM::RAINBOW)] = rainbow;
  startItems[static_cast<size_t>(START_ITEM::MOVE)] = move;
  startItems[static_cast<size_t>(START_ITEM::BOMB)] = bomb;
  isGamecontinue = isContinue;
}

// Visits the cells in random order and puts at most one booster on each normal piece, the bomb
// first, then the rainbow. A `fixedDict` names cells to leave alone and gains the cells used here;
// null means no such limits.
void GameManager::AllocateStartItems(std::map<Board*, bool>* fixedDict) {
  // References into startItems: clearing one marks that booster as used.
  bool& bomb = startItems[static_cast<size_t>(START_ITEM::BOMB)];
  bool& rainbow = startItems[static_cast<size_t>(START_ITEM::RAINBOW)];
  bool& move = startItems[static_cast<size_t>(START_ITEM::MOVE)];

  KXCommon::KXTool::ExecuteForEachRandomIndex(0, kCellCount - 1, [&](int index) {
    Board* bd = Item(index);
    if (!bd || !bd->IsFilled() || !bd->PD()->Is<NormalPiece>()) return true;
    if (fixedDict && fixedDict->contains(bd)) return true;
    if (bomb) {
      bd->ResetPiece(GetPieceType<BombPiece>(), bd->ColorIndex());
      bomb = false;
    } else if (rainbow) {
      bd->ResetPiece(GetPieceType<SpecialFive>(), 0);
      rainbow = false;
    } else {
      // Returning false ends the walk, as nothing is left to place.
      return false;
    }
    if (fixedDict) (*fixedDict)[bd] = false;
    return true;
  });

  bAddExtraMoveEffectFlag = false;
  if (move) {
    if (isGamecontinue) {
      AddExtraMoves(5);
      isGamecontinue = false;
    } else {
      // The overlay adds the moves with its own effect.
      bAddExtraMoveEffectFlag = true;
    }
    // Time bombs gain the same five turns as the player, whether the moves are added here or by
    // the overlay.
    constexpr int32_t kStartBoosterMoves = 5;
    for (const auto& gp : GetPieces<TimeBombPiece>())
      gp->SetFallBackTime(gp->FallBackTime() + kStartBoosterMoves);
    move = false;
  }

  const int32_t level = currentLevel_ ? currentLevel_->GlobalIndex() : 0;
  // A flag still set found no normal piece to replace. It is cleared as well as logged, since the
  // static array would carry it into the next level.
  for (size_t i = 0; i < startItems.size(); ++i) {
    if (!startItems[i]) continue;
    startItems[i] = false;
    rt::log::Error("{}", "Item Allocation Fail. - " + std::string(Name(static_cast<START_ITEM>(i))) + " LV" +
                             std::to_string(level));
  }
}

/*
 * Holds the storage of the match events and the raises that do more than pass a value on. A score
 * change is announced first and then graded into stars against the current level's thresholds. A
 * tap is looked up on the board, offered to the kind in the cell and then announced to the
 * listeners, with a piece tap passing through the panel tap on its way. The engine is fetched anew
 * through `GM()` for each of these, and taps are announced even without a running engine.
 */
#include "match/board/qrv_relay.h"

#include <string>

#include "app/debugger.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/elements/panel_definition.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_definition.h"

// Static members need one definition outside the class. A new event takes three steps: its
// declaration, its definition here and a `Clear` in `Reset`.
QRVRelay::OnEvent QRVRelay::OnShuffle;
QRVRelay::OnEvent QRVRelay::OnGameReady;
QRVRelay::OnEvent QRVRelay::OnGameStart;
QRVRelay::OnEvent QRVRelay::OnPlayerMove;
QRVRelay::OnEvent QRVRelay::OnStartBonus;
QRVRelay::OnEvent QRVRelay::OnBoardStable;
QRVRelay::OnEvent QRVRelay::OnChangeRemainShade;
QRVRelay::OnEvent QRVRelay::OnChangeRemainShadeForDisplay;
QRVRelay::OnCount QRVRelay::OnCombo;
QRVRelay::OnCount QRVRelay::OnFinishCombo;
QRVRelay::OnCount QRVRelay::OnAchieveStar;
rt::Event<int64_t> QRVRelay::OnChangeScore;
rt::Event<Point> QRVRelay::OnClickPanel;
rt::Event<Point> QRVRelay::OnClickPiece;
QRVRelay::OnCount QRVRelay::OnChangeRemainMove;
QRVRelay::OnCount QRVRelay::OnChangeRemainCaramel;
QRVRelay::OnCount QRVRelay::OnChangeRemainCage;
QRVRelay::OnCount QRVRelay::OnChangeRemainSnow;
QRVRelay::OnCount QRVRelay::OnChangeRemainIcing;
QRVRelay::OnCount QRVRelay::OnChangeRemainTimeBomb;
QRVRelay::OnCount QRVRelay::OnChangeRemainMystery;
QRVRelay::OnCount QRVRelay::OnChangeRemainPenguin;
QRVRelay::OnCount QRVRelay::OnChangeRemainChameleon;
QRVRelay::OnCount QRVRelay::OnChangeRemainPenguinForDisplay;
QRVRelay::OnCount QRVRelay::OnChangeRemainCake;
QRVRelay::OnCount QRVRelay::OnChangeRemainBurstCake;
QRVRelay::OnCount QRVRelay::OnChangeRemainPie;
QRVRelay::OnCount QRVRelay::OnChangeRemainGold;
QRVRelay::OnCount QRVRelay::OnChangeRemainPuzzle;
QRVRelay::OnCount QRVRelay::OnChangeRemainTwotwo;
rt::Event<int32_t, int32_t> QRVRelay::OnChangeBossHealth;
QRVRelay::OnCount QRVRelay::OnChangeRemainCocoaMarshmallow;
rt::Event<Data::Level&> QRVRelay::OnClearedLevel;
rt::Event<GamePiece*, PieceDefinition*> QRVRelay::OnPieceDestroy;
rt::Event<int32_t, int32_t> QRVRelay::OnCollectJewel;
rt::Event<SJ_COMBINE_TYPE, int32_t> QRVRelay::OnCollectSpecialJewel;
rt::Event<SINKER_TYPE, int32_t> QRVRelay::OnCollectTreasure;
rt::Event<SINKER_TYPE, int32_t> QRVRelay::OnCollectTreasureForDisplay;
rt::Event<BLOCKER_TYPE, int32_t> QRVRelay::OnCollectBlocker;
rt::Event<BLOCKER_TYPE, int32_t> QRVRelay::OnCollectBlockerForDisplay;
QRVRelay::OnEvent QRVRelay::OnChangeGravityUpCountForDisplay;
rt::Event<bool, int32_t, int32_t> QRVRelay::OnGameOver;

namespace {

constexpr int32_t kOneStar = 1;
constexpr int32_t kTwoStars = 2;
constexpr int32_t kThreeStars = 3;
// Must cover the highest index that the grading reads, which is 2.
constexpr size_t kThresholdCount = 3;

}  // namespace

GameManager* QRVRelay::GM() { return QRVUtils::GM; }

// The list is kept by hand: an event left out would carry its listeners, and whatever they refer
// to, into the next game.
void QRVRelay::Reset() {
  OnShuffle.Clear();
  OnGameReady.Clear();
  OnGameStart.Clear();
  OnPlayerMove.Clear();
  OnStartBonus.Clear();
  OnBoardStable.Clear();
  OnChangeRemainShade.Clear();
  OnChangeRemainShadeForDisplay.Clear();
  OnCombo.Clear();
  OnFinishCombo.Clear();
  OnAchieveStar.Clear();
  OnChangeScore.Clear();
  OnClickPanel.Clear();
  OnClickPiece.Clear();
  OnChangeRemainMove.Clear();
  OnChangeRemainCaramel.Clear();
  OnChangeRemainCage.Clear();
  OnChangeRemainSnow.Clear();
  OnChangeRemainIcing.Clear();
  OnChangeRemainTimeBomb.Clear();
  OnChangeRemainMystery.Clear();
  OnChangeRemainPenguin.Clear();
  OnChangeRemainChameleon.Clear();
  OnChangeRemainPenguinForDisplay.Clear();
  OnChangeRemainCake.Clear();
  OnChangeRemainBurstCake.Clear();
  OnChangeRemainPie.Clear();
  OnChangeRemainGold.Clear();
  OnChangeRemainPuzzle.Clear();
  OnChangeRemainTwotwo.Clear();
  OnChangeBossHealth.Clear();
  OnChangeRemainCocoaMarshmallow.Clear();
  OnClearedLevel.Clear();
  OnPieceDestroy.Clear();
  OnCollectJewel.Clear();
  OnCollectSpecialJewel.Clear();
  OnCollectTreasure.Clear();
  OnCollectTreasureForDisplay.Clear();
  OnCollectBlocker.Clear();
  OnCollectBlockerForDisplay.Clear();
  OnChangeGravityUpCountForDisplay.Clear();
  OnGameOver.Clear();
}

// `OnChangeScore` is raised before the early returns, so its listeners hear of a change even when
// no star can be graded.
void QRVRelay::FireOnChangeScore(int64_t score) {
  OnChangeScore.Raise(score);
  // Without star listeners the thresholds aren't looked at, so a level with too few of them isn't
  // reported either.
  if (OnAchieveStar.ListenerCount() == 0) return;

  // Grading needs all three thresholds; a level that gives fewer earns no star rather than reading
  // past its list.
  const GameManager* gm = GM();
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  // The conditional makes a temporary optional, and binding it to a const reference keeps it alive
  // to the end of the method, where the lambda below still reads it.
  const auto& thresholds = level ? level->scoreToReach : std::nullopt;
  const size_t count = thresholds ? thresholds->size() : 0;
  Kestrune::Diagnostics::Debugger::Assert(
      count >= kThresholdCount,
      "QRVRelay.FireOnChangeScore : scoreToReach has " + std::to_string(count) + " entries");
  // Needed besides the assertion, which reports and lets the code run on; from here the indices 0
  // to 2 are valid.
  if (count < kThresholdCount) return;

  // Compared in 64 bits, the width of the score.
  const auto reached = [&](size_t i) { return score >= static_cast<int64_t>((*thresholds)[i]); };
  // Tested from the highest threshold down, so the best grade wins. With thresholds 1000, 2000 and
  // 3000, a score of 999 leaves 0, 2000 gives 2 and 3500 gives 3. The order of the list isn't
  // checked: if its last entry is reached, the grade is 3 whatever the others hold.
  int32_t grade = 0;
  if (reached(2))
    grade = kThreeStars;
  else if (reached(1))
    grade = kTwoStars;
  else if (reached(0))
    grade = kOneStar;
  // The last grade isn't remembered, so going from 2000 to 2100 raises 2 again; listeners have to
  // cope with repeats.
  if (grade > 0) OnAchieveStar.Raise(grade);
}

// The panel kind acts before the listeners hear of the tap, so they see the board as the kind left
// it. A point without a cell skips the kind but is still announced.
void QRVRelay::FireOnClickPanel(Point pt) {
  const GameManager* gm = GM();
  Board* bd = gm ? gm->Item(pt) : nullptr;
  if (bd && bd->Panel() && bd->PND()) bd->PND()->FireOnPanelClick(*bd->Panel());
  OnClickPanel.Raise(pt);
}

void QRVRelay::FireOnClickPiece(Point pt) {
  const GameManager* gm = GM();
  Board* bd = gm ? gm->Item(pt) : nullptr;
  // `IsFilled` is the one guard for both dereferences: it has to imply a kind and a piece.
  if (bd && bd->IsFilled()) bd->PD()->FireOnPieceClick(*bd->Piece());
  // Tested after the piece's click has run. The call looks the cell up again by its point, so it
  // works on what that click left there. For a filled cell with a panel the order is piece kind,
  // panel kind, `OnClickPanel`, `OnClickPiece`.
  if (bd && bd->Panel()) FireOnClickPanel(pt);
  OnClickPiece.Raise(pt);
}

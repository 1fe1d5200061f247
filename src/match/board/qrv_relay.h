#pragma once
/// `QRVRelay`: the hub through which the rules announce what happens during a level: the level is
/// ready, play starts, the player moved, the board settled, the score or a goal count changed, a
/// cell was tapped, the game is over. Raisers never know who listens.
///
/// Listeners (goal display and counters, the moves counter and score bar, the play screen, the
/// tutorials, panel and piece views, the kinds that act per turn) subscribe directly on the public
/// events when they become active and leave when they go away: with an owner, which drops the
/// listener when the owner dies, or by a `Subscription`. The same function added twice runs twice.
/// A raise calls the listeners present when it began, in the order they were added; a listener
/// that adds or removes listeners of the same event affects the next raise.
///
/// Each event has one raise operation ("Fire", or the lower-case "onChangeRemain..." forms, which
/// are the same kind of operation); `OnChangeRemainBurstCake` is raised directly. A count event and
/// its "ForDisplay" twin carry the same value: the plain one when the rules count, the twin when the
/// flying goal icon arrives, so the win test reads counters and never the display.
///
/// The lists are process-wide, start empty and are not cleared between levels; `Reset` empties
/// them all for a fresh game in the same process. Main thread only.
#include <cstdint>

#include "match/board/board_fwd.h"
#include "match/engine/goal_enums.h"
#include "runtime/core/event.h"

namespace Data {
class Level;
}

class QRVRelay {
 public:
  using OnEvent = rt::Event<>;
  using OnCount = rt::Event<int32_t>;

  // The events, in declaration order ---------------------------------------------------------------
  static OnEvent OnShuffle;
  /// After the board is set up, before play.
  static OnEvent OnGameReady;
  static OnEvent OnGameStart;
  /// A counted player move.
  static OnEvent OnPlayerMove;
  static OnEvent OnStartBonus;
  /// The end phase of the turn loop, while playing.
  static OnEvent OnBoardStable;
  static OnEvent OnChangeRemainShade;
  static OnEvent OnChangeRemainShadeForDisplay;
  /// The combo count.
  static OnCount OnCombo;
  /// The final combo count of a turn.
  static OnCount OnFinishCombo;
  /// Star grade 1, 2 or 3, on every score change that reaches at least one star.
  static OnCount OnAchieveStar;
  static rt::Event<int64_t> OnChangeScore;
  static rt::Event<Point> OnClickPanel;
  static rt::Event<Point> OnClickPiece;
  /// Moves left.
  static OnCount OnChangeRemainMove;
  static OnCount OnChangeRemainCaramel;
  static OnCount OnChangeRemainCage;
  static OnCount OnChangeRemainSnow;
  static OnCount OnChangeRemainIcing;
  static OnCount OnChangeRemainTimeBomb;
  static OnCount OnChangeRemainMystery;
  static OnCount OnChangeRemainPenguin;
  static OnCount OnChangeRemainChameleon;
  static OnCount OnChangeRemainPenguinForDisplay;
  static OnCount OnChangeRemainCake;
  static OnCount OnChangeRemainBurstCake;
  static OnCount OnChangeRemainPie;
  static OnCount OnChangeRemainGold;
  static OnCount OnChangeRemainPuzzle;
  static OnCount OnChangeRemainTwotwo;
  /// Health, match colour.
  static rt::Event<int32_t, int32_t> OnChangeBossHealth;
  static OnCount OnChangeRemainCocoaMarshmallow;
  static rt::Event<Data::Level&> OnClearedLevel;
  /// The destroyed piece and the kind whose power hit it (or null).
  static rt::Event<GamePiece*, PieceDefinition*> OnPieceDestroy;
  /// Colour index, remaining count.
  static rt::Event<int32_t, int32_t> OnCollectJewel;
  static rt::Event<SJ_COMBINE_TYPE, int32_t> OnCollectSpecialJewel;
  static rt::Event<SINKER_TYPE, int32_t> OnCollectTreasure;
  static rt::Event<SINKER_TYPE, int32_t> OnCollectTreasureForDisplay;
  static rt::Event<BLOCKER_TYPE, int32_t> OnCollectBlocker;
  static rt::Event<BLOCKER_TYPE, int32_t> OnCollectBlockerForDisplay;
  static OnEvent OnChangeGravityUpCountForDisplay;
  /// Is win, star grade, score.
  static rt::Event<bool, int32_t, int32_t> OnGameOver;

  /// The running engine (`QRVUtils::GM`).
  static GameManager* GM();
  /// Empties every event.
  static void Reset();

  // Raise operations -------------------------------------------------------------------------------
  static void FireOnShuffle() { OnShuffle.Raise(); }
  static void FireOnGameReady() { OnGameReady.Raise(); }
  static void FireOnGameStart() { OnGameStart.Raise(); }
  static void FireOnPlayerMove() { OnPlayerMove.Raise(); }
  static void FireOnStartBonus() { OnStartBonus.Raise(); }
  static void FireOnBoardStable() { OnBoardStable.Raise(); }
  static void FireOnChangeRemainShade() { OnChangeRemainShade.Raise(); }
  static void FireOnChangeRemainShadeForDisplay() { OnChangeRemainShadeForDisplay.Raise(); }
  static void FireOnIncreaseCombo(int32_t combo) { OnCombo.Raise(combo); }
  static void FireOnFinishCombo(int32_t combo) { OnFinishCombo.Raise(combo); }
  /// Raises `OnChangeScore`; then, when `OnAchieveStar` has listeners, grades the score against the
  /// current level's three `scoreToReach` thresholds (reaching one is >=) and raises the grade, or
  /// nothing below the first. With fewer than three thresholds (or no running level) it logs an
  /// assertion and raises no star.
  static void FireOnChangeScore(int64_t score);
  /// A tap on a cell's panel: the panel kind's click (when the cell has a panel layer with a kind),
  /// then `OnClickPanel`.
  static void FireOnClickPanel(Point pt);
  /// A tap on a piece: the piece kind's click (when the cell holds a piece), then the panel's click
  /// as `FireOnClickPanel` (when the cell has a panel layer), then `OnClickPiece`.
  static void FireOnClickPiece(Point pt);
  static void FireOnChangeRemainMove(int32_t moves) { OnChangeRemainMove.Raise(moves); }
  static void onChangeRemainCaramel(int32_t count) { OnChangeRemainCaramel.Raise(count); }
  static void onChangeRemainCage(int32_t count) { OnChangeRemainCage.Raise(count); }
  static void onChangeRemainSnow(int32_t count) { OnChangeRemainSnow.Raise(count); }
  static void onChangeRemainIcing(int32_t count) { OnChangeRemainIcing.Raise(count); }
  static void onChangeRemainTimeBomb(int32_t count) { OnChangeRemainTimeBomb.Raise(count); }
  static void onChangeRemainMystery(int32_t count) { OnChangeRemainMystery.Raise(count); }
  static void FireOnChangeRemainPenguin(int32_t count) { OnChangeRemainPenguin.Raise(count); }
  static void FireOnChangeRemainChameleon(int32_t count) { OnChangeRemainChameleon.Raise(count); }
  static void FireOnChangeRemainPenguinForDisplay(int32_t count) {
    OnChangeRemainPenguinForDisplay.Raise(count);
  }
  static void onChangeRemainCake(int32_t count) { OnChangeRemainCake.Raise(count); }
  static void FireOnChangeRemainPie(int32_t count) { OnChangeRemainPie.Raise(count); }
  static void FireOnChangeRemainGold(int32_t count) { OnChangeRemainGold.Raise(count); }
  static void FireOnChangeRemainPuzzle(int32_t count) { OnChangeRemainPuzzle.Raise(count); }
  static void onChangeRemainTwotwo(int32_t count) { OnChangeRemainTwotwo.Raise(count); }
  static void FireOnChangeBossHealth(int32_t health, int32_t matchColor) {
    OnChangeBossHealth.Raise(health, matchColor);
  }
  static void onChangeRemainCocoaMarshmallow(int32_t count) { OnChangeRemainCocoaMarshmallow.Raise(count); }
  static void FireOnClearedLevel(Data::Level& level) { OnClearedLevel.Raise(level); }
  static void FireOnPieceDestroy(GamePiece* gp, PieceDefinition* hitPD) { OnPieceDestroy.Raise(gp, hitPD); }
  static void FireOnCollectJewel(int32_t colorIndex, int32_t remain) {
    OnCollectJewel.Raise(colorIndex, remain);
  }
  static void FireOnCollectSpecialJewel(SJ_COMBINE_TYPE type, int32_t count) {
    OnCollectSpecialJewel.Raise(type, count);
  }
  static void FireOnCollectTreasure(SINKER_TYPE type, int32_t remain) {
    OnCollectTreasure.Raise(type, remain);
  }
  static void FireOnCollectTreasureForDisplay(SINKER_TYPE type, int32_t remain) {
    OnCollectTreasureForDisplay.Raise(type, remain);
  }
  static void FireOnCollectBlocker(BLOCKER_TYPE type, int32_t remain) {
    OnCollectBlocker.Raise(type, remain);
  }
  static void FireOnCollectBlockerForDisplay(BLOCKER_TYPE type, int32_t remain) {
    OnCollectBlockerForDisplay.Raise(type, remain);
  }
  static void FireOnChangeGravityUpCountForDisplay() { OnChangeGravityUpCountForDisplay.Raise(); }
  static void FireOnGameOver(bool isWin, int32_t grade, int32_t score) {
    OnGameOver.Raise(isWin, grade, score);
  }
};

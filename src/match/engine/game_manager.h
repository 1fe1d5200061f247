#pragma once
/// `GameManager`: the running match engine. It plays one level on the 9 x 9 grid of `Board` cells:
/// sets the board up from the level record, runs the per-frame turn loop of pumps, swaps and merges
/// pieces on the player's move, matches, scores and counts combos, finds hints, shuffles, runs the
/// booster gauge, grants bonus time and grades the result with stars.
///
/// One component of the play scene; it sets `QRVUtils::GM` to itself when created. It owns its 81
/// cells (index x + 9 * y, y growing upward), its 22 pumps, lists and maps for its whole life; the
/// kind objects are components on its kind holders and live as long as the scene; the level
/// record belongs to the level set.
///
/// One attempt at a level is an owner: `Reset` cancels everything the last attempt left running
/// (the turn loop, deferred hits, falls, chains, flights, goal-icon callbacks) before the new board
/// is set up. `EndGame` stops every task the engine runs (turn loop, bonus time, shuffle, explosion,
/// set-off of specials, drop-direction arrows).
///
/// A level's piece and panel codes index `PieceTypes` and `PanelTypes` (default order in
/// engine/kind_tables.h), not `PIECETYPE` or `PANELTYPE`. Level data is checked where it enters:
/// a bad code, short array or index is logged and the default used or the entry skipped.
///
/// The operations are grouped by topic; each group's source is named after it (engine/turn_loop.cpp,
/// engine/matching.cpp, ...). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "app/tools/point.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/directions.h"
#include "match/elements/panel_definition.h"
#include "match/engine/game_enums.h"
#include "match/engine/goal_enums.h"
#include "match/pieces/piece_definition.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"

class GamePump;
class IdlePump;
class WaitStablePump;
class ShufflePump;
class DropPump;
class MatchPump;
class PiePump;
class TimebombPump;
class CaramelPump;
class ConveyorPump;
class ChameleonPump;
class PenguinJumpPump;
class PenguinSpawnPump;
class BossPump;
class ClearPump;
class FailPump;
class ColorChangerPump;
class SwitchPump;
class GlazerPump;
class JamJarPump;
class CookieCutterPump;
class PuzzlePump;
class SpecialOfferPump;
class SpecialOfferManager;
class DashBound;
class LocalDailyQuestMgr;

class GameManager : public rt::Component {
  RT_COMPONENT(GameManager)
 public:
  static constexpr int32_t WIDTH = 9;
  static constexpr int32_t HEIGHT = 9;
  static constexpr int32_t kCellCount = WIDTH * HEIGHT;
  /// The z of the reverse-gravity divider.
  static constexpr float GRAVITYBAR_Z = 4.0f;

  GameManager();
  ~GameManager() override;

  // Shared statics -----------------------------------------------------------------------------------
  /// On a reverse-gravity level, the highest row of the rising region; -1 for none.
  static int32_t reverseGravityY;
  /// The start boosters chosen before the level, by `START_ITEM`.
  static std::array<bool, 3> startItems;
  /// 2 x 2 pieces in flight; the board is not stable and the drop step waits while above 0.
  static int32_t howManyFlyingTwotwo;
  /// The next allocation of start boosters is for a continue.
  static bool isGamecontinue;

  // Cells --------------------------------------------------------------------------------------------
  /// The cell at column x, row y; null outside 0..8.
  Board* Item(int32_t x, int32_t y) const {
    return x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT ? nullptr : Item(x + WIDTH * y);
  }
  Board* Item(Point pt) const { return Item(pt.X, pt.Y); }
  /// The cell at list index; null, with the assertion "GameManager : Out of range of board
  /// index.", outside 0..80; null before the cells exist.
  Board* Item(int32_t index) const;
  /// The 81 cells in index order (empty before the scene's first set-up).
  std::vector<std::unique_ptr<Board>> boards;

  // Level, kinds and pumps ---------------------------------------------------------------------------
  Data::Level* CurrentLevel() const { return currentLevel_; }
  void SetCurrentLevel(Data::Level* level) { currentLevel_ = level; }
  /// The piece kind table; a level's piece codes index it.
  std::vector<PieceDefinition*> PieceTypes;
  /// The panel kind table; a level's panel codes index it.
  std::vector<PanelDefinition*> PanelTypes;
  /// Every piece and panel kind by its class name.
  std::map<std::string, rt::Component*> typeDict;
  /// The kind object whose class is T; asserts that the name is known; null when it is not a T.
  template <class T>
  T* GetPieceType() const;
  template <class T>
  T* GetPanelType() const;
  /// In index order, the cells whose panel kind (or piece kind) is exactly T.
  template <class T>
  std::vector<Board*> GetBoards() const;
  /// In index order, the pieces whose kind is a T or derives from it.
  template <class T>
  std::vector<std::shared_ptr<GamePiece>> GetPieces() const;
  /// Adds the default kinds when the holders carry none, fills their defaults, indexes them by class.
  void SetPieceTypes();
  void SetPanelField();

  GamePump* Pump() const { return pump_; }
  void SetPump(GamePump* pump) { pump_ = pump; }
  /// The current step is the idle step.
  bool IsStable() const;

  // Level set-up -------------------------------------------------------------------------------------
  /// Prepares the level: cancels the last attempt's work, resets counters, cells, pumps and the
  /// colour sequence, sets the board up, and raises `OnGameReady`.
  void Reset(Data::Level* level, bool forScreenShot);
  /// Builds the colour sequence from the level's weights (missing or all-zero weights count as
  /// equal, with a logged error; negative ones and entries past the sixth are ignored); answers the
  /// colours in use, ascending.
  std::vector<int32_t> GetColorIndices();
  void SetupBoard(Data::Level& level);
  void SetupReverseGravityLevel(Data::Level& level);
  /// Builds `dropGroup`.
  void SetDropLines();
  void EliminateStartMatch(std::map<Board*, bool>& fixedDict);
  bool FindMatchAndReplace(std::map<Board*, bool>& fixedDict);
  bool ReplaceMatch(Board& bd, std::map<Board*, bool>& fixedDict);
  void RemoveBlockSpreaderBeforeGameStarts();
  void RemoveMultiBlockerMakerBeforeGameStarts();
  void FindPawsPath(Board* startBd);
  void SetupPuzzle(Data::Level& level);
  void UpdatePortals();
  void UpdateSinkerGoal();
  void ClearSinkerDecoration();
  void ReSetBoardPieceSize(float fRate);
  void CheckHideMarshMallow();

  // Game state ---------------------------------------------------------------------------------------
  QRV_GAMESTATE State() const { return state_; }
  /// Logs "STATE CHANGED : {old} => {new}" on a change.
  void SetState(QRV_GAMESTATE state);
  int64_t Score() const { return score_; }
  /// On a change raises `OnChangeScore`.
  void SetScore(int64_t score);
  int32_t Moves() const { return moves_; }
  /// On a change raises `OnChangeRemainMove` with the moves left.
  void SetMoves(int32_t moves);
  /// PLAY, every cell STABLE, input on, and no turn held open by the hero's queued jumps.
  bool CanMove() const;
  /// Turning input off stops the hint.
  void SetCanMove(bool canMove);
  int32_t BossHealth() const { return bossHealth_; }
  void SetBossHealth(int32_t health, int32_t matchColor);
  /// The level's `allowedMoves` + `ExtraMoves`.
  int32_t AllowedMoves() const;
  int32_t GravityUpCollectTargetCount() const;
  int32_t ColorCount() const { return static_cast<int32_t>(colorIndices.size()); }
  const std::vector<int32_t>& ColorIndices() const { return colorIndices; }
  /// World units per cell: 1.15 when the main camera is wider than 0.7 of its height, else 1.47.
  float Size() const;
  float SizeY() const;
  int32_t UnderLayerCount() const;
  int32_t CakeCount() const;
  int32_t BurstCakeCount() const;
  bool IsCollectedAllBlocker() const;
  bool IsCollectedAllIngredient() const;
  bool IsCollectedAllBlock() const;
  bool IsCollectedAllSpecialBlock() const;
  bool IsFinishDropAndMatch() const;
  /// Every cell is STABLE and no 2 x 2 piece is in flight (a flight lands on a cell of the board).
  bool IsAllBoardStable() const;
  QRV_DIFFICULT Difficult() const;
  int32_t GetEmptyPieceCount() const;

  /// Adds points made at a cell (or a world position) in a colour (6 for none); 0 adds nothing.
  void IncreaseScore(int32_t num, Point pt, int32_t colorIndex);
  void IncreaseScore(int32_t num, glm::vec3 pos, int32_t colorIndex);
  /// Asserts PENDING, builds the drop lines, starts the turn loop, raises `OnGameStart`, plays.
  void StartGame();
  /// Stops every task of the engine and ends with `reason`; the second form raises `OnGameOver`.
  void EndGame(GAMEOVER_REASON reason);
  void EndGame(GAMEOVER_REASON reason, bool isWin, int32_t grade);
  /// After a bought continue: asserts OVER, places the start boosters, plays from the drop step.
  void ContinueGame();
  void Pause();
  void Resume();
  void ExecuteFail();
  bool DidGameOverByTimeBomb() const;
  void AddExtraMoves(int32_t addMoves);
  static void EquipItems(BOOST_ITEM_TYPE itemType, bool equipment);
  static void EquipItems(bool rainbow, bool move, bool bomb, bool isContinue);
  void AllocateStartItems(std::map<Board*, bool>* fixedDict);
  /// The colour of a new piece: any of the six in bonus time, else the next of the colour sequence,
  /// drawn again while it equals `except` (-1 excepts nothing). When the sequence holds no other
  /// colour it answers the one it has; an empty sequence (no level set up) draws among all six and
  /// logs an error.
  int32_t GetRandomColorIndex(int32_t except);
  int32_t GetExistColorIndex() const;
  /// The paired cell of a portal cell; null, with an assertion, for a cell that is none or has none.
  Board* GetPortalOfTheOtherSide(const Board& bd) const;
  void SetAvailableDestroyForPancakeFountain();
  void SetAvailableDestroyForLavaCake();
  void SetAvailableDestroyForBoss();
  void CallNextPawsMovePump();
  void ResetSpecialBlockmakers();
  /// The unit vector against the fall: UP gives down, RIGHT left, LEFT right, else up.
  static glm::vec3 GetDropDirection(QRV_DIRECTION direction);
  /// The level arrays' drop code: 1 RIGHT, 2 UP, 3 LEFT, else DOWN.
  static QRV_DIRECTION GetDropDirection(int32_t index);
  void OnChangeBoardState(const Board& bd, Board::STATE state);
  /// The name of the level's first set goal flag ("ICE", "CARAMEL", ... "PIE"), or "MOVE".
  std::string GetModeName() const;
  /// The board as text, rows from the top: "9" for a hole, a piece's colour, or nothing.
  std::string ToString() const;

  // Turn loop ----------------------------------------------------------------------------------------
  /// The turn-loop task; started by `StartGame` and `ContinueGame`.
  rt::Task CoPump();

  // Player move --------------------------------------------------------------------------------------
  /// The player's move from `pt1` to its neighbour `pt2`: a combination merges, else a swap.
  void DragFromHere(Point pt1, Point pt2);
  void Merge(Board& from, Board& to, Callback onComplete);
  /// Swaps, or slides back when the swap makes no match (which costs no move).
  void SwitchBlocks(Board& bdA, Board& bdB);
  /// Counts a completed move.
  void OnPlayerMove();

  // Matching -----------------------------------------------------------------------------------------
  std::vector<Board*> GetMatchableBoards(Board& bd, int32_t colorIndex, QRV_DIRECTION direction);
  std::vector<Board*> GetRowMatchableBoards(Board& bd, int32_t colorIndex, QRV_DIRECTION except);
  std::vector<Board*> GetColMatchableBoards(Board& bd, int32_t colorIndex, QRV_DIRECTION except);
  bool IsMatchableBoard(Board* bd, int32_t colorIndex) const;
  std::vector<Board*> GetSquareMatchableBoards(Board& bdA, Board& bdB);
  std::vector<Board*> GetSameColorBoards(Board& bd, int32_t colorIndex, QRV_DIRECTION direction);
  std::vector<Board*> GetSameColorBoards(Board& bd, QRV_DIRECTION direction);
  bool IsMatchableBoardByColor(Board& bd, int32_t colorIndex, QRV_DIRECTION except);
  std::vector<Board*> MatchableBoardByColor(Board& bd, int32_t colorIndex, QRV_DIRECTION except);
  /// `bdB`'s piece moved into `bdA` would make a line of three or a square (a square that would
  /// use the mover's old cell does not count).
  bool CanBeMatched(Board& bdA, Board& bdB, QRV_DIRECTION except);
  void SplashHit(const std::vector<Board*>& baseBoards, int32_t matchColorIndex);
  void IncreaseCombo();
  /// Swaps two pieces with an animation, without any match test.
  void SwapPiece(Point ptA, Point ptB);

  // Move search and hints ----------------------------------------------------------------------------
  /// A move the search found: the cell to move, its direction and the cells that take part.
  struct SuggestedMove {
    Board* key = nullptr;
    QRV_DIRECTION direction = QRV_DIRECTION::NONE;
    std::vector<Board*> matchedBoards;
  };
  /// The best line one cell's piece would make by one step.
  struct CandidateLine {
    std::vector<Board*> row;
    std::vector<Board*> col;
    QRV_DIRECTION direction = QRV_DIRECTION::NONE;
  };
  /// A cell that offers a move and the neighbours its piece can be swapped with.
  struct SuggestableCell {
    Board* cell = nullptr;
    std::vector<Board*> candidates;
  };
  bool IsSuggestablePieces();
  std::vector<Board*> GetCandidatesOfMatch(Board& bd);
  /// Every non-penguin cell with candidates, in cell index order (never in pointer order).
  std::vector<SuggestableCell> GetSuggestablePieces();
  bool IsCombinable(Board& bdA, Board& bdB);
  bool IsSpecialPiece(const Board& bd) const;
  static int32_t GetSpecialPDScore(const PieceDefinition* pd);
  std::optional<SuggestedMove> GetBigSpecialPieces();
  std::optional<CandidateLine> GetCandidatesOfMatch2(Board& bd);
  std::optional<SuggestedMove> GetBigSuggestablePieces();
  bool SuggestPiece();
  void StopSuggestPiece();
  void SetTimesuggestion(const Data::Level& level);
  bool isNormalPiece(const rt::Object& view) const;
  bool isSpecialPiece(const rt::Object& view) const;
  void ResetRainbowTransform(rt::Object& view);

  // Shuffle ------------------------------------------------------------------------------------------
  void Shuffle();
  rt::Task CoShuffle();

  // Level end: goals, bonus time, grade ------------------------------------------------------------
  /// Every goal the level switches on is met; a missing target entry counts as 0.
  bool IsClearedLevel(const Data::Level& level) const;
  bool IsFailLevel() const;
  bool IsOverMove() const;
  void ExecuteBonusTime();
  rt::Task CoClearWaitTime();
  /// Music, the bonus banner (its lollipop hidden first when asked) and the bonus-time task.
  void StartBonus(bool hideLollipop);
  rt::Task CoBonusTime(glm::vec3 camPos);
  bool ExistBonusTime();
  bool ConvertNormalToSpecial(int32_t remainTimeOrMove, std::vector<Board*>& waitBds, int32_t& count,
                              bool& isIncrease);
  Board* GetBonusTargetBoard(const std::vector<Board*>& waitBds);
  /// One left move flies in as a line piece and replaces `bd`'s plain piece; it then leaves
  /// `bonusWaitBds` (the copy `waitBds` is not used, since a task takes its arguments by value).
  rt::Task CoConvertNormalToSpecial(std::vector<Board*> waitBds, Board* bd, int32_t pdIndex,
                                    std::string soundName);
  std::optional<std::vector<Board*>> GetDestroyableSpecialPiece();
  rt::Task CoDestroyAllSpecialPiece();
  /// 0 to 3; a missing threshold counts as 0.
  int32_t GetStarGrade() const;

  // Board effects ------------------------------------------------------------------------------------
  rt::Task ShowExplosion(Callback onComplete);
  void ShootShockWave(Point pt, float radius, float force, float duration);
  std::vector<Board*> GetBoardsBelongedToPuzzle(const Board& bd);
  void MoveUpGravityEffect();
  void RePositioningGravityEffect(int32_t emptyCellValue, glm::vec3 targetPos);
  void ShowTargeting(Board& bd);
  /// The drop line from a bottom cell, bounded by the board's size.
  std::vector<Board*> GetDropLine(Board& bottomBd);
  void ShowDropDirectionAnimation();
  rt::Task CoShowDropDirectionAnimation(std::vector<Board*> line);

  // Configured on the component --------------------------------------------------------------------
  /// The board outline; the play screen, the overlay, the tutorials and the meta-game are reached
  /// through `MatchHooks` (engine/play_hooks.h).
  rt::Ref<DashBound> bound;
  int32_t matchScore = 30;
  int32_t backlayersScore = 1060;
  int32_t bonusScore = 3000;
  int32_t movesPerBonus = 1;
  float switchSpeed = 0.175f;
  float suggestionTimer = 5.0f;
  float dropDirectionAniTimer = 10.0f;
  float gravity = 150.0f;
  float startVelocity = 10.0f;
  float maxVelocity = 30.0f;
  bool useJellyBounce = false;
  float bounceDuration = 0.1f;
  float sloshingRatio = 0.1f;
  float bounceRatio = 0.05f;
  rt::Ref<SpecialOfferManager> specialOfferManager;
  /// The daily-quest counts of the level being played; the piece kinds add to them.
  rt::Ref<LocalDailyQuestMgr> gameDayQuestData;
  rt::Ref<rt::Object> gravityDivideBar;
  rt::Ref<rt::Object> targetingSign;
  std::vector<std::string> SinkerGoalsprites;
  std::vector<std::string> SinkerGoalsprutes_Nor;
  rt::Ref<rt::Object> pieceDefField;
  rt::Ref<rt::Object> panelDefField;

  // Per-level state ----------------------------------------------------------------------------------
  bool isSawStartDropAni = false;
  bool isShowableDropDirection = false;
  bool hasPortalLevel = false;
  std::array<int32_t, 6> JewelMatchCounts{};
  std::array<int32_t, 14> SpecialMatchCounts{};
  std::array<int32_t, 6> TreasureCounts{};
  std::array<int32_t, 4> BlockerCounts{};
  int32_t fixedMultiBlockerCount = 0;
  int32_t ChameleonCount = 0;
  int32_t multiColorBlockerMatchCount = 0;
  /// Puzzle pictures still open.
  int32_t PuzzleCount = 0;
  int32_t collectHiddenBlockCount = 0;
  int32_t movingMoleCount = 0;
  int32_t twotwoCount = 0;
  std::vector<int32_t> colorIndices;
  /// The one colour the set-up draws for the whole level (a cell's colour code 7); panels that
  /// arrive with that code draw it.
  int32_t levelColorIndex = 0;
  std::vector<Board*> spawnableTopBoards;
  std::vector<Board*> spawnableBottomBoards;
  bool isBurstCakeLevel = false;
  bool isSpecaialOfferGame = false;
  int32_t collectedBlockForSpecialOffer = -1;
  int32_t howManyTargetBlockForSpecialOffer = -1;
  PieceDefinition* specialOfferBlock = nullptr;
  int32_t currentCollectingBlockNumberForSpecialOffer = -1;
  /// Square matches make 2 x 2 pieces.
  bool isTwoTwoAvailiable = false;
  /// A turn-loop task is running.
  bool enabledPump = false;
  /// The piece views the hint animates; empty when no hint shows.
  std::vector<rt::Ref<rt::Object>> suggestedPieces;
  rt::Ref<rt::Object> suggestedKeyPieces;
  std::vector<glm::vec3> suggestedPieceorgScale;
  std::vector<rt::Ref<rt::Object>> chocofondues;
  /// Each portal exit to its entrance.
  std::map<Board*, Board*> portalDict;
  std::vector<int32_t> regenColors;
  int32_t regenColorIndex = 0;
  int32_t regenTotalCount = 0;
  std::vector<Point> dragPoints;
  std::vector<std::vector<Board*>> dropGroup;
  /// Hooks the play screen's effects install.
  std::function<void(glm::vec3, QRV_DIRECTION)> OnSwipeEffect;
  std::function<void(glm::vec3)> OnChangeNormalToSpecial;
  float blockGap = 0.0f;
  CAM_MOVE_TYPE CamActType = CAM_MOVE_TYPE::TOWARD;
  std::vector<Board*> pawsboards;
  int32_t currentpawspos = 0;
  Board* PawsStartbd = nullptr;
  Board* PawsEndbd = nullptr;
  bool isMoveGoalVis = false;
  int32_t CallJumpCnt = 0;
  bool bSpecialTutorial_Playing = false;
  bool bSpecialTutorial_Stage = false;
  int32_t CurPlayLevel = 0;
  bool isChkTwotwoPlay = false;
  bool isTutorialBuster = false;
  std::array<bool, 4> isChkBrokeShadeBlock{};
  int32_t UseItemCnt = 0;
  bool PlayMoved = false;
  int32_t Seed = 0;
  bool ExplodedBomb = false;
  int32_t CountinueCount = 0;
  int32_t EscapedClimberColor = -1;
  int32_t ClimberMatchCount = 0;
  int32_t ComboCount = 0;
  int32_t gravityUpCollectCount = 0;
  int32_t ExtraMoves = 0;
  FAIL_REASON FailReason = FAIL_REASON::NONE;
  GAMEOVER_REASON GameoverReason = GAMEOVER_REASON::NONE;
  bool ischkClearBtn = false;
  /// Bonus time: the cells whose line piece is still flying in.
  std::vector<Board*> bonusWaitBds;
  /// The goal marker a paths level opens when it is cleared; the set-up gives it back.
  rt::Ref<rt::Object> moveroadGoalView;
  /// The turn has reached its end phase; hero jumps may run.
  bool isMoveActionCall = false;
  Board* PawsherosPos = nullptr;
  std::array<int32_t, 9> CurrentSpecialBlockMakerLine{1, 1, 1, 1, 1, 1, 1, 1, 1};
  rt::Ref<rt::Object> createSinkerObj;
  bool isActEff_SpecialPiece = false;
  static constexpr std::array<const char*, 6> FindNormalPieceName{"RED",  "YELLOW", "GREEN",
                                                                  "BLUE", "PURPLE", "ORANGE"};

  // The 22 steps of the turn loop, made at construction in this order and owned by `pumps`; the
  // typed fields point into it.
  IdlePump* idlePump = nullptr;
  WaitStablePump* waitStablePump = nullptr;
  ShufflePump* shufflePump = nullptr;
  DropPump* dropPump = nullptr;
  MatchPump* matchPump = nullptr;
  PiePump* piePump = nullptr;
  TimebombPump* timebombPump = nullptr;
  CaramelPump* caramelPump = nullptr;
  ConveyorPump* conveyorPump = nullptr;
  ChameleonPump* chameleonPump = nullptr;
  PenguinJumpPump* penguinJumpPump = nullptr;
  PenguinSpawnPump* climberSpawnPump = nullptr;
  BossPump* bossPump = nullptr;
  ClearPump* clearPump = nullptr;
  FailPump* failPump = nullptr;
  ColorChangerPump* colorChangerPump = nullptr;
  SwitchPump* switchPump = nullptr;
  GlazerPump* glazerPump = nullptr;
  JamJarPump* jamJarPump = nullptr;
  CookieCutterPump* cookieCutterPump = nullptr;
  PuzzlePump* puzzlePump = nullptr;
  SpecialOfferPump* specialOfferpump = nullptr;
  std::vector<std::unique_ptr<GamePump>> pumps;

  // Turn-loop and attempt bookkeeping ---------------------------------------------------------------
  /// Paws whose flight has not landed yet; the paws element raises and lowers it. While above 0 on
  /// a path level the end phase leaves its fail test for later.
  int32_t pawsInFlight = 0;
  /// The end phase left its fail test for the queued hero jumps; the idle step runs it again once
  /// the last jump is used up and no paw is in flight.
  bool endPhasePending = false;
  /// The start boosters' extra moves are for the overlay to add with its own effect.
  bool bAddExtraMoveEffectFlag = false;
  /// The kind of a level's piece or panel code; a code outside the table, or naming a kind that
  /// cannot be made, is logged and gives the first kind (the normal piece, the basic panel).
  PieceDefinition* PieceKindOfCode(int32_t code) const;
  PanelDefinition* PanelKindOfCode(int32_t code) const;
  /// Stops every task of the engine (turn loop, bonus time, shuffle, explosion, set-offs, arrows).
  void StopEngineTasks();
  /// Cancels all that the last attempt left running: the engine's, the kinds', the gauge's and the
  /// goal collector's tasks, the move in progress, every cell's pending work (each cell starts at
  /// count 0, STABLE, without drop flag), the 2 x 2 candidates, the gauge delivery and the climbers.
  void CancelAttempt();

 protected:
  /// Makes itself the running engine, fills the kind tables and makes the 81 cells.
  void Awake() override;
  /// Makes one queued hero jump a frame once the turn has reached its end phase.
  void Update() override;

 private:
  void InitTypeDictionary();
  void FirstSettingScene();
  rt::Component* FindKind(const rt::ComponentType& type) const;
  rt::TaskHandle turnLoop_;
  rt::Tween moveTween_;
  Data::Level* currentLevel_ = nullptr;
  GamePump* pump_ = nullptr;
  int64_t score_ = 0;
  int32_t moves_ = 0;
  bool canMove_ = false;
  QRV_GAMESTATE state_ = QRV_GAMESTATE::PENDING;
  int32_t bossHealth_ = 0;
};

template <class T>
T* GameManager::GetPieceType() const {
  return dynamic_cast<T*>(FindKind(T::StaticType()));
}

template <class T>
T* GameManager::GetPanelType() const {
  return dynamic_cast<T*>(FindKind(T::StaticType()));
}

template <class T>
std::vector<Board*> GameManager::GetBoards() const {
  std::vector<Board*> out;
  for (const auto& bd : boards) {
    const T* kind = nullptr;
    if constexpr (std::is_base_of_v<PanelDefinition, T>)
      kind = dynamic_cast<const T*>(bd->PND());
    else
      kind = dynamic_cast<const T*>(bd->PD());
    if (kind && &kind->Type() == &T::StaticType()) out.push_back(bd.get());
  }
  return out;
}

template <class T>
std::vector<std::shared_ptr<GamePiece>> GameManager::GetPieces() const {
  std::vector<std::shared_ptr<GamePiece>> out;
  for (const auto& bd : boards)
    if (bd->IsFilled() && dynamic_cast<const T*>(bd->PD())) out.push_back(bd->Piece());
  return out;
}

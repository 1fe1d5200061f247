#pragma once
/// `Board`: one cell of the fixed 9 x 9 play field.
///
/// A cell holds its coordinate and positions, its state in the turn loop, its panel layer
/// (`BoardPanel`) and its piece (`GamePiece`), and the extra layers some levels use: the shaded
/// under layer (a goal layer of up to three lives), a portal end, a conveyor belt, a paws path, a
/// puzzle overlay and a gold marker. It answers what gravity, matching and the element kinds ask of
/// a cell, gives its neighbours and the areas around it, resets or changes its layers, refills
/// itself (gravity fill and spawning) and takes hits (the hit and destroy dispatch).
///
/// The running engine creates the 81 cells once per play scene and owns them; it keeps them at
/// index x + 9 * y, y growing upward, and `GameManager::Item(x, y)` answers null off the board, so
/// every neighbour here is null at an edge. The cell owns its `BoardPanel` for the whole level and
/// shares its `GamePiece`: a falling cell hands the piece over, and a callback that outlives the
/// cell's hold on it still reaches it. Kinds are shared and never owned. Views (under layer, gold,
/// belt, path, puzzle, portal) are lent by `KXPool` and given back with `KXPool::Abandon`.
///
/// Pending work: every operation that starts a timed change on the cell (a hit, a removal, a fall
/// into it) adds 1 to `UnstableCount`, and its completion subtracts 1; the cell is WAIT_DESTROY
/// while the count is above 0 and STABLE at 0. The turn loop moves on only when every cell is
/// STABLE, so a completion that never runs hangs the level.
///
/// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/board/board_fwd.h"
#include "match/board/board_panel.h"
#include "match/board/directions.h"
#include "match/board/enum_names.h"
#include "match/board/game_item.h"
#include "match/board/game_piece.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

class Board {
 public:
#define PEBBLO_BOARD_STATES(M) \
  M(STABLE, 0)                 \
  M(SWAP, 1)                   \
  M(DROP, 2)                   \
  M(WAIT_DESTROY, 3)
  /// STABLE: nothing happens at the cell. SWAP: it takes part in a swap, merge or grow-in.
  /// DROP: defined and guarded, never set. WAIT_DESTROY: `UnstableCount` is above 0.
  PEBBLO_NESTED_ENUM(STATE, PEBBLO_BOARD_STATES)
#undef PEBBLO_BOARD_STATES

  /// The effect handlers the play screen's effects install; the cell calls them when an under-layer
  /// life is lost, ice or glass on a puzzle level, cocoa shade otherwise (with the new durability).
  template <class... T>
  using OnEffect = std::function<void(T...)>;
  /// Called with the cell's world position.
  static OnEffect<glm::vec3> OnCrushGlassOrIce;
  /// Called with the cell's world position and the new durability.
  static OnEffect<glm::vec3, int32_t> OnCrushChocoShade;

  /// Everything about one hit, kept together while the hit is deferred. Defaults are those of a
  /// plain hit: not by match, with power, at once, no splash, from no cell, no colour, no booster.
  struct HitParams {
    bool isByMatch = false;    ///< from a match on this cell (passed to the piece's destroy and score)
    bool performPower = true;  ///< a special destroyed by the hit fires; lets any hit damage a panel boss
    float delay = 0.0f;        ///< above 0, the hit waits that many seconds before its dispatch
    bool isSplashHit = false;  ///< a splash from a neighbouring match
    Callback onComplete{};     ///< runs once when the hit has completed on the cell
    PieceDefinition* hitPD = nullptr;  ///< the kind whose power caused the hit
    Point hitPoint{-1, -1};            ///< the cell the hit came from (panel bosses read it)
    bool isShowEffect = false;         ///< passed to the piece's destroy
    int32_t matchColor = -1;           ///< colour of the causing match or piece, -1 for none
    GAME_ITEM item = GAME_ITEM::NONE;  ///< the booster that caused the hit
  };

  /// Cells found waiting to be filled during a refill that may create pieces in empty cells.
  static std::vector<Board*> droppingBds;
  /// Which diagonal the next side fill tries first; flips on every try and is never reset.
  static bool tryRightFirst;

  /// A cell of `gm` at `pt`, placed at `localPosition` under the engine's object: no layers, under
  /// layer -1, STABLE, drop direction NONE, portal index 0.
  Board(GameManager* gm, Point pt, glm::vec3 localPosition);
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // Coordinates and flags --------------------------------------------------------------------------
  Point PT() const { return pt_; }
  int32_t X() const { return pt_.X; }
  int32_t Y() const { return pt_.Y; }
  GameManager* GM() const { return gm_; }
  glm::vec3 Position() const { return position_; }
  void SetPosition(glm::vec3 p) { position_ = p; }
  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) { localPosition_ = p; }
  /// Visited in the current refill pass.
  bool IsStealed = false;
  /// The cell changed and the drop step should run.
  bool IsNeedDropCheck = false;
  /// The cell's piece changed and the match step should examine it.
  bool IsNeedMatchCheck = false;
  /// 0 after construction, -1 after `ResetBoard`, the pair's index after `SetupPortal`.
  int32_t PortalIndex = 0;
  PORTAL_TYPE PortalType = PORTAL_TYPE::NONE;
  /// The way pieces fall out of this cell; NONE until level set-up writes it.
  QRV_DIRECTION dropDirection = QRV_DIRECTION::NONE;

  // State and pending work -------------------------------------------------------------------------
  STATE State() const { return state_; }
  /// Nothing for the current state. SWAP and DROP are asserted to start from STABLE, WAIT_DESTROY
  /// not from SWAP (a failed assertion is logged and the change made all the same); the engine is
  /// told of every change (its state colours).
  void SetState(STATE state);
  bool IsStable() const { return state_ == STATE::STABLE; }
  int32_t UnstableCount() const { return destroyCount_; }
  /// Stores the count: 1 or more makes the cell WAIT_DESTROY, 0 or less STABLE.
  void SetUnstableCount(int32_t count);

  // Layers -----------------------------------------------------------------------------------------
  /// The panel layer; null before the first `ResetPanel` and from `ResetBoard` to the next one.
  BoardPanel* Panel() const { return panel_.get(); }
  /// Takes the layer; when it belonged to another cell, becomes its owner and refreshes its trackers.
  void SetPanel(std::unique_ptr<BoardPanel> panel);
  /// The piece object: null, or present but empty (no kind).
  const std::shared_ptr<GamePiece>& Piece() const { return piece_; }
  /// Stores the piece, makes this cell its owner and points its view's tracker at this cell.
  void SetPiece(std::shared_ptr<GamePiece> piece);
  /// Under-layer lives: -1 none, 0 to 2 shown (0 is the last life), above 2 stored but not shown.
  int32_t ShadedDurability() const { return backlayersDurability_; }
  /// Stores the lives, refreshes the view, plays the crush effect and counts the goal while playing.
  void SetShadedDurability(int32_t durability);

  bool IsPortal() const { return PortalType != PORTAL_TYPE::NONE; }
  bool IsShaded() const;
  bool IsConveyor() const;
  bool IsPaws() const;
  bool IsGold() const;
  const CellInfoPtr& ConveyorInfo() const { return conveyorInfo_; }
  /// The cell's belt view (empty without a belt); the belt step lights and scrolls it.
  const rt::Ref<rt::Object>& ConveyorView() const { return conveyor_; }
  const CellInfoPtr& PawsInfo() const { return pawsInfo_; }
  /// The puzzle picture anchored at this cell, or null.
  const CellInfoPtr& PuzzleInfo() const { return puzzleInfo_; }
  /// The cell's puzzle picture view (empty without one); a found picture flies to its goal slot.
  const rt::Ref<rt::Object>& PuzzleView() const { return puzzle_; }
  /// The views of the cell's own layers (under layer, gold, belt, path, puzzle, portal), each
  /// empty when the layer shows none; for tools that check every lent view has a holder.
  std::array<rt::Ref<rt::Object>, 6> LayerViews() const {
    return {backlayers_, gold_, conveyor_, paws_, puzzle_, portal_};
  }

  // Piece and panel questions ----------------------------------------------------------------------
  /// A piece object is present and has a kind.
  bool IsFilled() const;
  /// The piece's kind when filled, else null.
  PieceDefinition* PD() const;
  /// The panel's kind, or null without a panel layer.
  PanelDefinition* PND() const;
  /// The piece's colour when filled, else 0.
  int32_t ColorIndex() const;
  /// Empty, STABLE, and the panel kind takes a piece.
  bool IsFillable() const;
  /// A piece may be taken from here by the cell below: always under a creator; never from an empty
  /// cell that waits for nothing or from a piece that may not fall; else the panel kind decides.
  bool IsStealable() const;
  /// A piece may leave downward: never from a portal entrance; else the panel is stealable and the
  /// piece, if any, may fall.
  bool IsDropable() const;
  /// Filled, STABLE, and both the panel kind and the piece kind are matchable.
  bool IsMatchable() const;

  // Neighbours (absolute) --------------------------------------------------------------------------
  Board* Top() const;
  Board* Bottom() const;
  Board* Right() const;
  Board* Left() const;
  Board* TopLeft() const;
  Board* TopRight() const;
  Board* BottomLeft() const;
  Board* BottomRight() const;
  /// The neighbour that way; null for NONE and MAX_COUNT.
  Board* operator[](QRV_DIRECTION direction) const;
  /// The existing orthogonal neighbours, Top, Bottom, Right, Left.
  const std::vector<Board*>& Neighbours() const { return neighbours_; }
  /// Appends the existing Top, Bottom, Right, Left; called once per cell when all 81 exist.
  void UpdateNeighbours();
  /// Which neighbour `neighbor` is, tested Top, Bottom, Left, Right, then the diagonals; NONE when
  /// none. A null argument on an edge matches the missing neighbour.
  QRV_DIRECTION GetNeighborDirection(const Board* neighbor) const;
  /// The unit vector against the fall, toward the cell's source.
  glm::vec3 GetDropDirection() const;

  // Areas (new lists, never holding this cell) -------------------------------------------------------
  /// Nearest first to the edge; at most `distance` cells when it is above 0.
  std::vector<Board*> GetBoardsInDirection(QRV_DIRECTION direction, int32_t distance) const;
  /// Every other cell within `radius` world units, in index order.
  std::vector<Board*> GetBoardsFromRadius(float radius) const;
  /// Cells with min < Chebyshev distance <= max; asserts min >= 0 and min < max, and searches anyway.
  std::vector<Board*> GetBoardsFromArea(int32_t min, int32_t max) const;
  /// The square ring at exactly `distance`.
  std::vector<Board*> GetBoardsFromDistance(int32_t distance) const;
  /// Cells with |dx| + |dy| <= distance, rows from the bottom, x ascending.
  std::vector<Board*> GetRhombusBoardsFromDistance(int32_t distance) const;
  /// Every cell of `bd`'s column is STABLE.
  bool IsColStable(const Board& bd) const;

  // Set-up and resets --------------------------------------------------------------------------------
  /// Empties the cell of every layer and view for a new level; cancels what the last level left
  /// pending on it, so the cell starts at count 0, STABLE, with no drop flag.
  void ResetBoard();
  /// Puts a panel kind on the cell (durability clamped to the kind's lives unless it has no skin).
  void ResetPanel(PanelDefinition* pnd, int32_t durability, CellInfoPtr info, int32_t colorIndex);
  /// Puts a piece of the kind and colour on the cell, re-makes its view, marks it for a match check
  /// and sets it STABLE.
  void ResetPiece(PieceDefinition* pd, int32_t colorIndex);
  void ResetPawsPiece(PieceDefinition* pd, int32_t colorIndex);
  /// Parses and shows the cell's belt; an empty text leaves none, a malformed one is logged and skipped.
  void ResetConveyor(const std::string& conveyorInfo);
  void ResetPaws(const std::string& pawsInfo);
  /// Records the path's start and end cells; stops with a logged error at a cell already on the path.
  void FindPawsPath(const CellInfoPtr& info);
  void ResetPuzzle();
  void SetupPuzzle(CellInfoPtr puzzleInfo);
  void ResetGold(bool isActive, Point pt);
  void SetupPortal(PORTAL_TYPE portalType, int32_t index);
  void UpdateShaded();

  // Changes during play ----------------------------------------------------------------------------
  /// Re-colours the piece with a shrink-and-grow of 0.3 s.
  void ChangeColorPiece(PieceDefinition* pd, int32_t colorIndex);
  void ChangeDoubleLifePiece(std::function<void(Board&)> onComplete);
  void CreateCaramel(int32_t durability);

  // Gravity, relative to the drop direction (null off the board) -----------------------------------
  /// The source: through a portal exit, the paired entrance.
  Board* GetTopBoard() const;
  /// The target: through a portal entrance, the paired exit.
  Board* GetBottomBoard() const;
  Board* GetStealBottomBoard() const;
  Board* GetTopLeftBoard() const;
  Board* GetTopRightBoard() const;
  Board* GetBottomLeftBoard() const;
  Board* GetBottomRightBoard() const;
  Board* GetRightBoard() const;
  Board* GetLeftBoard() const;
  /// `GetTopBoard`, passing through holes; stops after 81 steps with a logged assertion.
  Board* GetStealTopBoard() const;
  /// The same walk along `GetBottomBoard` (reversed gravity's source); bounded likewise.
  Board* GetStealBottomBoard_test() const;
  std::vector<Board*> GetSpawnableTopBoards() const;
  std::vector<Board*> GetSpawnableBottomBoards() const;
  /// The run of unfilled cells below (above) this one, bounded by 81 steps.
  int32_t BottomUnfilledCount() const;
  int32_t UpUnfilledCount() const;

  // Fill and spawn ---------------------------------------------------------------------------------
  /// Fills this cell in the current pass. True when served or waiting for its source; false when
  /// already visited or nothing can reach it.
  bool StealPiece(bool isCreatePieceInEmpty);
  bool StealPieceFromBottom();
  /// The diagonal source for the receiving cell `bd`.
  Board* GetSideBoardToSteal(Board* bd) const;
  Board* GetSideBoardToStealFromBottom(Board* bd) const;
  /// A new piece one step outside the cell, falling in; `depth` has no effect.
  void SpawnPiece(PieceDefinition* pd, int32_t skinNum);
  void SpawnPiece(PieceDefinition* pd, int32_t skinNum, float depth);
  void SpawnPiece(PieceDefinition* pd, int32_t skinNum, float spawnHeight, float depth);
  /// Each true when a piece was spawned into `board`; an absent or short list, or a kind index
  /// outside the table, answers false.
  bool SpawnTimeBomb(Board* board);
  bool SpawnSpiralSnow(Board* board);
  bool SpawnTreasure(Board* board);
  bool SpawnIcecream(Board* board);
  bool SpawnIcePopPiece(Board* board);
  bool SpawnIcecreamConePiece(Board* board);
  bool SpawnPenguinPiece(Board* board);
  bool SpawnCollect04Piece(Board* board);
  bool SpawnCollect05Piece(Board* board);
  bool SpawnBoosterEffectAbsorber(Board* board);
  bool SpawnSpecial(Board* board);
  bool SpawnCustomPiece(Board* board);
  bool SpawnNewSinkerCustomPiece(Board* board);
  /// The column creator's code 1..14 as a kind index; any other code gives 0.
  static int32_t ChgPieceIndex(int32_t beforeidx);
  int32_t FindColorListIndex(int32_t posX, int32_t currentPosY) const;
  /// The piece of a portal entrance slides out of the board.
  void MoveOutPiece();
  static void InitDroppingBoards();
  /// How many of `spawnableTopBoards` are in `droppingBds`.
  static int32_t GetFloatingColumnCount(const std::vector<Board*>& spawnableTopBoards);
  static void RegenDroppingBoards();
  static void RegenForEmptyPiece(Board* bd);
  void RegenPiece();

  // Hits -------------------------------------------------------------------------------------------
  /// The full hit. Answers the dispatch's score when it runs at once, 0 when it is deferred.
  int32_t Hit();
  int32_t Hit(HitParams params);
  int32_t Hit(bool isByMatch, bool isShowEffect = false);
  /// A splash from a match beside this cell, with the match's colour.
  int32_t SplashHit(int32_t matchColor);
  /// The dispatch to piece or panel, called only by `Hit`.
  int32_t Destroy(const HitParams& params);
  /// The kind is, or derives from, one of the special hitting kinds; a null kind is not special.
  static bool IsSpecialHitPD(const PieceDefinition* hitPD);
  /// Takes the piece away after `delay`; unless forced, tells its kind it was destroyed first.
  void RemovePiece(bool force = true, float delay = 0.0f, Callback onComplete = {});

  // Text and snapshot ------------------------------------------------------------------------------
  /// "BD[Point:[x,y], PND:<kind class or Unknown>, PD:<kind class or EMPTY>]".
  std::string ToString() const;
  BoardStateInfo GetStateInfo() const;

 private:
  /// Pending work on the cell: `BeginWork` counts one unit; the callback `EndWork` answers runs
  /// `then` and counts it down, unless the cell was set up afresh since (then it does nothing).
  struct Ticket {
    std::weak_ptr<uint32_t> epoch;
    uint32_t value = 0;
    /// The cell still exists and has not been set up afresh since the ticket was taken.
    bool Valid() const {
      const std::shared_ptr<uint32_t> now = epoch.lock();
      return now && *now == value;
    }
  };
  Ticket TakeTicket() const { return {epoch_, *epoch_}; }
  void BeginWork();
  Callback EndWork(Callback then);
  /// The id of the cell's own timed steps (deferred hits, re-colouring), killed at set-up.
  std::string WorkTweenId() const;
  /// Forgets what the last level left pending: count 0, STABLE, no drop flag, timers killed.
  void CancelPendingWork();
  rt::Object* EngineObject() const;
  void PutPiece(PieceDefinition* pd, int32_t colorIndex, bool isColorChanger);
  bool SpawnFromCreator(Board& source, bool reverse);
  void StartFall(bool isDropFromSide, bool reverse);
  template <class T>
  bool SpawnOne(Board* board);

  GameManager* gm_;
  Point pt_;
  glm::vec3 position_{0.0f};
  glm::vec3 localPosition_{0.0f};
  STATE state_ = STATE::STABLE;
  std::unique_ptr<BoardPanel> panel_;
  std::shared_ptr<GamePiece> piece_;
  int32_t backlayersDurability_ = -1;
  int32_t destroyCount_ = 0;
  rt::Ref<rt::Object> backlayers_;
  rt::Ref<rt::Object> gold_;
  rt::Ref<rt::Object> conveyor_;
  CellInfoPtr conveyorInfo_;
  rt::Ref<rt::Object> paws_;
  CellInfoPtr pawsInfo_;
  rt::Ref<rt::Object> puzzle_;
  CellInfoPtr puzzleInfo_;
  rt::Ref<rt::Object> portal_;
  std::vector<Board*> neighbours_;
  /// Rises at every set-up of the cell. A timed step keeps a `Ticket`: it is stale once the cell
  /// was set up afresh, or is gone (the block outlives the cell only through weak tickets).
  std::shared_ptr<uint32_t> epoch_ = std::make_shared<uint32_t>(0);
};

inline bool Board::IsFilled() const { return piece_ && piece_->PD() != nullptr; }
inline PieceDefinition* Board::PD() const { return IsFilled() ? piece_->PD() : nullptr; }
inline PanelDefinition* Board::PND() const { return panel_ ? panel_->PND() : nullptr; }
inline int32_t Board::ColorIndex() const { return IsFilled() ? piece_->ColorIndex() : 0; }

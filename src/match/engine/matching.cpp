// Matching: the line and square queries of the board, the match step of the turn loop, the splash
// hits beside a match, the combo and the stand-alone animated swap.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/debugger.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_definition.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/tween/tween.h"

namespace {

// Accepts a null cell and a cell without a kind, so callers can ask before they know what the cell
// holds.
bool HoldsPenguin(const Board* bd) {
  return bd != nullptr && bd->PD() != nullptr && bd->PD()->Is<PenguinPiece>();
}

/// The direction after `d` going round clockwise; after UPLEFT comes UP.
QRV_DIRECTION Clockwise(int32_t d) {
  // Directions count from 1 to 8. 8 stays 8, because 7 % 8 + 1 is 8, and 9 becomes 1, because 8 %
  // 8 + 1 is 1. The wrap is needed by the last quadrant, which runs 7, 8, 1.
  constexpr int32_t kRound = 8;
  return static_cast<QRV_DIRECTION>((d - 1) % kRound + 1);
}

/// The first quadrant around `bdA` whose three cells are matchable in `colorIndex`, tried UP, RIGHT,
/// DOWN, LEFT; a quadrant that reaches toward `skip` is not tried (that cell is the mover's old
/// place, which still shows the moving colour). The three cells, or empty.
std::vector<Board*> SquareQuadrant(const GameManager& gm, const Board& bdA, int32_t colorIndex,
                                   QRV_DIRECTION skip) {
  constexpr int32_t kQuadrants = 4;
  constexpr int32_t kCellsPerQuadrant = 3;
  for (int32_t q = 0; q < kQuadrants; ++q) {
    // Gives 1, 3, 5 and 7, so neighbouring quadrants share one straight direction: the first
    // covers 1, 2, 3 and the second 3, 4, 5.
    const int32_t start = 2 * q + 1;
    std::vector<Board*> cells;
    bool reachesSkip = false;
    for (int32_t k = 0; k < kCellsPerQuadrant; ++k) {
      const QRV_DIRECTION d = Clockwise(start + k);
      // Noted before the cell is tested. If the loop breaks early, fewer than three cells were
      // gathered and the quadrant fails anyway, so a full quadrant has had its three directions
      // compared with `skip`.
      reachesSkip = reachesSkip || d == skip;
      Board* cell = bdA[d];
      if (!gm.IsMatchableBoard(cell, colorIndex)) break;
      cells.push_back(cell);
    }
    if (!reachesSkip && cells.size() == kCellsPerQuadrant) return cells;
  }
  return {};
}

void Append(std::vector<Board*>& to, const std::vector<Board*>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

/// A run part of 0 or 1 cells makes no line of three with the base.
constexpr size_t kMinRun = 2;

/// The length of the run `GetMatchableBoards` answers, without building it.
size_t MatchableRunLength(const GameManager& gm, const Board& bd, int32_t colorIndex,
                          QRV_DIRECTION direction) {
  // The stop rules have to stay the same as in GetMatchableBoards; if they drift apart, the move
  // search and the match step disagree about which lines exist.
  size_t length = 0;
  for (Board* next = bd[direction]; next != nullptr; next = (*next)[direction]) {
    if (!gm.IsMatchableBoard(next, colorIndex) || HoldsPenguin(next)) break;
    ++length;
  }
  return length;
}
/// A square list holds three neighbours and one more cell.
constexpr size_t kSquareCells = 4;

}  // namespace

// Queries ----------------------------------------------------------------------------------------------

bool GameManager::IsMatchableBoard(Board* bd, int32_t colorIndex) const {
  // The null test comes first, so callers can pass a neighbour beyond the board's edge directly.
  return bd != nullptr && bd->IsMatchable() && bd->ColorIndex() == colorIndex;
}

// The walk starts beside `bd`, nearest cell first. `bd` is neither tested nor added, which lets a
// caller ask about a colour that the cell does not hold yet. A cell with a penguin ends the run
// even when its colour fits.
std::vector<Board*> GameManager::GetMatchableBoards(Board& bd, int32_t colorIndex, QRV_DIRECTION direction) {
  std::vector<Board*> run;
  for (Board* next = bd[direction]; next != nullptr; next = (*next)[direction]) {
    if (!IsMatchableBoard(next, colorIndex) || HoldsPenguin(next)) break;
    run.push_back(next);
  }
  return run;
}

// Both sides are added up before the length test: one cell on the left and one on the right make
// 2, a line of three with the base. A single cell in total is dropped. `except` leaves out one
// side, for a piece that is imagined coming from there.
std::vector<Board*> GameManager::GetRowMatchableBoards(Board& bd, int32_t colorIndex, QRV_DIRECTION except) {
  std::vector<Board*> run;
  if (except != QRV_DIRECTION::LEFT) Append(run, GetMatchableBoards(bd, colorIndex, QRV_DIRECTION::LEFT));
  if (except != QRV_DIRECTION::RIGHT) Append(run, GetMatchableBoards(bd, colorIndex, QRV_DIRECTION::RIGHT));
  if (run.size() < kMinRun) run.clear();
  return run;
}

// The column form of the same rule; the cells below the base come first in the list, then those
// above.
std::vector<Board*> GameManager::GetColMatchableBoards(Board& bd, int32_t colorIndex, QRV_DIRECTION except) {
  std::vector<Board*> run;
  if (except != QRV_DIRECTION::DOWN) Append(run, GetMatchableBoards(bd, colorIndex, QRV_DIRECTION::DOWN));
  if (except != QRV_DIRECTION::UP) Append(run, GetMatchableBoards(bd, colorIndex, QRV_DIRECTION::UP));
  if (run.size() < kMinRun) run.clear();
  return run;
}

// `bdB` supplies the colour and becomes the fourth cell, while the quadrants are searched around
// `bdA`. The match step passes one cell as both, so its list holds three neighbours and then the
// cell itself.
std::vector<Board*> GameManager::GetSquareMatchableBoards(Board& bdA, Board& bdB) {
  std::vector<Board*> square = SquareQuadrant(*this, bdA, bdB.ColorIndex(), QRV_DIRECTION::NONE);
  if (!square.empty()) square.push_back(&bdB);
  return square;
}

// Collects the whole run whatever its length, so the caller applies the minimum of two. Unlike in
// GetMatchableBoards, a penguin does not end the run by itself.
std::vector<Board*> GameManager::GetSameColorBoards(Board& bd, int32_t colorIndex, QRV_DIRECTION direction) {
  std::vector<Board*> run;
  for (Board* next = bd[direction]; next != nullptr && IsMatchableBoard(next, colorIndex);
       next = (*next)[direction]) {
    run.push_back(next);
  }
  return run;
}

std::vector<Board*> GameManager::GetSameColorBoards(Board& bd, QRV_DIRECTION direction) {
  return GetSameColorBoards(bd, bd.ColorIndex(), direction);
}

// Asks whether `bd` would complete a line if it held `colorIndex`; the colour it holds now is not
// looked at. A cell that is empty, has no panel or cannot be switched answers false at once.
bool GameManager::IsMatchableBoardByColor(Board& bd, int32_t colorIndex, QRV_DIRECTION except) {
  if (!bd.IsFilled() || bd.Panel() == nullptr || !bd.Panel()->IsSwitchable()) return false;
  // Counted, not collected: the move search asks this for every cell's neighbours, a thousand
  // times over in one frame while a shuffle looks for a colouring with a move.
  const auto run = [&](QRV_DIRECTION d) {
    return d == except ? 0 : MatchableRunLength(*this, bd, colorIndex, d);
  };
  // The two axes are not added together: one fitting cell on the left and one above make 1 and 1,
  // which is no line.
  return run(QRV_DIRECTION::LEFT) + run(QRV_DIRECTION::RIGHT) >= kMinRun ||
         run(QRV_DIRECTION::DOWN) + run(QRV_DIRECTION::UP) >= kMinRun;
}

// Returns the neighbours that would form the line, without `bd` itself. The row and column parts
// have each passed the minimum of two or are empty, so an empty result means no match.
std::vector<Board*> GameManager::MatchableBoardByColor(Board& bd, int32_t colorIndex, QRV_DIRECTION except) {
  if (!bd.IsFilled() || bd.Panel() == nullptr || !bd.Panel()->IsSwitchable()) return {};
  std::vector<Board*> cells = GetRowMatchableBoards(bd, colorIndex, except);
  Append(cells, GetColMatchableBoards(bd, colorIndex, except));
  return cells;
}

bool GameManager::CanBeMatched(Board& bdA, Board& bdB, QRV_DIRECTION except) {
  // `bdB` holds the piece that would move and `bdA` is where it would land, so the colour comes
  // from one cell and the neighbours from the other.
  const int32_t c = bdB.ColorIndex();
  std::vector<Board*> row;
  if (except != QRV_DIRECTION::LEFT) Append(row, GetSameColorBoards(bdA, c, QRV_DIRECTION::LEFT));
  if (except != QRV_DIRECTION::RIGHT) Append(row, GetSameColorBoards(bdA, c, QRV_DIRECTION::RIGHT));
  std::vector<Board*> col;
  if (except != QRV_DIRECTION::UP) Append(col, GetSameColorBoards(bdA, c, QRV_DIRECTION::UP));
  if (except != QRV_DIRECTION::DOWN) Append(col, GetSameColorBoards(bdA, c, QRV_DIRECTION::DOWN));
  // The mover's old cell lies toward `except` and still holds the moving colour: a square through it
  // would be made of the piece that is leaving.
  size_t square = 0;
  if (isTwoTwoAvailiable) {
    // A quadrant found has three cells; the arriving piece makes it 3 + 1 = 4, which meets
    // kSquareCells.
    const std::vector<Board*> quadrant = SquareQuadrant(*this, bdA, c, except);
    if (!quadrant.empty()) square = quadrant.size() + 1;
  }
  return row.size() >= kMinRun || col.size() >= kMinRun || square >= kSquareCells;
}

// Splash hits and combo ----------------------------------------------------------------------------------

void GameManager::SplashHit(const std::vector<Board*>& baseBoards, int32_t matchColorIndex) {
  // The targets are gathered completely before the first hit, so a hit that changes a panel cannot
  // alter which other cells are chosen.
  std::vector<Board*> splash;
  std::vector<Board*> cakeRoots;
  const auto contains = [](const std::vector<Board*>& list, const Board* bd) {
    return std::find(list.begin(), list.end(), bd) != list.end();
  };
  for (Board* base : baseBoards) {
    if (base == nullptr) continue;
    for (Board* n : base->Neighbours()) {
      // Matched cells get no splash, and a cell that touches two matched cells gets one hit rather
      // than two.
      if (contains(baseBoards, n) || contains(splash, n)) continue;
      PanelDefinition* pnd = n->PND();
      if (pnd != nullptr && pnd->Is<BurstCakePanel>() && n->Panel() != nullptr) {
        // A burst cake covers several cells, and its root cell stands for the whole. The first
        // cell met takes the hit; other cells with the same root are passed over, so one match
        // splashes a cake once.
        Board* root = static_cast<BurstCakePanel*>(pnd)->GetRootCake(*n->Panel());
        if (contains(cakeRoots, root)) continue;
        cakeRoots.push_back(root);
      }
      // Icing takes a splash from a match of its own colour and is left out for other colours.
      if (pnd != nullptr && pnd->Is<ColorIcingPanel>() && n->Panel() != nullptr &&
          n->Panel()->ColorIndex() != matchColorIndex) {
        continue;
      }
      splash.push_back(n);
    }
  }
  for (Board* bd : splash) bd->SplashHit(matchColorIndex);
}

void GameManager::IncreaseCombo() {
  constexpr int32_t kLoudestCombo = 10;
  ++ComboCount;
  // Listeners get the full count while the sound name stops at 10: at a count of 12 they receive
  // 12 and "combo10" plays. Raising the count first makes the first step from 0 play "combo1".
  QRVRelay::FireOnIncreaseCombo(ComboCount);
  KXSoundHelper::Play("combo" + std::to_string(std::min(ComboCount, kLoudestCombo)));
}

void GameManager::SwapPiece(Point ptA, Point ptB) {
  KXSoundHelper::Play("blockchange");
  Board* a = Item(ptA);
  Board* b = Item(ptB);
  // The tests run from the outside in: cell, filled state, then the piece's object, since each one
  // relies on the one before. On failure the function returns before a state has changed.
  const bool bothHold =
      a != nullptr && b != nullptr && a->IsFilled() && b->IsFilled() && a->Piece()->GO() && b->Piece()->GO();
  if (!bothHold) {
    const int32_t level = CurrentLevel() != nullptr ? CurrentLevel()->ViewIndex() : 0;
    Kestrune::Diagnostics::Debugger::Assert(false,
                                            "GameManager.SwapPiece error ViewLV." + std::to_string(level));
    return;
  }
  a->SetState(Board::STATE::SWAP);
  b->SetState(Board::STATE::SWAP);
  rt::Tween seq = rt::tween::Sequence();
  seq.Append(a->Piece()->GO()->MoveTo(b->Position(), switchSpeed));
  // Inserted at time 0 so that both pieces travel together; appended, the second would wait for
  // the first to arrive.
  seq.Insert(0.0f, b->Piece()->GO()->MoveTo(a->Position(), switchSpeed));
  // The cells keep their old pieces while the objects move and exchange them at the end. The tween
  // holds plain pointers, so both cells have to outlive it.
  seq.OnComplete([a, b] {
    a->SetState(Board::STATE::STABLE);
    b->SetState(Board::STATE::STABLE);
    // Both pieces are read before either is set; otherwise the first SetPiece would replace the
    // piece that the second one needs.
    std::shared_ptr<GamePiece> pieceA = a->Piece();
    std::shared_ptr<GamePiece> pieceB = b->Piece();
    a->SetPiece(pieceB);
    b->SetPiece(pieceA);
    // The match step passes over cells without this mark, so the swapped cells would go unmatched
    // if it were missing.
    a->IsNeedMatchCheck = true;
    b->IsNeedMatchCheck = true;
    if (MatchHooks::Instance().useChangeLollipop) MatchHooks::Instance().useChangeLollipop();
  });
}

// The match step -----------------------------------------------------------------------------------------

GamePump* MatchPump::Next() {
  GameManager* gm = GM();
  // Returning itself keeps this pump current, so the step is tried again until the board has
  // settled.
  if (!gm->IsAllBoardStable()) return this;
  bool matched = false;
  // Kinds are tried from the last index down to 0. In the default list index 0 is NormalPiece, so
  // the kinds that need a special shape get the cells before a plain match uses them up. The
  // decrement inside the test keeps the unsigned index from wrapping, also for an empty list.
  for (size_t i = gm->PieceTypes.size(); i-- > 0;) {
    PieceDefinition* pd = gm->PieceTypes[i];
    if (pd == nullptr || !pd->hasMatchCondition) continue;
    for (const std::unique_ptr<Board>& owned : gm->boards) {
      Board& cell = *owned;
      if (!cell.IsNeedMatchCheck) continue;
      if (!cell.IsMatchable()) {
        cell.IsNeedMatchCheck = false;
        continue;
      }
      // The three lists are built anew for each cell and kind, because an earlier match may have
      // changed the board and Match empties the lists it uses.
      std::vector<Board*> square;
      if (gm->isTwoTwoAvailiable) square = gm->GetSquareMatchableBoards(cell, cell);
      std::vector<Board*> row = gm->GetRowMatchableBoards(cell, cell.ColorIndex(), QRV_DIRECTION::NONE);
      std::vector<Board*> col = gm->GetColMatchableBoards(cell, cell.ColorIndex(), QRV_DIRECTION::NONE);
      // Every cell is offered to the kind, also after an earlier match in this step.
      const bool made = Match(pd, cell, row, col, square);
      matched = matched || made;
      // The mark may go only after the last kind has seen the cell; cleared sooner, it would hide
      // the cell from the kinds still to come. A penguin cell is released at once, since Match
      // refuses it for every kind.
      if (i == 0) cell.IsNeedMatchCheck = false;
      if (HoldsPenguin(&cell)) cell.IsNeedMatchCheck = false;
    }
  }
  // The combo rises once here, however many matches the step made, and after they were scored with
  // the old count.
  if (matched) {
    gm->IncreaseCombo();
    return gm->dropPump;
  }
  return gm->jamJarPump;
}

bool MatchPump::IsShowEffectPiece(const PieceDefinition* pd) {
  return pd != nullptr && (pd->Is<NormalPiece>() || pd->Is<PenguinPiece>());
}

bool MatchPump::Match(PieceDefinition* pd, Board& bd, std::vector<Board*>& linkedCubesX,
                      std::vector<Board*>& linkedCubesY, std::vector<Board*>& linkedSquares) {
  GameManager* gm = GM();
  // Colour and kind are read before the kind's own Match runs, because that call may change the
  // cell; the score display and the splash need the matched colour.
  const int32_t color = bd.ColorIndex();
  PieceDefinition* before = bd.PD();
  if (pd == nullptr || pd->Is<PenguinPiece>() || (before != nullptr && before->Is<PenguinPiece>()))
    return false;
  // A line of four or more, or two crossing lines, is never a square as well.
  if (linkedCubesX.size() > kMinRun || linkedCubesY.size() > kMinRun) linkedSquares.clear();
  if (linkedCubesX.size() >= kMinRun && linkedCubesY.size() >= kMinRun) linkedSquares.clear();

  Board* base = &bd;
  int32_t score = 0;
  // The base and the three lists go in by reference, so the kind can move the base or trim the
  // cells. A false answer ends the match here with no cell hit by this function; a null base falls
  // back to the cell asked about.
  if (!pd->Match(base, linkedCubesX, linkedCubesY, linkedSquares, score)) return false;
  if (base == nullptr) base = &bd;

  bool showEffect = IsShowEffectPiece(before);
  // A plain match adds a bonus that grows with the combo: a matchScore of 10 at combo 3 adds 30.
  // It also turns off the hit effect chosen above.
  if (pd->Is<NormalPiece>()) {
    score += gm->matchScore * gm->ComboCount;
    showEffect = false;
  }
  // The base goes in first so that its neighbours are splashed and it is not itself a splash
  // target. The loop below hits the cells of the lists; the base is hit there only if a list
  // contains it.
  std::vector<Board*> matchedCells{base};
  for (std::vector<Board*>* list : {&linkedCubesX, &linkedCubesY, &linkedSquares}) {
    for (Board* cell : *list) {
      // Cleared before the hit, so a cell used by this match is not offered to the remaining kinds
      // in its old state.
      cell->IsNeedMatchCheck = false;
      score += cell->Hit(true, showEffect);
      matchedCells.push_back(cell);
    }
  }
  gm->IncreaseScore(score, base->PT(), color);
  linkedCubesX.clear();
  linkedCubesY.clear();
  linkedSquares.clear();
  gm->SplashHit(matchedCells, color);
  KXSoundHelper::Play("3m");
  return true;
}

// Where a 2 x 2 piece's flight goes: the scripted targets, the goal cells of the level's unmet
// goals, and the plain pieces as the fallback.
#include <algorithm>
#include <optional>
#include <vector>

#include "app/tools/kx_random.h"
#include "data/data_container.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/treasure_pieces.h"

namespace {

/// The level whose first flight of each attempt goes to the centre.
constexpr int32_t kCentreLevel = 11;
constexpr Point kCentre{4, 4};
/// The level of the "C" set whose flights go to four shaded cells of the bottom row first.
constexpr int32_t kShadeRowLevel = 31;
constexpr const char* kShadeRowSet = "C";

using Cells = std::vector<Board*>;

void Append(Cells& to, const Cells& from) { to.insert(to.end(), from.begin(), from.end()); }

// Appends the cells of each kind in the order the kinds are written. Repeats are kept here,
// because `AppendOnce` drops them when the final list is made.
template <class... Kinds>
Cells BoardsOf(const GameManager& gm) {
  Cells cells;
  (Append(cells, gm.GetBoards<Kinds>()), ...);
  return cells;
}

/// The cells a goal kind asks for, when the table lists it; the sinker goals go to `sinkers`.
bool CollectForGoal(const GameManager& gm, TwotwoPiece& kind, MISSION_TYPE goal, Cells& cells,
                    Cells& sinkers) {
  using M = MISSION_TYPE;
  // The answer tells whether the table knows the goal, not whether cells were found: a listed goal
  // with no cells left on the board still answers true and adds nothing.
  switch (goal) {
    case M::UNDER_LAYER:
      Append(cells, kind.GetShadeBoard());
      return true;
    case M::INCREASER:
      Append(cells, BoardsOf<CaramelPanel>(gm));
      return true;
    case M::DEFAULT_BLOCKER:
      Append(cells, BoardsOf<SpiralSnowPiece>(gm));
      return true;
    case M::MULTI_BLOCKER:
      Append(cells, BoardsOf<Jollyfish2Piece, JollyfishPiece>(gm));
      return true;
    case M::INCREASER_HOLDER:
      Append(cells, BoardsOf<ChocolateCaramelPiece>(gm));
      return true;
    case M::CHANGER_TO_NORMALBLOCK:
      Append(cells, BoardsOf<SugarCookiePiece>(gm));
      return true;
    case M::CAGE:
      Append(cells, BoardsOf<CagePanel>(gm));
      return true;
    case M::COLOR_BLOCKER:
      Append(cells, BoardsOf<ColorIcingPanel>(gm));
      return true;
    // Sinkers are kept apart because the flight should not hit them: `SetMissionCandidates` later
    // replaces each with the cell that blocks its way.
    case M::SINKER1:
      Append(sinkers, BoardsOf<IcePopPiece>(gm));
      return true;
    case M::SINKER2:
      Append(sinkers, BoardsOf<IcecreamConePiece>(gm));
      return true;
    case M::SINKER3:
      Append(sinkers, BoardsOf<CollectPenguinPiece>(gm));
      return true;
    case M::SINKER4:
      Append(sinkers, BoardsOf<Collect04Piece>(gm));
      return true;
    case M::SINKER5:
      Append(sinkers, BoardsOf<Collect05Piece>(gm));
      return true;
    case M::BOSS:
      Append(cells, BoardsOf<Boss4Piece, Boss1Panel, Boss2Panel, Boss3Panel, Boss4Panel, Boss5Panel,
                             Boss6Panel, CavePanel>(gm));
      return true;
    case M::BIG_BURST_BLOCKER:
      Append(cells, BoardsOf<BurstCakePanelA, BurstCakePanelB, BurstCakePanelC, BurstCakePanelD>(gm));
      return true;
    case M::BIG_BLOCKER:
      Append(cells, BoardsOf<CakePanelA, CakePanelB, CakePanelC, CakePanelD>(gm));
      return true;
    case M::CHAMELEON:
      Append(cells, BoardsOf<ChameleonPiece>(gm));
      return true;
    case M::HIDDEN_BLOCK:
      Append(cells, kind.GetGoldBoard());
      return true;
    case M::MOVING_MOLE:
      Append(cells, BoardsOf<CocoaMarshmallowPiece>(gm));
      return true;
    // False sends the goal on to `CollectForOtherGoal`.
    default:
      return false;
  }
}

/// The cells of the goals outside the first table: a colour goal's plain pieces, or by kind.
void CollectForOtherGoal(const GameManager& gm, TwotwoPiece& kind, const MissionInfo& info, Cells& cells) {
  using M = MISSION_TYPE;
  // The colour flag is tested before the goal kind, but only goals that the first table refused
  // get this far.
  if (info.isNormalBlock) {
    Append(cells, kind.GetNormalBoard(info.normalBlockIndex));
    return;
  }
  switch (info.missionType) {
    case M::FIXED_MULTI_BLOCKER:
      Append(cells, BoardsOf<SnowPanel>(gm));
      break;
    case M::TIMEBOMB:
      Append(cells, BoardsOf<TimeBombPiece>(gm));
      break;
    case M::RANDOM_CHANGER:
      Append(cells, BoardsOf<MysteryPiece>(gm));
      break;
    case M::BOOSTER_LINE:
      Append(cells, BoardsOf<VerticalPiece, HorizontalPiece>(gm));
      break;
    case M::BOOSTER_BOMB:
      Append(cells, BoardsOf<BombPiece>(gm));
      break;
    case M::BOOSTER_RAINBOW:
      Append(cells, BoardsOf<SpecialFive>(gm));
      break;
    case M::BOOSTER_X:
      Append(cells, BoardsOf<XPiece>(gm));
      break;
    case M::CLIMBER:
      Append(cells, BoardsOf<PenguinPiece>(gm));
      break;
    case M::PUZZLE:
      Append(cells, kind.GetPuzzleBoard());
      break;
    case M::PAWS:
      Append(cells, BoardsOf<PawPiece>(gm));
      break;
    default:
      break;
  }
}

// One destroyable layer is enough: a fixed piece under a destroyable panel counts, and so does an
// empty cell with such a panel.
bool OpensTheWay(const Board& bd) {
  const bool piece = bd.IsFilled() && bd.Piece()->IsDestroyable();
  const bool panel = bd.Panel() != nullptr && bd.Panel()->IsDestroyable();
  return piece || panel;
}

/// The first cell that holds a sinker back: below it, or above it on a level with reversed gravity.
Board* WayOpener(const GameManager& gm, const Board& sinker, bool reversed) {
  // Row 0 is the bottom. A sinker at y 5 is searched for at 4, 3, 2, 1, 0, or from 6 upward when
  // reversed. A sinker already on the last row in its direction gets no loop step and so a null
  // answer.
  const int32_t step = reversed ? 1 : -1;
  for (int32_t y = sinker.Y() + step; y >= 0 && y < GameManager::HEIGHT; y += step) {
    Board* bd = gm.Item(sinker.X(), y);
    // Missing cells and cells with nothing destroyable do not end the search; it goes on beyond
    // them.
    if (bd != nullptr && OpensTheWay(*bd)) return bd;
  }
  return nullptr;
}

// Keeps the first appearance of each cell and drops nulls. A cell wanted by two goals thus has one
// entry and the same chance in the random pick as the others.
void AppendOnce(Cells& to, const Cells& from) {
  for (Board* bd : from)
    if (bd != nullptr && std::find(to.begin(), to.end(), bd) == to.end()) to.push_back(bd);
}

}  // namespace

Board* TwotwoPiece::TakeRandom(std::vector<Board*>& list, bool keep) {
  if (list.empty()) return nullptr;
  // The index is used unchecked, so `Rand` must leave out its upper bound: with 3 cells only 0, 1
  // or 2 may come back.
  const auto at = static_cast<size_t>(KXCommon::KXTool::Rand(0, static_cast<int>(list.size())));
  Board* chosen = list[at];
  if (!keep) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  return chosen;
}

Board* TwotwoPiece::GetScriptedTarget() {
  GameManager* gm = GM();
  const Data::Level* level = gm != nullptr ? gm->CurrentLevel() : nullptr;
  if (level == nullptr) return nullptr;
  // The flag is set before the cell is looked up, so the centre is offered once until the flag is
  // cleared elsewhere. If there is no cell there, the null answer lets `GetDestroyTarget` choose
  // in the ordinary way.
  if (level->GlobalIndex() == kCentreLevel && !gm->isChkTwotwoPlay) {
    gm->isChkTwotwoPlay = true;
    return gm->Item(kCentre);
  }
  const auto& postfix = DataContainer<Data::Root>::GetPostfix();
  if (!postfix || *postfix != kShadeRowSet || level->GlobalIndex() != kShadeRowLevel) return nullptr;
  auto& flags = gm->isChkBrokeShadeBlock;
  // Gives the first position not yet used. The result also indexes `OnlyLevelDestroyPosArray`, so
  // there must be no more flags than its four entries.
  const auto firstOpen = [&flags]() -> std::optional<size_t> {
    for (size_t i = 0; i < flags.size(); ++i)
      if (!flags[i]) return i;
    return std::nullopt;
  };
  std::optional<size_t> open = firstOpen();
  if (!open) return nullptr;
  size_t b = *open;
  // One pass over the cells serves the positions in array order, x 0, 8, 2, 6. If x 0 is not
  // shaded, the same pass goes on looking for x 8; a position whose cell was already passed stays
  // open for a later flight.
  for (const auto& bd : gm->boards) {
    if (bd->Y() != 0 || bd->X() != OnlyLevelDestroyPosArray[b]) continue;
    // Set before the shade test, so a position without shade is used up too and does not hold back
    // the next ones.
    flags[b] = true;
    if (bd->IsShaded()) return bd.get();
    // With every flag set, `b` keeps its value, the pass runs out and the answer is null.
    b = firstOpen().value_or(b);
  }
  return nullptr;
}

Board* TwotwoPiece::GetDestroyTarget() {
  if (Board* scripted = GetScriptedTarget()) return scripted;
  const Data::Level* level = GM() != nullptr ? GM()->CurrentLevel() : nullptr;
  // Goals are collected again only when both lists are empty. With 2 goal cells and 10 plain ones,
  // and no clearing in between, flights 1 and 2 take goals, 3 to 12 take plain cells, and the 13th
  // rebuilds.
  if (candidateBlocks.empty()) {
    if (!candidateNormalBlocks.empty()) return TakeRandom(candidateNormalBlocks, false);
    SetMissionCandidates();
    // The rebuild also refilled the plain list; if that is empty too, the answer is null and the
    // flight ends without a target.
    if (candidateBlocks.empty()) return TakeRandom(candidateNormalBlocks, false);
  }
  // On a boss level the boss may take every flight.
  return TakeRandom(candidateBlocks, level != nullptr && level->isBossGame);
}

// The goal list must be finished before the plain list is built, since the plain list leaves out
// whatever is in it.
void TwotwoPiece::SetMissionCandidates() {
  GameManager* gm = GM();
  candidateBlocks.clear();
  if (gm == nullptr) return;
  Cells cells;
  Cells sinkers;
  for (const MissionInfo& info : Mission::missionInfoList) {
    if (info.isCleared) continue;
    if (!CollectForGoal(*gm, *this, info.missionType, cells, sinkers))
      CollectForOtherGoal(*gm, *this, info, cells);
  }
  const Data::Level* level = gm->CurrentLevel();
  const bool reversed = level != nullptr && level->isReverseGravityUseLevel;
  // Two stacked sinkers at y 6 and 5 may both name the cell at y 4; the merge below keeps it once.
  // A sinker with nothing destroyable in its way adds no cell.
  for (Board* sinker : sinkers)
    if (Board* opener = WayOpener(*gm, *sinker, reversed)) cells.push_back(opener);
  // The static lists hold bare pointers to cells that `boards` holds, so they must be emptied
  // before those cells are destroyed.
  AppendOnce(candidateBlocks, cells);
  SetNotMissionBlockCandidates();
}

void TwotwoPiece::SetNotMissionBlockCandidates() {
  candidateNormalBlocks.clear();
  if (GM() == nullptr) return;
  // A plain piece may be a goal cell itself, for a colour goal or as a sinker's blocker; it is
  // skipped here so that it sits in one list only.
  for (Board* bd : GM()->GetBoards<NormalPiece>())
    if (std::find(candidateBlocks.begin(), candidateBlocks.end(), bd) == candidateBlocks.end())
      candidateNormalBlocks.push_back(bd);
}

std::vector<Board*> TwotwoPiece::GetShadeBoard() {
  Cells cells;
  if (GM() == nullptr) return cells;
  for (const auto& bd : GM()->boards)
    if (bd->IsShaded()) cells.push_back(bd.get());
  return cells;
}

std::vector<Board*> TwotwoPiece::GetGoldBoard() {
  Cells cells;
  if (GM() == nullptr) return cells;
  for (const auto& bd : GM()->boards)
    if (bd->IsGold()) cells.push_back(bd.get());
  return cells;
}

std::vector<Board*> TwotwoPiece::GetNormalBoard(int32_t colorIndex) {
  Cells cells;
  if (GM() == nullptr) return cells;
  for (Board* bd : GM()->GetBoards<NormalPiece>())
    if (bd->ColorIndex() == colorIndex) cells.push_back(bd);
  return cells;
}

std::vector<Board*> TwotwoPiece::GetPuzzleBoard() {
  Cells cells;
  GameManager* gm = GM();
  if (gm == nullptr) return cells;
  // A cell reached through more than one picture entry is listed again here;
  // `SetMissionCandidates` removes the repeats.
  for (const auto& bd : gm->boards) {
    if (!bd->PuzzleInfo()) continue;
    // A picture over the board's edge lists its outside cells as null: they are passed over.
    for (Board* cell : gm->GetBoardsBelongedToPuzzle(*bd))
      if (cell != nullptr && cell->IsShaded()) cells.push_back(cell);
  }
  return cells;
}

// The plain coloured piece (`NormalPiece`), and the match shapes every kind's `Match` tests.
#include "match/pieces/normal_piece.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "match/engine/special_offer_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/rainbow_sweep.h"
#include "runtime/core/task.h"
#include "runtime/services/random.h"
#include "runtime/tween/tween.h"

// Shapes -----------------------------------------------------------------------------------------------

namespace MatchShape {
namespace {
// Run sizes leave out the base cell, so each of these limits is one less than the length of the
// line: two linked cells and the base make three.
constexpr size_t kLine = 2;  // a run part that makes three in a line with the base
constexpr size_t kFour = 3;  // four in a line
constexpr size_t kFive = 4;  // five or more in a line
constexpr size_t kSquare = 4;
/// Z in front of a new special for its creation mark.
constexpr float kMarkForward = 50.0f;

// A run lists both its arms in one vector with no mark between them, so the side of a cell is
// found by comparing coordinates. An empty run answers false.
bool OnBothSides(const Run& run, int32_t base, int32_t (*coordinate)(const Board&)) {
  const bool before =
      std::any_of(run.begin(), run.end(), [&](const Board* b) { return coordinate(*b) < base; });
  const bool after =
      std::any_of(run.begin(), run.end(), [&](const Board* b) { return coordinate(*b) > base; });
  return before && after;
}
}  // namespace

bool IsSquareShape(const Run& linkX, const Run& linkY, const Run& linkSquare) {
  // The upper limits leave longer lines to other shapes. A square with a row run of 2 and an empty
  // column run passes; a row run of 3 fails, and so do two runs of 2, which form a corner.
  return linkSquare.size() >= kSquare && linkX.size() <= kLine && linkY.size() <= kLine &&
         !(linkX.size() > 1 && linkY.size() > 1);
}

// For a base at (4, 4), row cells at x 3 and 5 with column cells at y 5 and 6 form a T and pass.
// Row cells at x 5 and 6 with the same column form an L and fail, since neither run spans the
// base. A run of 4 or more is refused, as it counts as five in a line.
bool IsCrossShape(const Board& base, const Run& linkX, const Run& linkY) {
  const auto crossing = [](size_t n) { return n >= kLine && n <= kFour; };
  if (!crossing(linkX.size()) || !crossing(linkY.size())) return false;
  return OnBothSides(linkX, base.X(), [](const Board& b) { return b.X(); }) ||
         OnBothSides(linkY, base.Y(), [](const Board& b) { return b.Y(); });
}

bool IsFiveShape(const Run& linkX, const Run& linkY) {
  return linkX.size() >= kFive || linkY.size() >= kFive;
}
// Crosses satisfy this test too, so it tells an L from a T only when IsCrossShape has been tried
// first.
bool IsCornerShape(const Run& linkX, const Run& linkY) {
  return linkX.size() >= kLine && linkY.size() >= kLine;
}
bool IsFourInRowShape(const Run& linkX) { return linkX.size() >= kFour; }
bool IsFourInColumnShape(const Run& linkY) { return linkY.size() >= kFour; }
bool IsLineShape(const Run& linkX, const Run& linkY) {
  return linkX.size() >= kLine || linkY.size() >= kLine;
}

// Colour and mystery state are read before the hit, because the hit removes the piece they come
// from. The completion callback holds plain pointers to the cell and the kind, so both must still
// exist when it runs; the mark is copied into it.
int32_t MakeSpecialAtBase(PieceDefinition& kind, Board& base, bool noneOnMystery, const CreationMark& mark) {
  const int32_t color = base.ColorIndex();
  const bool wasMystery = base.PD() != nullptr && base.PD()->Is<MysteryPiece>();
  Board* cell = &base;
  PieceDefinition* made = &kind;
  const bool makePiece = !(noneOnMystery && wasMystery);
  const int32_t hit = base.Hit({.isByMatch = true,
                                .onComplete =
                                    [cell, made, color, makePiece, mark] {
                                      // The new piece must be set before the mark is shown, as the
                                      // mark is placed on that piece's view. When this step is
                                      // skipped, the cell keeps what it holds by then, and if that
                                      // is nothing the filled test below ends the callback without
                                      // a mark.
                                      if (makePiece) cell->ResetPiece(made, color);
                                      EffectManager* effects = EffectManager::ins;
                                      if (effects == nullptr || !cell->IsFilled()) return;
                                      rt::Object* view = cell->Piece()->GO().Get();
                                      if (view == nullptr) return;
                                      glm::vec3 at = cell->Position();
                                      at.z -= kMarkForward;
                                      effects->ShowLinkEffect(*view, at, mark.templateName, mark.seconds);
                                    },
                                .isShowEffect = true});
  // Hit answers its points directly; the callback adds none.
  return kind.createScore + hit;
}

}  // namespace MatchShape

// What the hint asks of the special kinds: the cells their match would take from a candidate's runs.

namespace {
// Row cells come first, then column cells. Duplicates are not removed; the two runs meet only at
// the base, which is in neither.
std::vector<Board*> Joined(const std::vector<Board*>& a, const std::vector<Board*>& b) {
  std::vector<Board*> cells = a;
  cells.insert(cells.end(), b.begin(), b.end());
  return cells;
}
}  // namespace

std::vector<Board*> BombPiece::GetMatchedBoards(const std::vector<Board*>& linkX,
                                                const std::vector<Board*>& linkY) {
  return MatchShape::IsCornerShape(linkX, linkY) ? Joined(linkX, linkY) : std::vector<Board*>{};
}

std::vector<Board*> XPiece::GetMatchedBoards(const std::vector<Board*>& linkX,
                                             const std::vector<Board*>& linkY) {
  constexpr size_t kShort = 2;
  constexpr size_t kLong = 3;
  const auto crossing = [](size_t n) { return n >= kShort && n <= kLong; };
  // The base is not passed in, so there is no test that a run spans it as in IsCrossShape: two
  // runs of 2 in an L answer all four cells here.
  return crossing(linkX.size()) && crossing(linkY.size()) ? Joined(linkX, linkY) : std::vector<Board*>{};
}

std::vector<Board*> SpecialFive::GetMatchedBoards(const std::vector<Board*>& linkX,
                                                  const std::vector<Board*>& linkY) {
  constexpr size_t kFiveRun = 4;
  // One run is answered, never both joined; the row wins when both are long enough.
  if (linkX.size() >= kFiveRun) return linkX;
  if (linkY.size() >= kFiveRun) return linkY;
  return {};
}

// The plain piece --------------------------------------------------------------------------------------

namespace {
constexpr float kCrushSeconds = 0.25f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

// Only the base is hit here. The runs are left as they came, for the caller to hit, and `bd` is
// not moved, even off a mystery piece.
bool NormalPiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                        std::vector<Board*>&, int32_t& score) {
  score = 0;
  if (bd == nullptr || !MatchShape::IsLineShape(linkX, linkY)) return false;
  score = bd->Hit(true);
  return true;
}

std::vector<Board*> NormalPiece::GetMatchedBoards(const std::vector<Board*>& linkX,
                                                  const std::vector<Board*>& linkY) {
  // The row wins even if the column is longer: runs of 2 and 3 answer the two row cells.
  if (linkX.size() > 1) return linkX;
  if (linkY.size() > 1) return linkY;
  return {};
}

// Asks for no level setting and keeps no counter, so this kind accepts any cell it is asked about.
PieceDefinition* NormalPiece::GetSpawnableDefinition(Point) { return this; }

float NormalPiece::ShowDestroyEffect(GamePiece& gp, PieceDefinition* hitPD) {
  if (EffectManager* effects = EffectManager::ins) {
    if (hitPD != nullptr && hitPD->Is<SpecialFive>()) {
      effects->ChangeNormalBlock2SpecialBlock(gp.Position());
    } else {
      effects->CrushNormalBlock(gp.Position(), gp.ColorIndex());
    }
  }
  // Answered even without an effect manager, so the pace of the board does not depend on effects
  // being shown.
  return kCrushSeconds;
}

// Counts towards quests and the offer gauge first, then works out the score. Quests and gauge are
// optional and tested for null; the engine must exist.
int32_t NormalPiece::OnPieceDestroy(GamePiece& gp, bool isByMatch) {
  GameManager* gm = GM();
  const int32_t color = gp.ColorIndex();
  if (LocalDailyQuestMgr* quests = gm->gameDayQuestData.Get()) {
    if (color == static_cast<int32_t>(COLOR_TYPE::RED)) ++quests->Quest_RedPieceCount;
    if (color == static_cast<int32_t>(COLOR_TYPE::YELLOW)) ++quests->Quest_YellowPieceCount;
    if (color == static_cast<int32_t>(COLOR_TYPE::BLUE)) ++quests->Quest_BluePieceCount;
  }
  SpecialOfferManager* gauge = SpecialOfferManager::SO;
  const Data::Level* level = gm->CurrentLevel();
  // The gauge fills only on an offer level, for the one collecting colour, and not during the
  // bonus phase.
  if (gauge != nullptr && level != nullptr && level->isSpecialItemOfferGame &&
      color == SpecialOfferManager::collectingColor && gm->State() != QRV_GAMESTATE::BONUS) {
    ++gauge->currentCollectingBlockNumberForSpecialOffer;
    if (gp.Owner() != nullptr) gauge->SendSmallBubbleToOverayBoard(gp.Owner()->PT(), color);
  }
  // With destroyScore 20 and backlayersScore 50, a piece on a layered cell answers 50 when matched
  // and 70 when destroyed otherwise.
  int32_t score = isByMatch ? 0 : destroyScore;
  // A durability of 0 is still a layer with one life left: it scores here and is set to -1, after
  // which the test fails.
  if (Board* cell = gp.Owner(); cell != nullptr && cell->ShadedDurability() >= 0) {
    cell->SetShadedDurability(cell->ShadedDurability() - 1);
    score += gm->backlayersScore;
  }
  return score;
}

void NormalPiece::PerformPuzzleSpecialficePower(GamePiece& gp) {
  GameManager* gm = GM();
  Board* cell = gp.Owner();
  if (cell == nullptr) return;
  gm->SetPump(gm->waitStablePump);
  if (MissionCollectManager* goals = MissionCollectManager::ins()) {
    goals->CollectBoosterBlock(*cell, this, SJ_COMBINE_TYPE::RAINBOW);
  }
  if (gm->State() != QRV_GAMESTATE::BONUS) {
    if (Data::GameDataRecord* record = Economy::GameRecord()) {
      ++record->RainbowLollipopCount;
      Economy::SaveGameRecord();
    }
  }
  // The cell is held unsettled until the power's hits are made: every step that waits for a settled
  // board (the wait-stable step, the match step, the end phase's moves test) waits for them.
  cell->SetUnstableCount(cell->UnstableCount() + 1);
  // The count is raised before the task starts, so there is no moment at which the board looks
  // settled while the power is pending. The Release in the routine takes it back once.
  StartTask(CoPerformRainbowPower(cell, -1));
}

rt::Task NormalPiece::CoPerformRainbowPower(Board* bd, int32_t colorIndex) {
  // The destructor runs when the coroutine frame is destroyed, so the hold is given back on a
  // normal end, on an exception and when a suspended routine is dropped. Clamping at 0 covers a
  // count that was reset in the meantime. The cell must outlive the routine and must not be null.
  struct Release {
    Board* cell;
    ~Release() { cell->SetUnstableCount(std::max(0, cell->UnstableCount() - 1)); }
  } release{bd};
  // The picture's rainbow stands 10 units in front of its cell and reaches pieces on land too.
  constexpr float kAnimationForward = 10.0f;
  co_await RainbowSweep::CoColourSweep(bd, colorIndex, {.kind = this, .forward = kAnimationForward},
                                       rainbowTail);
}

// The points are taken by value because a coroutine can outlive the caller's variables. The trail
// reference is moved on to the sweep.
rt::Task NormalPiece::CoShowTrail(Board* bd, int32_t colorIndex, rt::Ref<rt::Object> trail, glm::vec3 from,
                                  glm::vec3 to) {
  co_await RainbowSweep::CoTrail(bd, colorIndex, std::move(trail), from, to, nullptr);
}

// Degrees from the positive x axis, counter-clockwise, between -180 and 180; z is ignored. From
// (0, 0) to (0, 5) gives 90, to (-1, 0) gives 180, and two equal points give 0.
float NormalPiece::GetAngle(glm::vec3 start, glm::vec3 end) {
  return std::atan2(end.y - start.y, end.x - start.x) * kRadToDeg;
}

rt::Tween NormalPiece::Bounce(rt::Object& obj, float max, int32_t count, float period) {
  // Running tweens are finished before the position is read. Otherwise a bounce begun in mid-move
  // would take a passing point as home and settle there.
  obj.CompleteTweens(true);
  const glm::vec3 home = obj.Position();
  std::vector<glm::vec3> path;
  rt::Random& looks = rt::Random::Looks();
  const auto sign = [&looks] { return looks.Range(0, 2) == 0 ? -1.0f : 1.0f; };
  // The offsets grow towards the end: max 12 with count 3 gives 4, 6 and 12. Each axis draws its
  // own sign, so the jumps are diagonal. k never reaches 0, and a count of 0 or less leaves only
  // the home point.
  for (int32_t k = count; k >= 1; --k) {
    const float offset = max / static_cast<float>(k);
    path.push_back(home + glm::vec3(sign() * offset, sign() * offset, 0.0f));
  }
  // Ending on the starting point keeps repeated bounces from drifting.
  path.push_back(home);
  rt::Object* target = &obj;
  return rt::tween::Path([target] { return target->Position(); },
                         [target](const glm::vec3& p) { target->SetPosition(p); }, std::move(path), period,
                         target);
}

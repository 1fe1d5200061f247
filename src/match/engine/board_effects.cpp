// Board-wide effects and lookups of the running engine: the time-bomb explosion, the shock wave,
// the cells of a puzzle picture, the reverse-gravity divider, the target marker, the drop lines
// and their direction arrows.
#include <algorithm>
#include <memory>
#include <utility>

#include <glm/geometric.hpp>

#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/game_piece.h"
#include "match/board/panel.h"
#include "match/elements/element_pieces.h"
#include "match/elements/element_records.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

// The first bomb found whose countdown has run out gets the large blast, and later ones get the
// small one. The one-second wait applies if at least one went off, but onComplete runs in either
// case, so a caller may hang its next step on it.
rt::Task GameManager::ShowExplosion(Callback onComplete) {
  static constexpr float kAfterBlast = 1.0f;
  bool exploded = false;
  for (const auto& cell : boards) {
    if (!cell->PD() || !cell->PD()->Is<TimeBombPiece>() || !cell->Piece()) continue;
    rt::Object* view = cell->Piece()->GO().Get();
    Block* block = view ? view->Get<Block>() : nullptr;
    if (!block || block->TimeBombFallBackTime() > 0) continue;
    if (exploded) {
      block->SmallExplosion();
    } else {
      block->LargeExplosion();
      exploded = true;
    }
  }
  if (exploded) co_await rt::Seconds(kAfterBlast);
  if (onComplete) onComplete();
}

// Pushes the pieces around pt outwards and lets them swing back. The push fades with the square of
// the distance: with radius 4, a piece 1 away has k = (3/4)^2 = 0.5625, so force 0.5 moves it
// about 0.28. The piece at the centre has v = 0 and stays put. A radius of zero is refused because
// k divides by it.
void GameManager::ShootShockWave(Point pt, float radius, float force, float duration) {
  static constexpr float kOutShare = 0.2f, kBackShare = 0.8f;
  Board* center = Item(pt);
  if (!center || radius <= 0) return;
  const float d1 = kOutShare * duration;
  const float d2 = kBackShare * duration;
  for (Board* bd : center->GetBoardsFromRadius(radius)) {
    if (!bd->Piece()) continue;
    rt::Object* view = bd->Piece()->GO().Get();
    // A piece already moving (falling, swapping) is left alone.
    if (!view || rt::TweenEngine::IsTweeningTarget(view)) continue;
    const glm::vec3 v = bd->Position() - center->Position();
    const float r = glm::length(v);
    const float k = ((radius - r) / radius) * ((radius - r) / radius);
    const glm::vec3 target = view->Position() + v * force * k;
    rt::Tween wave = rt::tween::Sequence();
    // Near pieces start sooner, which makes the wave travel: with d1 = 0.2 the centre waits 0 and
    // a piece with k = 0.25 waits 0.15.
    wave.AppendInterval(d1 - d1 * k);
    wave.Append(view->MoveTo(target, d1).SetEase(rt::Ease::OutCubic));
    // The way back ends at the cell's position, not at the place where the view started, so a
    // piece comes to rest exactly on its cell.
    wave.Append(view->MoveTo(bd->Position(), d2).SetEase(rt::Ease::InCubic));
    wave.SetId(view->InstanceId() + 1);
  }
}

std::vector<Board*> GameManager::GetBoardsBelongedToPuzzle(const Board& bd) {
  using IMAGE_TYPE = PuzzleControl::IMAGE_TYPE;
  // The cell that carries the info is the picture's top left corner, and the shape grows to the
  // right and down. A 2x3 at (3,5) with Rotate 0 covers columns 3 and 4 of rows 5 to 3; with
  // another rotation it covers columns 3 to 5 of rows 5 and 4.
  auto info = std::dynamic_pointer_cast<PuzzleControl::Info>(bd.PuzzleInfo());
  if (!info) return {};
  const int32_t x = bd.PT().X, y = bd.PT().Y;
  const int32_t r = info->Rotate;
  std::vector<Point> cells;
  switch (info->ImageType) {
    case IMAGE_TYPE::PUZZLE2x1:
    case IMAGE_TYPE::PUZZLE_RAINBOW2x1:
      cells = r == 0 ? std::vector<Point>{{x, y}, {x + 1, y}} : std::vector<Point>{{x, y}, {x, y - 1}};
      break;
    case IMAGE_TYPE::PUZZLE2x2:
    case IMAGE_TYPE::PUZZLE_BOMB2x2:
      cells = {{x, y}, {x + 1, y}, {x, y - 1}, {x + 1, y - 1}};
      break;
    case IMAGE_TYPE::PUZZLE2x3:
      cells = r == 0 ? std::vector<Point>{{x, y},         {x + 1, y}, {x, y - 1},
                                          {x + 1, y - 1}, {x, y - 2}, {x + 1, y - 2}}
                     : std::vector<Point>{{x, y},     {x + 1, y},     {x + 2, y},
                                          {x, y - 1}, {x + 1, y - 1}, {x + 2, y - 1}};
      break;
    case IMAGE_TYPE::PUZZLE_BOMB2x1:
      cells = r == 0 || r == 180 ? std::vector<Point>{{x, y}, {x + 1, y}}
                                 : std::vector<Point>{{x, y}, {x, y - 1}};
      break;
    default:
      break;  // an unknown shape covers nothing
  }
  // Off-board cells stay in the answer as null entries.
  std::vector<Board*> out;
  out.reserve(cells.size());
  for (const Point& p : cells) out.push_back(Item(p));
  return out;
}

// The collected count goes up before the later checks, so it still advances in the bonus state or
// when the divider can climb no further. It stops at the target count.
void GameManager::MoveUpGravityEffect() {
  static constexpr float kDividerLift = 0.2f, kRiseTime = 0.7f;
  if (gravityUpCollectCount == GravityUpCollectTargetCount()) return;
  ++gravityUpCollectCount;
  if (State() == QRV_GAMESTATE::BONUS) return;
  const auto& topEmpty = MatchHooks::Instance().topEmptyCount;
  // The hook, if set, lowers the ceiling: with nine rows and two empty ones at the top, the region
  // stops at row 6.
  if (reverseGravityY >= HEIGHT - 1 - (topEmpty ? topEmpty() : 0)) return;
  ++reverseGravityY;
  Board* c0 = Item(0, 0);
  Board* c1 = Item(0, 1);
  Board* row = Item(0, reverseGravityY);
  // Half the distance between two rows, worked out once. Added to a row's centre it gives that
  // row's upper edge.
  if (blockGap == 0 && c0 && c1) blockGap = (c1->LocalPosition().y - c0->LocalPosition().y) / 2;
  rt::Object* divider = gravityDivideBar.Get();
  if (!divider || !row) return;
  divider->KillTweens();
  divider->MoveLocal({0, row->LocalPosition().y + blockGap - kDividerLift, GRAVITYBAR_Z}, kRiseTime);
}

void GameManager::RePositioningGravityEffect(int32_t emptyCellValue, glm::vec3 targetPos) {
  static constexpr float kColumnShift = 0.7f, kPause = 0.4f, kMoveTime = 1.0f;
  rt::Object* divider = gravityDivideBar.Get();
  if (!divider) return;
  if (emptyCellValue != 0) {
    // Start and target are shifted by the same amount, so the shift itself adds no sideways
    // travel: a value of 2 moves both by 1.4.
    const float dx = static_cast<float>(emptyCellValue) * kColumnShift;
    glm::vec3 p = divider->LocalPosition();
    divider->SetLocalPosition({p.x + dx, p.y, p.z});
    targetPos.x += dx;
  }
  rt::Tween seq = rt::tween::Sequence();
  seq.AppendInterval(kPause);
  seq.Append(divider->MoveLocal(targetPos, kMoveTime).SetEase(rt::Ease::OutCubic));
  seq.AppendInterval(kPause);
  seq.SetTarget(divider);
}

void GameManager::ShowTargeting(Board& bd) {
  rt::Object* sign = targetingSign.Get();
  if (!sign || !bd.Piece()) return;
  sign->SetActive(true);
  glm::vec3 p = bd.Piece()->LocalPosition();
  sign->SetLocalPosition({p.x, p.y, p.z - 1});
}

// Walks from the bottom cell to the cell each one draws from, so the result runs from bottom to
// top and holds at least bottomBd.
std::vector<Board*> GameManager::GetDropLine(Board& bottomBd) {
  std::vector<Board*> line{&bottomBd};
  // A line can be no longer than the board; a loop of portals or paths ends it at the repeat.
  while (line.size() < static_cast<size_t>(kCellCount)) {
    Board* next = line.back()->GetStealTopBoard();
    if (!next || std::find(line.begin(), line.end(), next) != line.end()) break;
    line.push_back(next);
  }
  return line;
}

void GameManager::ShowDropDirectionAnimation() {
  for (const std::vector<Board*>& line : dropGroup) StartTask(CoShowDropDirectionAnimation(line));
}

// The line is taken by value because SetDropLines may clear dropGroup while this task waits.
rt::Task GameManager::CoShowDropDirectionAnimation(std::vector<Board*> line) {
  static constexpr float kRipple = 0.1f;
  // Runs from the top of the line down. A cell without a tile costs no time, so nine tiles show
  // their last arrow after about 0.9 seconds.
  for (auto it = line.rbegin(); it != line.rend(); ++it) {
    BoardPanel* bp = (*it)->Panel();
    if (!bp) continue;
    rt::Object* tile = (*bp)[BoardPanel::TYPE::DEFAULT].Get();
    Panel* view = tile ? tile->Get<Panel>() : nullptr;
    if (!view) continue;
    co_await rt::Seconds(kRipple);
    // The tile may have been given back while the ripple waited.
    if (rt::Object* again = (*bp)[BoardPanel::TYPE::DEFAULT].Get())
      if (Panel* p = again->Get<Panel>()) p->ShowDirection();
  }
}

// The bosses' shared board steps.
#include "match/elements/boss/boss_steps.h"

#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_utils.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "runtime/core/component.h"
#include "runtime/services/random.h"

namespace boss_steps {

void Run(const Callback& callback) {
  if (callback) callback();
}

BossPump* Pump() {
  GameManager* gm = QRVUtils::GM;
  return gm ? gm->bossPump : nullptr;
}

std::vector<Board*> SquareOf(Board* bd) {
  if (!bd) return {nullptr, nullptr, nullptr, nullptr};
  Board* top = bd->Top();
  // Each cell keeps its fixed place in the list, so index 3 is the top right even when others are
  // null; it is reached through the top cell.
  return {bd, bd->Right(), top, top ? top->Right() : nullptr};
}

std::vector<CellInfoPtr> InfosOf(const std::vector<Board*>& cells) {
  std::vector<CellInfoPtr> infos;
  // Nulls are kept rather than skipped, so the result lines up index by index with `cells`.
  for (Board* bd : cells) infos.push_back(bd && bd->Panel() ? bd->Panel()->info : nullptr);
  return infos;
}

Board* RootOf(const std::vector<Board*>& bossBds) {
  if (bossBds.empty() || !bossBds.front() || !bossBds.front()->Panel()) return nullptr;
  return BossPanel::GetRootBoardPanel(*bossBds.front()->Panel()).Owner();
}

void Entrance(rt::Component& owner, Callback next) {
  Boss* boss = Boss::Current();
  if (!boss) {
    Run(next);
    return;
  }
  // `next` is handed to the entrance task, so it is up to that task to run it.
  owner.StartTask(boss->CoAnimateAppearBoss(std::move(next)));
}

std::optional<Point> DrawPlace(int32_t size, const std::function<bool(int32_t, int32_t)>& fits,
                               const std::function<void(int32_t, int32_t)>& onDraw) {
  // `fits` is asked during this scan as well as after each draw, so it should have no side effects
  // and give the same answer throughout; `onDraw` sees the draws alone.
  bool any = false;
  for (int32_t x = 0; x < size && !any; ++x)
    for (int32_t y = 0; y < size && !any; ++y) any = fits(x, y);
  if (!any) return std::nullopt;
  while (true) {
    // x is drawn before y: as two arguments of one call their order would be the compiler's.
    const int32_t x = rt::Random::Rules().Range(0, size);
    const int32_t y = rt::Random::Rules().Range(0, size);
    if (onDraw) onDraw(x, y);
    // A refused place is dropped whole. If (2, 0) does not fit, both coordinates are drawn again,
    // so each attempt takes two draws from the rules' stream.
    if (fits(x, y)) return Point{x, y};
  }
}

}  // namespace boss_steps

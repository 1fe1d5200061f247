// The jam jar: its step of the turn loop (swallows and bursts) and the burst itself.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/game_piece.h"
#include "match/elements/element_views.h"
#include "match/elements/jar_panels.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"
#include "runtime/services/random.h"

namespace {

constexpr int32_t kJarFull = 3;
constexpr float kSwallowSeconds = 0.3f;
constexpr float kBurstWindUp = 0.22f;
constexpr float kFragmentRise = 2.6f;
constexpr float kFragmentStart = 0.1f;
constexpr float kFragmentDepth = -40.0f;
constexpr float kRiseSeconds = 0.3f;
constexpr float kTurnAt = 0.3f, kTurnSeconds = 0.8f;
constexpr float kFlyAt = 0.5f, kFlySeconds = 0.5f;
constexpr float kHitDelay = 1.0f;
constexpr float kBurstSeconds = 1.0f;
constexpr float kDegreesPerRadian = 57.295776f;

bool IsJar(const Board* bd) { return bd && bd->PND() && bd->PND()->Is<JamJarPanel>(); }

JamJar* ViewOf(Board& bd) {
  rt::Ref<rt::Object> view = bd.Panel() ? bd.Panel()->GO() : rt::Ref<rt::Object>();
  return view ? view->Get<JamJar>() : nullptr;
}

/// A normal piece of `colour` that rests on a cell letting its piece be destroyed: the hit that
/// swallows it must reach the piece, not a cage, lock, frost or land over it.
bool IsFood(const Board* top, int32_t colour) {
  if (!top || !top->IsFilled() || !top->PD()->Is<NormalPiece>()) return false;
  if (!top->Piece()->GO() || top->ColorIndex() != colour) return false;
  return top->Panel() && top->Panel()->IsDestroyablePiece();
}

}  // namespace

// The kind --------------------------------------------------------------------------------------------

float JamJarPanel::RadianToDegree(float rad) { return rad * kDegreesPerRadian; }

float JamJarPanel::GetAngle(glm::vec3 from, glm::vec3 to) {
  constexpr float kPointDown = 270.0f;
  return RadianToDegree(std::atan2(to.y - from.y, to.x - from.x)) + kPointDown;
}

void JamJarPanel::DestroyPanel(BoardPanel& bp, Callback onComplete) {
  StartTask(PerformPower(&bp, std::move(onComplete)));
}

rt::Task JamJarPanel::PerformPower(BoardPanel* bp, Callback onComplete) {
  // The cell's panel is read before the first wait only: it may be replaced while the burst runs.
  Board* jar = bp ? bp->Owner() : nullptr;
  GameManager* gm = GM();
  const int32_t colour = bp ? bp->ColorIndex() : 0;
  if (jar)
    if (JamJar* view = ViewOf(*jar)) view->ShowBlast();
  co_await rt::Seconds(kBurstWindUp);

  std::vector<rt::Ref<rt::Object>> fragments;
  if (gm && jar) {
    const glm::vec3 at = jar->Position();
    for (const auto& cell : gm->boards) {
      // One draw per cell, aimed at or not, so the looks stream moves the same on every board.
      const float r = rt::Random::Looks().Range(-0.5f, 0.5f);
      if (!cell->IsFilled() || !cell->Piece()->IsMatchable() || cell->ColorIndex() != colour) continue;
      rt::Object* shard = KXPool::GetItem("Fragments", &gm->Obj());
      if (shard) {
        if (auto* view = shard->Get<Fragments>()) view->SetSprite(colour);
        const glm::vec3 start{at.x + r, at.y + kFragmentStart, kFragmentDepth};
        const glm::vec3 top{at.x + r, at.y + kFragmentRise, kFragmentDepth};
        const glm::vec3 target{cell->Position().x, cell->Position().y, kFragmentDepth};
        shard->SetPosition(start);
        shard->SetLocalEuler(glm::vec3(0.0f));
        rt::Tween flight = rt::tween::Sequence();
        flight.Insert(0.0f, shard->MoveTo(top, kRiseSeconds));
        flight.Insert(kTurnAt, shard->RotateTo({0.0f, 0.0f, GetAngle(top, target)}, kTurnSeconds));
        flight.Insert(kFlyAt, shard->MoveTo(target, kFlySeconds));
        fragments.emplace_back(shard);
      }
      cell->Hit(Board::HitParams{.delay = kHitDelay});
    }
  }
  KXSoundHelper::Play("snow_attack");
  KXSoundHelper::Play("combo1");
  co_await rt::Seconds(kBurstSeconds);
  for (auto& shard : fragments)
    if (shard) KXPool::Abandon(shard.Get());
  if (onComplete) onComplete();
}

// The step --------------------------------------------------------------------------------------------

void JamJarPump::ResetPump() {
  exploded = false;
  explodBds.clear();
  jamjars.clear();
  for (const auto& cell : GM()->boards)
    if (IsJar(cell.get())) jamjars.emplace_back(cell.get(), kJarFull);
}

int32_t JamJarPump::Durability(const Board& bd) const {
  for (const auto& [cell, left] : jamjars)
    if (cell == &bd) return left;
  return 0;
}

bool JamJarPump::IsExplod() {
  explodBds.clear();
  for (const auto& [cell, left] : jamjars)
    if (left <= 0) {
      explodBds.push_back(cell);
      return true;
    }
  return false;
}

void JamJarPump::Move(Board& bd, Board& bdTop, Callback onComplete) {
  if (rt::Object* view = bdTop.Piece() ? bdTop.Piece()->GO().Get() : nullptr) {
    rt::Tween swallow = rt::tween::Sequence();
    swallow.Insert(0.0f, view->MoveTo(bd.Position(), kSwallowSeconds));
    swallow.Insert(0.0f, view->ScaleTo(glm::vec3(0.01f), kSwallowSeconds));
  }
  bdTop.Hit(Board::HitParams{.delay = kSwallowSeconds, .onComplete = std::move(onComplete)});
}

void JamJarPump::PerformPower() {
  if (explodBds.empty()) return;
  exploded = true;
  Board* jar = explodBds.front();
  explodBds.erase(explodBds.begin());
  std::erase_if(jamjars, [jar](const auto& entry) { return entry.first == jar; });
  auto* kind = GM()->GetPanelType<JamJarPanel>();
  BoardPanel* panel = jar->Panel();
  if (!kind || !panel) {
    exploded = false;
    return;
  }
  kind->StartTask(kind->PerformPower(panel, [this, jar] {
    exploded = false;
    if (!IsJar(jar)) return;
    BoardPanel* bp = jar->Panel();
    bp->SetDurability(-1);
    bp->Destroy(false, true, -1, [](bool) {});
    // The cell takes pieces from now on, even when no piece of the jar's colour is left to fall.
    jar->IsNeedDropCheck = true;
  }));
}

GamePump* JamJarPump::Next() {
  if (exploded) return this;
  // A jar replaced during play (a boss, chocolate caramel or marshmallow took its cell) is gone.
  std::erase_if(jamjars, [](const auto& entry) { return !IsJar(entry.first); });
  if (IsExplod()) {
    PerformPower();
    return this;
  }
  bool swallowed = false;
  for (auto& [jar, left] : jamjars) {
    Board* top = jar->Top();
    if (!IsFood(top, jar->Panel()->ColorIndex())) continue;
    --left;
    swallowed = true;
    Move(*jar, *top, [this, jar, top] {
      top->IsNeedDropCheck = true;
      if (!IsJar(jar)) return;
      if (JamJar* view = ViewOf(*jar)) {
        view->SetDurability(Durability(*jar));
        view->SetSprite();
      }
    });
  }
  return swallowed ? static_cast<GamePump*>(GM()->dropPump) : GM()->cookieCutterPump;
}

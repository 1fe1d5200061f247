// The rainbow's sweep over one colour: the spinning rainbow, its trails and the hits.
#include "match/pieces/rainbow_sweep.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/tween/tween.h"

namespace RainbowSweep {
namespace {

constexpr float kStartWait = 0.02f;
constexpr float kSettleWait = 0.01f;
constexpr float kAfterHits = 0.06f;
constexpr float kTurnSeconds = 0.6f;
constexpr float kFadeSeconds = 0.75f;
constexpr float kShakeMax = 0.18f;
constexpr int32_t kShakePoints = 40;
constexpr float kShakeSeconds = 0.75f;
constexpr float kStretchSeconds = 0.25f;
constexpr int32_t kWobblePoints = 20;
constexpr float kWobbleSeconds = 0.48f;

// A cell without a panel counts as not on land, so it stays a possible target.
bool OnLand(const Board& bd) { return bd.PND() != nullptr && bd.PND()->Is<LandPanel>(); }

}  // namespace

// The object comes from a pool and may still carry the turn, fade and shake of its last use, so
// the image's tweens are stopped and its pose and colour reset before new ones start. Without an
// image child the object is still placed and returned.
rt::Ref<rt::Object> LendAnimation(const Board& bd, float forward) {
  rt::Object* animation = KXPool::GetItem("RainbowAnimation");
  if (animation == nullptr) return {};
  if (rt::Object* image = animation->Find("Root/RainbowImage")) {
    image->KillTweens(false);
    image->SetLocalEuler({0.0f, 0.0f, 0.0f});
    image->SetLocalPosition({0.0f, 0.0f, 1.0f});
    // 0 and 360 degrees look the same, so restarting the turn shows no jump. The loop has no end
    // of its own; the `KillTweens` of the next lending stops it.
    image->RotateTo({0.0f, 0.0f, 360.0f}, kTurnSeconds, true).SetLoops(-1, rt::LoopType::Restart);
    if (rt::SpriteRenderer* sprite = image->Get<rt::SpriteRenderer>()) {
      sprite->SetColor(rt::Color::White());
      const rt::Color faded{1.0f, 1.0f, 1.0f, 0.2f};
      rt::tween::To([sprite] { return sprite->GetColor(); },
                    [sprite](const rt::Color& c) { sprite->SetColor(c); }, faded, kFadeSeconds, sprite);
    }
    NormalPiece::Bounce(*image, kShakeMax, kShakePoints, kShakeSeconds);
  }
  glm::vec3 at = bd.Position();
  at.z -= forward;
  animation->SetPosition(at);
  return animation;
}

rt::Object* MakeTrail(const std::string& templateName, rt::Object* animation) {
  if (animation == nullptr || templateName.empty()) return nullptr;
  return rt::SceneLoader::Instantiate(templateName, animation);
}

glm::vec3 TrailStart(const Board& bd, const rt::Ref<rt::Object>& animation, float forward) {
  if (const rt::Object* a = animation.Get()) return a->Position();
  glm::vec3 at = bd.Position();
  at.z -= forward;
  return at;
}

bool IsCovered(const Board& bd) {
  const PanelDefinition* pnd = bd.PND();
  return pnd != nullptr && (pnd->Is<CagePanel>() || pnd->Is<LockedPanel>() || pnd->Is<FrostPanel>());
}

// The targets are chosen once, before the flight. A piece of the colour that comes to rest in
// another cell while the trails fly is not added.
rt::Task CoColourSweep(Board* bd, int32_t colorIndex, Style style, std::string trailTemplate) {
  GameManager* gm = QRVUtils::GM;
  co_await rt::Seconds(kStartWait);

  // The colour is settled after the first wait, so a negative `colorIndex` picks from the board as
  // it stands then.
  const int32_t target = colorIndex >= 0 ? colorIndex : gm->GetExistColorIndex();
  const rt::Ref<rt::Object> animation = LendAnimation(*bd, style.forward);
  co_await rt::Seconds(kSettleWait);

  KXSoundHelper::Play("rainbow_effect");
  const glm::vec3 from = TrailStart(*bd, animation, style.forward);
  std::vector<Board*> targets;
  std::vector<rt::Ref<rt::Object>> trails;
  for (const std::unique_ptr<Board>& cell : gm->boards) {
    if (style.skipLand && OnLand(*cell)) continue;
    // `IsFilled` comes first because the two tests after it read the piece.
    if (!cell->IsFilled() || !cell->PD()->isMatchable || cell->ColorIndex() != target) continue;
    targets.push_back(cell.get());
    rt::Object* trail = MakeTrail(trailTemplate, animation.Get());
    if (trail != nullptr) trails.emplace_back(trail);
    // The task starts even when `trail` is null, since it also makes the flash and wobble. No
    // `reached` flag is passed: the sweep goes by the fixed flight time instead.
    style.kind->StartTask(CoTrail(cell.get(), colorIndex, trail, from, cell->Position(), nullptr));
  }
  // A trail task stretches for 0.25 s and wobbles for 0.48 s, 0.73 s in all, so it is due to end
  // just before the hits at 0.74 s.
  co_await rt::Seconds(kTrailFlight);

  KXSoundHelper::Play("bomb");
  // The trails were made under the pooled animation, so they must go before it is handed back, or
  // they would return with it at the next lending.
  for (const rt::Ref<rt::Object>& trail : trails)
    if (rt::Object* t = trail.Get()) rt::Object::Destroy(t);
  // The match colour is read from the cell at this moment, not remembered from the choice of
  // targets.
  for (Board* cell : targets)
    cell->Hit(
        {.onComplete = {}, .hitPD = style.kind, .hitPoint = bd->PT(), .matchColor = cell->ColorIndex()});
  co_await rt::Seconds(kAfterHits);
  if (rt::Object* a = animation.Get()) KXPool::Abandon(a);
}

rt::Task CoTrail(Board* bd, int32_t colorIndex, rt::Ref<rt::Object> trail, glm::vec3 from, glm::vec3 to,
                 std::shared_ptr<bool> reached) {
  if (rt::Object* t = trail.Get()) {
    t->SetLocalPosition({0.0f, 0.0f, -1.0f});
    t->SetLocalScale(glm::vec3(1.0f));
    t->SetLocalEuler({0.0f, 0.0f, 0.0f});
    // The height is measured upright at scale 1, before the turn and stretch below can alter it.
    // The floor of 1e-4 keeps the divisions by it finite.
    const float height = std::max(QRVUtils::findObjectBounds(*t).size.y, 1e-4f);
    const float dist = std::hypot(to.x - from.x, to.y - from.y);
    t->SetLocalEuler({0.0f, 0.0f, NormalPiece::GetAngle(to, from) - 90.0f});
    // With a trail 2 units high and a target 6 away, dist / height is 3: y grows from 0 to 3 at
    // full width. At a distance of 1 the ratio is 0.5, so the width starts at 0.5 and grows to 1.
    t->SetLocalScale({std::min(1.0f, dist / height), 0.0f, 1.0f});
    t->ScaleTo({1.0f, dist / height, 1.0f}, kStretchSeconds);
  }
  co_await rt::Seconds(kStretchSeconds);
  // The piece may have gone during the stretch, so the cell is asked again and the view is fetched
  // only now. In that case `reached` stays as it was.
  if (!bd->IsFilled() || !bd->Piece()->GO()) co_return;
  rt::Object& view = *bd->Piece()->GO();
  if (!IsCovered(*bd))
    if (Block* block = view.Get<Block>()) block->ShowBlend(colorIndex);
  NormalPiece::Bounce(view, kShakeMax, kWobblePoints, kWobbleSeconds);
  // Set as the wobble starts, so a holder of the flag learns of the arrival 0.48 s before this
  // task ends.
  if (reached) *reached = true;
  co_await rt::Seconds(kWobbleSeconds);
}

}  // namespace RainbowSweep

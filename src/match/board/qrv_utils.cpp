/*
 * Holds the global pointer to the engine and scales view objects to one board cell. Fitting resets
 * an object to scale 1, measures its renderer and divides the cell pitch by the larger side; the
 * public fitting methods share that one measurement. The item effect builds on it, taking a pooled
 * object, fitting it, animating it and handing it back when the animation ends.
 */
#include "match/board/qrv_utils.h"

#include <algorithm>
#include <limits>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "match/board/touch_trackers.h"
#include "match/engine/game_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/renderer.h"
#include "runtime/input/collider.h"
#include "runtime/tween/tween.h"

GameManager* QRVUtils::GM = nullptr;

namespace {

// The smallest side measured, so that an object without size does not divide by zero.
constexpr float kMinSide = 1e-7f;
// A limit for reporting: a smaller factor is still returned and applied.
constexpr float kSmallScale = 0.1f;
constexpr float kGainZ = -10.0f;
constexpr float kGainGrow = 1.5f;
constexpr float kGainShrink = 0.01f;

// A pitch of 1 stands in while no engine exists, so fitting works without one.
float CellPitch() { return QRVUtils::GM != nullptr ? QRVUtils::GM->Size() : 1.0f; }

}  // namespace

rt::Bounds QRVUtils::findObjectBounds(rt::Object& obj) {
  const rt::Renderer* renderer = obj.Get<rt::Renderer>();
  if (renderer == nullptr) renderer = obj.GetInChildren<rt::Renderer>(true);
  if (renderer == nullptr) {
    rt::log::Error("QRVUtils.findObjectBounds : {} needs a mesh to scale.", obj.Name());
    return {};
  }
  return renderer->WorldBounds();
}

namespace {

// The measuring part of the fitting: the object at scale 1, its bounds, and the factor to one
// cell, reported when it is suspiciously small.
float Measure(rt::Object& obj, rt::Bounds& b) {
  // The bounds are in world space and include the object's current scale, so without this reset a
  // second fitting would build on the first. With a pitch of 0.8 and sides of 1.6 by 1.2 the
  // factor is 0.8 / 1.6 = 0.5.
  obj.SetLocalScale(glm::vec3(1.0f));
  b = QRVUtils::findObjectBounds(obj);
  // Depth takes no part, so a thick but narrow object is fitted by its face.
  const float side = std::clamp(std::max(b.size.x, b.size.y), kMinSide, std::numeric_limits<float>::max());
  const float s = CellPitch() / side;
  Kestrune::Diagnostics::Debugger::Assert(s > kSmallScale, "autoScaleRatio val <= 0.1f");
  return s;
}

}  // namespace

float QRVUtils::GetScaleRatio(rt::Object& obj, float /*ratio*/) {
  rt::Bounds b;
  return Measure(obj, b);
}

void QRVUtils::autoScaleRatio(rt::Object& obj, float /*ratio*/) {
  rt::Bounds b;
  const float s = Measure(obj, b);
  obj.SetLocalScale(glm::vec3(s));
  // The collider is flat: its square side covers the object's unscaled extent.
  if (auto* collider = obj.Get<rt::BoxCollider>()) {
    // Unlike the fitting, this takes depth into account. `b` was measured at scale 1, so the new
    // scale isn't in it.
    const float side = std::max({b.size.x, b.size.y, b.size.z});
    collider->SetSize({side, side});
    collider->SetCenter({0.0f, 0.0f});
  }
}

void QRVUtils::autoScale(rt::Object& obj) { autoScaleRatio(obj, 1.0f); }
void QRVUtils::autoScalePadded(rt::Object& obj) { autoScaleRatio(obj, 1.0f); }
void QRVUtils::autoScaleHexagon(rt::Object& obj) { autoScaleRatio(obj, 1.0f); }

void QRVUtils::ShowItemGainEffect(const std::string& itemName, glm::vec3 startPos, glm::vec3 targetPos,
                                  float duration) {
  rt::Object* item = KXPool::GetItem(itemName, GM != nullptr ? &GM->Obj() : nullptr);
  if (item == nullptr) return;
  autoScale(*item);
  if (auto* tracker = item->Get<PieceTracker>()) tracker->SetEnabled(false);
  item->SetPosition({startPos.x, startPos.y, startPos.z + kGainZ});
  // With a duration of 1 s the item grows to 1.5 times its fitted scale in place until 0.5 s, then
  // flies and shrinks together until 1 s. The shrink goes to a fixed 0.01, not to a share of the
  // fitted scale.
  const float half = duration * 0.5f;
  const glm::vec3 scale = item->LocalScale();
  rt::Tween seq = rt::tween::Sequence();
  seq.Append(item->ScaleTo(scale * kGainGrow, half).SetEase(rt::Ease::OutQuad));
  seq.Append(item->MoveTo({targetPos.x, targetPos.y, targetPos.z + kGainZ}, half).SetEase(rt::Ease::OutQuad));
  seq.Insert(half, item->ScaleTo(glm::vec3(kGainShrink), half).SetEase(rt::Ease::InQuad));
  // The item goes back to the pool when the whole sequence has ended, so the tweens don't move an
  // object that was already handed out again.
  seq.OnComplete([item] { KXPool::Abandon(item); });
  seq.Play();
}

// What flies on the overlay: collected goal items to their slots, and the pre-level extra moves to
// the moves counter.
#include <memory>
#include <string>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/pool/kx_recycler.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_records.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission.h"
#include "match/engine/moves_and_score.h"
#include "play/play_overlay_handler.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/services/random.h"
#include "runtime/tween/tween.h"

using Kestrune::Diagnostics::Debugger;

namespace {

constexpr const char* kSinkerCrash = "SinkerCrash";
constexpr const char* kMoveAddFive = "MoveAddFive";
constexpr float kSinkerCrashSeconds = 1.3f;
/// The slot is told this long after the flight starts, whatever the flight's own length.
constexpr float kArrivalSeconds = 1.3f;
constexpr float kBombPictureWait = 0.8f;
constexpr float kFlightZOffset = -2.0f;
constexpr glm::vec3 kPuzzleEndScale{0.2f, 0.2f, 1.0f};
constexpr float kGrowFactor = 1.6f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kSinkerPopFactor = 3.0f;
constexpr float kSinkerPopSeconds = 0.15f;
constexpr float kSinkerPopAt = 0.4f;
constexpr int kPathResolution = 10;

constexpr float kExtraMovesEffectSeconds = 2.4f;
constexpr float kExtraMovesHold = 0.8f;
constexpr float kExtraMovesFlyAt = 0.9f;
constexpr float kExtraMovesFlySeconds = 1.0f;
constexpr int kExtraMoves = 5;

/// Back to the pool, for a pooled object still lent; anything else (a cell's own picture) stays.
void GiveBack(rt::Object* o) {
  if (o && o->Get<KXRecycler>() && KXPool::IsOccupied(o)) KXPool::Abandon(o);
}

// Gives 1 to 5 for "SINKER_1" to "SINKER_5" and 0 for any other slot name, which the caller reads
// as "not a sinker".
int SinkerNumber(const std::string& slot) {
  for (int i = 1; i <= 5; ++i)
    if (slot == "SINKER_" + std::to_string(i)) return i;
  return 0;
}

// Finds the cell whose puzzle view is this very object and asks its puzzle info for the image
// type. A picture that belongs to no cell is not a bomb.
bool IsBombPicture(const rt::Object& picture) {
  GameManager* gm = QRVUtils::GM;
  if (!gm) return false;
  for (const auto& cell : gm->boards) {
    if (cell->PuzzleView().Get() != &picture) continue;
    auto* info = dynamic_cast<const PuzzleControl::Info*>(cell->PuzzleInfo().get());
    return info && info->ImageType == PuzzleControl::IMAGE_TYPE::PUZZLE_BOMB2x1;
  }
  return false;
}

/// The points of a sine-eased walk along two straight segments, `resolution` points each.
std::vector<glm::vec3> SampledPath(glm::vec3 start, glm::vec3 bend, glm::vec3 end) {
  // The points are evenly spaced; the easing comes from the tween that follows them. The start is
  // left out and the bend appears once, as the last point of the first segment, which makes 20
  // points. A segment from 0 to 10 gives 1, 2 and so on up to 10.
  std::vector<glm::vec3> points;
  for (int seg = 0; seg < 2; ++seg) {
    glm::vec3 a = seg == 0 ? start : bend;
    glm::vec3 b = seg == 0 ? bend : end;
    for (int i = 1; i <= kPathResolution; ++i)
      points.push_back(a + (b - a) * (static_cast<float>(i) / kPathResolution));
  }
  return points;
}

}  // namespace

void PlayOverlayHandler::AnimateGainMissionItem(rt::Object& iconObj, const std::string& slotName,
                                                Callback onComplete) {
  // An active boss panel takes precedence over the ordinary goal panel.
  Mission* panel = bossMission && bossMission->Obj().ActiveInHierarchy() ? bossMission.Get() : mission.Get();
  rt::Ref<rt::Object> icon(&iconObj);
  // With no slot to fly to, the icon goes back at once and onComplete is not called.
  if (!panel || !panel->IsContainTarget(slotName)) {
    GiveBack(&iconObj);
    return;
  }
  // Board space -> screen -> overlay space.
  glm::vec3 p = BoardToOverlay(iconObj.Position());
  targetIcon = panel->GetTargetIcon(slotName);
  // Copied by value because targetIcon is a member that the next flight overwrites, while the
  // arrival call below still needs this flight's slot.
  const glm::vec3 destination = targetIcon ? targetIcon->Obj().Position() : glm::vec3(0.0f);
  const int sinker = SinkerNumber(slotName);
  const bool isPuzzle = slotName == "PUZZLE";

  if (sinker > 0) {
    // Must come before SetPosition below, while the icon still stands where it was collected.
    if (EffectManager* fx = EffectManager::ins)
      fx->ShowEffect(iconObj.Position(), kSinkerCrash, kSinkerCrashSeconds);
    // Sinkers count from 1 and the sprite list from 0, so "SINKER_2" takes entry 1. If the list is
    // too short, the icon keeps its picture.
    if (auto* sprite = iconObj.Get<rt::SpriteRenderer>();
        sprite && static_cast<size_t>(sinker - 1) < panel->icon_SinkerName.size())
      sprite->SetSprite(panel->icon_SinkerName[sinker - 1]);
  }
  const glm::vec3 iconScale = targetIcon ? targetIcon->Obj().LocalScale() : glm::vec3(1.0f);
  // For a slot icon scaled 0.5, an ordinary item ends at 1.0 and sinkers 1 to 3 at 0.5. Sinkers 4
  // and 5 keep the doubled size, and puzzle pieces use their fixed scale.
  glm::vec3 endScale = iconScale * 2.0f;
  if (isPuzzle) {
    // A bomb picture does not fly: it stays where it is, and only onComplete follows after the
    // wait.
    if (IsBombPicture(iconObj)) {
      rt::tween::DelayedCall(kBombPictureWait, [onComplete] {
        if (onComplete) onComplete();
      }).SetTarget(this);
      return;
    }
    endScale = kPuzzleEndScale;
  } else if (sinker >= 1 && sinker <= 3) {
    endScale = iconScale;
  }
  endScale.z = 1.0f;

  const glm::vec3 start{p.x, p.y, destination.z + kFlightZOffset};
  iconObj.SetPosition(start);
  rt::Random& random = rt::Random::Looks();
  // Random values keep icons collected together from flying as one. The bend lies 0.5 to 2 units
  // to either side of the start and 1 to 2 units lower.
  const float a = random.Range(0.5f, 2.0f);
  const float b = random.Range(1.0f, 2.0f);
  const float side = random.Range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
  const float duration = random.Range(0.9f, 1.1f);
  const float t0 = random.Range(0.1f, 0.3f);
  const glm::vec3 bend{p.x + side * a, p.y - b, destination.z + kFlightZOffset};

  // Set once the icon has gone back to the pool: from then on it may be lent to someone else.
  auto returned = std::make_shared<bool>(false);
  rt::Tween fly = rt::tween::Path([icon] { return icon ? icon->Position() : glm::vec3(0.0f); },
                                  [icon](const glm::vec3& v) {
                                    if (icon) icon->SetPosition(v);
                                  },
                                  SampledPath(start, bend, destination), duration, &iconObj);
  fly.SetEase(rt::Ease::InOutSine);
  rt::Tween seq = rt::tween::Sequence();
  seq.Insert(t0, fly);
  // The flag is raised before the icon is given back, so the arrival call never takes a returned
  // icon for this flight's own.
  seq.InsertCallback(t0 + duration, [icon, returned] {
    *returned = true;
    GiveBack(icon.Get());
  });
  const glm::vec3 startScale = iconObj.LocalScale();
  if (!isPuzzle && !(sinker >= 1 && sinker <= 3))
    seq.Insert(t0, iconObj.ScaleTo(startScale * kGrowFactor, kGrowSeconds).SetEase(rt::Ease::OutQuad));
  if (sinker > 0) {
    // The pop ends at t0 + 0.55. The shrink starts at 0.7 of the duration, which is t0 + 0.63 at
    // the earliest (0.7 * 0.9), so the two never overlap, and it ends together with the flight.
    seq.Insert(t0 + kSinkerPopAt,
               iconObj.ScaleTo(endScale * kSinkerPopFactor, kSinkerPopSeconds).SetEase(rt::Ease::InQuad));
    seq.Insert(t0 + 0.7f * duration, iconObj.ScaleTo(endScale, 0.3f * duration).SetEase(rt::Ease::InQuad));
  } else {
    seq.Insert(t0, iconObj.ScaleTo(endScale, duration).SetEase(rt::Ease::InQuad));
  }
  seq.SetTarget(&iconObj).Play();

  // Runs on its own clock, apart from the flight. A flight ends between 1.0 (0.1 + 0.9) and 1.4
  // (0.3 + 1.1) seconds, so at 1.3 the icon may be back in the pool or still on its way; the flag
  // tells which.
  rt::tween::DelayedCall(kArrivalSeconds, [icon, returned, destination, onComplete] {
    if (onComplete) onComplete();
    // An icon already given back may be lent again: the burst goes to the slot instead.
    glm::vec3 at = !*returned && icon ? icon->Position() : destination;
    if (EffectManager* fx = EffectManager::ins) fx->ShowEffect(at, kSinkerCrash, kSinkerCrashSeconds);
    KXSoundHelper::Play("goal_get");
  }).SetTarget(this);
}

// Grants the extra moves when the flying object reaches the counter, or at once when there is no
// object to fly.
void PlayOverlayHandler::PlayExtraMovesEffect() {
  rt::Object* start = ReadyBoosterEffectStartPoint.Get();
  if (!start) {
    if (GameManager* gm = QRVUtils::GM) gm->AddExtraMoves(kExtraMoves);
    return;
  }
  if (EffectManager* fx = EffectManager::ins)
    fx->ShowLinkEffect(*start, start->Position(), kMoveAddFive, kExtraMovesEffectSeconds);
  // Without a counter object the target is the start itself: nothing travels, but the moves still
  // arrive at the same time.
  const glm::vec3 target = PosMoveCountObj ? PosMoveCountObj->Position() : start->Position();
  rt::Tween seq = rt::tween::Sequence();
  // A move to its own position holds the object still for 0.8 seconds. The flight then runs from
  // 0.9 to 1.9, and the moves are added at its end.
  seq.Insert(0.0f, start->MoveTo(start->Position(), kExtraMovesHold));
  seq.Insert(kExtraMovesFlyAt, start->MoveTo(target, kExtraMovesFlySeconds));
  // The callback holds references and tests each one, since the overlay or the object may be gone
  // by then. Adding the moves depends on neither.
  seq.OnComplete([self = rt::Ref<PlayOverlayHandler>(this), startRef = rt::Ref<rt::Object>(start)] {
    PlayOverlayHandler* o = self.Get();
    if (o)
      if (TimeOrMove* moves = o->moveRoot.Get()) moves->StartBonusEffect();
    if (rt::Object* s = startRef.Get()) {
      s->SetActive(false);
      // The flight left the object at the counter, so it is hidden and put back at its parent's
      // origin.
      s->SetLocalPosition({0, 0, 0});
    }
    if (GameManager* gm = QRVUtils::GM) gm->AddExtraMoves(kExtraMoves);
  });
  seq.SetTarget(start).Play();
}

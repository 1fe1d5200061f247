// The piece view's small animations: the time bomb's warning and danger pulse, the moving mole,
// the colour blend flash, the 2 x 2 clips, the sugar coat and the rainbow's turn.
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/debugger.h"
#include "match/board/block.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/core/time.h"
#include "runtime/tween/tween_engine.h"

using Kestrune::Diagnostics::Debugger;

namespace {

/// The bomb warns from this many moves left, and pulses in danger from one fewer.
constexpr int32_t kWarningBelow = 6;
constexpr int32_t kDangerFrom = 5;
constexpr float kWarningSeconds = 0.5f;
constexpr float kDangerGrow = 1.2f;
constexpr float kDangerStep = 0.5f;
constexpr glm::vec3 kBombRaised{0.0f, 0.0f, -2.0f};
constexpr float kBlendSeconds = 0.48f;
constexpr rt::Color kBlendFaded{1.0f, 1.0f, 1.0f, 0.2f};
constexpr float kSugarStart = 0.01f;
constexpr float kSugarSeconds = 0.1f;
constexpr float kRainbowDegreesPerSecond = 180.0f;

// The mole's stops differ in y alone. The show animation lifts it from -0.744 to -0.254; the hide
// animation lowers it from there to -0.364 and then to -0.664.
constexpr glm::vec3 kMoleUp{0.0f, -0.254f, -2.0f};
constexpr glm::vec3 kMoleDeep{0.0f, -0.744f, -2.0f};
constexpr glm::vec3 kMoleDipped{0.0f, -0.364f, -2.0f};
constexpr glm::vec3 kMoleSunk{0.0f, -0.664f, -2.0f};
constexpr glm::vec3 kHoleClosed{1.0f, 0.6f, 1.0f};
constexpr glm::vec3 kMaskRaised{1.0f, 3.0f, 1.0f};
constexpr float kWobbleStep = 0.3f;

/// Runs a callback once when it goes out of scope, also when its task is stopped.
class OnExit {
 public:
  explicit OnExit(Callback cb) : cb_(std::move(cb)) {}
  // Copying is ruled out because each copy would run the callback when it went out of scope.
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;
  ~OnExit() { Run(); }
  void Run() {
    // The callback is taken out before it is called, so the destructor finds nothing left after an
    // explicit Run, and an empty callback is skipped.
    if (auto cb = std::exchange(cb_, nullptr)) cb();
  }

 private:
  Callback cb_;
};

// The lambdas check the reference on each step, so a fade that outlives its renderer writes
// nothing. The renderer is also passed as the tween's target, which is what KillTarget uses in
// Reset and ShowBlend to stop the fade.
rt::Tween FadeColor(rt::Renderer& r, rt::Color to, float seconds) {
  rt::Ref<rt::Renderer> ref(&r);
  return rt::tween::To([ref] { return ref ? ref->GetColor() : rt::Color::White(); },
                       [ref](const rt::Color& c) {
                         if (ref) ref->SetColor(c);
                       },
                       to, seconds, &r);
}

void SetActive(const rt::Ref<rt::Object>& o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

void Block::SetTimeBombFallBackTime(int32_t moves) {
  if (moves < 0) {
    GameManager* gm = QRVUtils::GM;
    const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
    // The level details are for the message alone and fall back to 0 when there is no manager or
    // level. If the assert returns, the value is still shown.
    Debugger::Assert(
        false, fmt::format("Timebomb.FallBackTime : {} levelNumber : {} defaultFallBackTime : {}", moves,
                           level ? level->GlobalIndex() : 0, level ? level->defaultFallBackTime : 0));
  }
  ShowFallBackTime(moves);
}

void Block::ShowFallBackTime(int32_t moves) {
  movebombfallBackTime = moves;
  if (movebombText) movebombText->SetText(std::to_string(moves));
  // With 6 moves left neither step applies. With 5, the warning goes on (5 < 6) and the danger
  // pulse is requested (5 <= 5). Going back above 5 switches the warning off again.
  TimebombAnimateWarning(moves < kWarningBelow);
  if (moves <= kDangerFrom) TimebombAnimationBombDanger();
}

void Block::OnPlayerMoveInMovebombStage() {
  // Armed before the count is shown, because ShowFallBackTime may consume it in the same call. A
  // bomb going from 6 to 5 pulses at once; one going from 8 to 7 leaves the flag armed for a later
  // danger pulse, which may be another bomb's, as the flag is shared.
  isMoveBombPlayDangerSound = true;
  // Each move shows the new count with its warning and danger pulse, not only the number.
  ShowFallBackTime(movebombfallBackTime - 1);
}

void Block::TimebombAnimateWarning(bool isEnable) {
  // When the template names no warning sprite, it is looked up by path and kept for later calls.
  // The spelling of the path has to match the object names in the template.
  if (!movebombWarningSprite)
    if (rt::Object* circle = Obj().Find("Root/WariningCircle"))
      movebombWarningSprite = circle->Get<rt::SpriteRenderer>();
  if (movebombWarningSprite) movebombWarningSprite->Obj().SetActive(isEnable);
  SetActive(movebombFire, isEnable);
  if (!isEnable) {
    isMoveBombWarning = false;
    // Stops the blink by the id it was given below; being endless, it would not finish by itself.
    if (movebombWarningSprite) rt::TweenEngine::Kill(movebombWarningSprite->Obj().InstanceId());
    return;
  }
  // Keeps a running blink going: as the count falls from 5 to 4 to 3, the sprite does not jump
  // back to transparent at each move.
  if (isMoveBombWarning) return;
  isMoveBombWarning = true;
  if (!movebombWarningSprite) return;
  // Starts fully transparent and fades to white in 0.5 seconds, then back, so one full blink takes
  // a second.
  movebombWarningSprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  FadeColor(*movebombWarningSprite, rt::Color::White(), kWarningSeconds)
      .SetEase(rt::Ease::OutQuad)
      .SetLoops(-1, rt::LoopType::Yoyo)
      .SetId(movebombWarningSprite->Obj().InstanceId());
}

void Block::TimebombAnimationBombDanger() {
  if (!isMoveBombPlayDangerSound) return;
  isMoveBombPlayDangerSound = false;
  if (!movebomb) return;
  // The bomb is moved to z -2 for the length of the pulse; the completion step returns it to the
  // origin.
  movebomb->SetLocalPosition(kBombRaised);
  rt::Ref<rt::Object> bomb = movebomb;
  // Grows to 1.2 during the first half second and shrinks back during the second. The completion
  // step holds a reference to the bomb part rather than to the view, and does nothing if that part
  // is gone.
  rt::tween::Sequence()
      .Insert(0.0f, movebomb->ScaleTo(glm::vec3(kDangerGrow), kDangerStep))
      .Insert(kDangerStep, movebomb->ScaleTo(glm::vec3(1.0f), kDangerStep))
      .OnComplete([bomb] {
        if (!bomb) return;
        bomb->SetLocalPosition(glm::vec3(0.0f));
        bomb->SetLocalScale(glm::vec3(1.0f));
      });
}

void Block::ShowBlend(int32_t colorIdx) {
  if (!blendTF) {
    Debugger::Log("blendTF == null - " + Obj().Name());
    return;
  }
  // Shows the overlay in the sprite of the chosen colour. With `firstWhenOutside` set, an index
  // such as -1 falls back to sprite 0; without it, the overlay keeps its old sprite. No sprites at
  // all also leaves the old one.
  auto overlay = [&](bool firstWhenOutside) {
    blendTF->SetActive(true);
    auto* sr = blendTF->Get<rt::SpriteRenderer>();
    if (!sr || chameleonSprites.empty()) return;
    size_t i = static_cast<size_t>(colorIdx);
    if (colorIdx < 0 || i >= chameleonSprites.size()) {
      if (!firstWhenOutside) return;
      i = 0;
    }
    sr->SetSprite(chameleonSprites[i]);
  };
  // A chameleon is drawn by its own renderer, so that one fades while the main image is switched
  // off. An earlier fade is stopped and the colour put back to white first, so the new fade starts
  // from full strength. Reset later hides the overlay and enables the main image.
  if (myPieceType == PIECETYPE::CHAMELEON && chameleonSr) {
    rt::TweenEngine::KillTarget(chameleonSr.Get());
    chameleonSr->SetColor(rt::Color::White());
    if (pieceImage) pieceImage->SetEnabled(false);
    overlay(true);
    FadeColor(*chameleonSr, kBlendFaded, kBlendSeconds);
  } else if (pieceImage) {
    overlay(true);
    FadeColor(*pieceImage, kBlendFaded, kBlendSeconds);
  } else if (baseSprite) {
    overlay(true);
    FadeColor(*baseSprite, kBlendFaded, kBlendSeconds);
  } else {
    Debugger::Log("blendTF != null sr is null - " + Obj().Name());
  }
}

// Sets the full resting pose instead of relying on the last one: a view given back during a hide
// animation may still have a sunken mole, a flattened hole and active masks.
void Block::MovingMoleInit() {
  SetActive(movingMole, true);
  if (movingMoleImage) {
    rt::Object& mole = movingMoleImage->Obj();
    mole.SetLocalScale(glm::vec3(1.0f));
    mole.SetLocalPosition(kMoleUp);
    mole.SetActive(true);
  }
  SetActive(movingMoleHole, true);
  if (movingMoleHole) movingMoleHole->SetLocalScale(glm::vec3(1.0f));
  for (auto& mask : movingMoleMasks) SetActive(mask, false);
  MovingMoleAnimationIdle();
}

void Block::MovingMoleAnimationIdle() {
  if (!movingMoleImage) return;
  movingMoleImage->SetSprite("movingmole_closemouth");
  // A sequence that still exists, perhaps paused, is resumed; a second one would compete for the
  // same scale.
  if (movingMoleIdleSeq.IsActive()) {
    movingMoleIdleSeq.Play();
    return;
  }
  rt::Object& mole = movingMoleImage->Obj();
  movingMoleIdleSeq = rt::tween::Sequence();
  // Four steps of 0.3 seconds make a loop of 1.2 seconds: wide, normal, tall, normal. It ends at
  // scale 1, where it began, so restarting shows no jump.
  movingMoleIdleSeq.Insert(0.0f, mole.ScaleTo({1.05f, 0.95f, 1.0f}, kWobbleStep).SetEase(rt::Ease::Linear))
      .Insert(kWobbleStep, mole.ScaleTo(glm::vec3(1.0f), kWobbleStep).SetEase(rt::Ease::Linear))
      .Insert(2 * kWobbleStep, mole.ScaleTo({0.95f, 1.05f, 1.0f}, kWobbleStep).SetEase(rt::Ease::Linear))
      .Insert(3 * kWobbleStep, mole.ScaleTo(glm::vec3(1.0f), kWobbleStep).SetEase(rt::Ease::Linear))
      .SetLoops(-1, rt::LoopType::Restart);
}

rt::Task Block::CoMovingMoleShowAnimation(Callback callback) {
  // Created before the check for missing parts, so that the early return also runs the callback
  // and the caller is not left waiting.
  OnExit done{std::move(callback)};
  if (!movingMoleImage || !movingMoleHole || movingMoleMasks.empty()) co_return;
  rt::Object& mole = movingMoleImage->Obj();
  for (auto& mask : movingMoleMasks) SetActive(mask, true);
  // The first mask is the one that is scaled; the others are just switched on and off.
  if (movingMoleMasks[0]) movingMoleMasks[0]->SetLocalScale(kMaskRaised);
  movingMoleHole->SetLocalScale(kHoleClosed);
  mole.SetLocalScale(glm::vec3(1.0f));
  mole.SetLocalPosition(kMoleDeep);
  movingMoleImage->SetSprite("movingmole_openmouth");
  mole.SetActive(true);
  movingMoleHole->SetActive(true);
  movingMoleHole->ScaleTo(glm::vec3(1.0f), 0.1f).SetEase(rt::Ease::Linear);
  mole.MoveLocal(kMoleUp, 0.2f).SetEase(rt::Ease::Linear);
  if (movingMoleMasks[0]) movingMoleMasks[0]->ScaleTo(glm::vec3(1.0f), 0.2f).SetEase(rt::Ease::Linear);
  // Waits for the longest of the three tweens, 0.2 seconds, before the masks go; the hole has been
  // open since 0.1.
  co_await rt::Seconds(0.2);
  for (auto& mask : movingMoleMasks) SetActive(mask, false);
  co_await rt::Seconds(0.05);
  movingMoleImage->SetSprite("movingmole_closemouth");
  MovingMoleAnimationIdle();
  done.Run();
}

rt::Task Block::CoMovingMoleHideAnimation(Callback callback) {
  OnExit done{std::move(callback)};
  if (!movingMoleImage || !movingMoleHole || movingMoleMasks.empty()) co_return;
  rt::Object& mole = movingMoleImage->Obj();
  for (auto& mask : movingMoleMasks) SetActive(mask, true);
  if (movingMoleMasks[0]) movingMoleMasks[0]->SetLocalScale(glm::vec3(1.0f));
  // The mole dips a little first, and the hole starts closing 0.1 seconds later, while the mole
  // sinks the rest of the way.
  mole.MoveLocal(kMoleDipped, 0.1f).SetEase(rt::Ease::Linear);
  co_await rt::Seconds(0.1);
  movingMoleHole->ScaleTo(kHoleClosed, 0.1f).SetEase(rt::Ease::Linear);
  mole.MoveLocal(kMoleSunk, 0.1f).SetEase(rt::Ease::Linear);
  if (movingMoleMasks[0]) movingMoleMasks[0]->ScaleTo(kMaskRaised, 0.1f).SetEase(rt::Ease::Linear);
  co_await rt::Seconds(0.1);
  // Hidden once the second step has had its 0.1 seconds. The callback runs after this, when `done`
  // goes out of scope.
  mole.SetActive(false);
  movingMoleHole->SetActive(false);
}

void Block::MovingMoleDestroy(GamePiece& gp, Callback callback) {
  gp.Destroy(false, false, false, -1, std::move(callback));
}

void Block::StartTwotwoIdleAnimation(const std::string& color) {
  if (twotwoAnimator) twotwoAnimator->Play("blink_" + color);
}

void Block::StartTwotwoFlyAnimation(const std::string& color) {
  if (twotwoAnimator) twotwoAnimator->Play("fly_" + color);
}

// Changes the scale but does not activate the part; Init does that for DOUBLE_LIFE.
void Block::ShowSugar() {
  if (!doubleLifeSugar) return;
  doubleLifeSugar->SetLocalScale(glm::vec3(kSugarStart));
  doubleLifeSugar->ScaleTo(glm::vec3(1.0f), kSugarSeconds);
}

void Block::SetClimberImage() {
  if (!climber) return;
  // The view does not keep its piece alive, so a piece already gone leaves the picture as it is.
  auto owner = Owner.lock();
  if (!owner) return;
  if (auto* sr = climber->Get<rt::SpriteRenderer>())
    sr->SetSprite("climber_" + std::to_string(owner->ColorIndex()));
}

rt::Task Block::RotateRainbow() {
  for (;;) {
    glm::vec3 e = Obj().LocalEuler();
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02
    // seconds turns the view by 3.6 degrees.
    e.z += kRainbowDegreesPerSecond * rt::time::Delta();
    Obj().SetLocalEuler(e);
    co_await rt::NextFrame{};
  }
}

void Block::SmallExplosion() {}
void Block::LargeExplosion() {}

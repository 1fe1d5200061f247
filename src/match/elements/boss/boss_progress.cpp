// The boss's health bar in the goal display.
#include <string>

#include "app/debugger.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/elements/boss/boss.h"
#include "match/engine/game_manager.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/mask.h"
#include "runtime/draw/sprite_renderer.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// The bar runs in local x from this left edge to this edge plus `maxX`; the angry mask grows from
// the left end, the lost-health mask from the right end.
constexpr float kBarLeft = -2.045f;
constexpr glm::vec3 kParticleOffset{-2.05f, -0.89f, -3.0f};
constexpr float kParticleSeconds = 1.0f;
constexpr size_t kNoColorSlot = 6;

const Data::Level* LevelNow() {
  GameManager* gm = QRVUtils::GM;
  return gm ? gm->CurrentLevel() : nullptr;
}

// Waits on a reference rather than a raw pointer, and asks it again after the wait, because the
// bar may be gone by the time the second has passed.
rt::Task HideLater(rt::Ref<BossProgress> bar) {
  co_await rt::Seconds(kParticleSeconds);
  if (BossProgress* b = bar.Get()) b->DisableParticle();
}

}  // namespace

RT_DESCRIBE(BossProgress, rt::Component) {
  d.Field("progressFgMask", &BossProgress::progressFgMask);
  d.Field("progressMask", &BossProgress::progressMask);
  d.Field("particle", &BossProgress::particle);
  d.Field("bars", &BossProgress::bars);
  d.Field("maxX", &BossProgress::maxX);
}

void BossProgress::OnEnable() {
  // The handler captures `this`, so the subscription is kept in `healthChange_` and has to be
  // dropped in `OnDisable`.
  healthChange_ = QRVRelay::OnChangeBossHealth.Subscribe(
      [this](int32_t health, int32_t matchColor) { OnChangeBossHealth(health, matchColor); });
  DisableParticle();
}

void BossProgress::OnDisable() { healthChange_.Reset(); }

void BossProgress::SizeMask(rt::Object* mask, float left, float width) const {
  if (!mask) return;
  // A mask is a rectangle centred on its object: keep its left edge where the bar wants it.
  glm::vec3 p = mask->LocalPosition();
  p.x = left + width * 0.5f;
  mask->SetLocalPosition(p);
  if (auto* m = mask->Get<rt::RectMask>()) m->SetSize({width, 1.0f});
  // What the mask shows is as wide as the mask, so that it reads the same however it is clipped.
  for (size_t i = 0; i < mask->ChildCount(); ++i)
    if (auto* sprite = mask->Child(i)->Get<rt::SpriteRenderer>()) sprite->SetSize({width, sprite->Size().y});
  // A mask of zero width is switched off altogether, which is how an untouched bar shows no lost
  // part.
  mask->SetActive(width > 0.0f);
}

void BossProgress::SetProgress() {
  const Data::Level* level = LevelNow();
  bossHealth = level ? level->bossHealth : 0;
  // One point of health is one block wide: with `maxX` 4 and 8 health a block is 0.5. Without a
  // level or health it is 0, which avoids the division and collapses the widths computed from it.
  blockSize = bossHealth > 0 ? maxX / static_cast<float>(bossHealth) : 0.0f;
  const int32_t angry = level ? std::max(0, level->bossAngryHealth) : 0;
  // The angry stretch covers the last points the boss will lose, counted from the left, and is
  // capped at the bar's length. With blocks of 0.5 and an angry health of 3 it is 1.5 wide.
  SizeMask(progressFgMask.Get(), kBarLeft, std::min(maxX, blockSize * static_cast<float>(angry)));
  SizeMask(progressMask.Get(), kBarLeft + maxX, 0.0f);
  Debugger::Assert(static_cast<int32_t>(bars.size()) >= bossHealth - 1,
                   "BossHealth > progressBar : " + std::to_string(level ? level->GlobalIndex() : 0));
  for (size_t i = 0; i < bars.size(); ++i) {
    rt::Object* bar = bars[i].Get();
    if (!bar) continue;
    // `bars` are the dividers between blocks, so n points of health need n - 1 of them. With 8
    // health, dividers 0 to 6 are shown, the last one 3.5 from the left edge; the spare ones are
    // placed too but stay hidden.
    bar->SetLocalPosition({kBarLeft + blockSize * static_cast<float>(i + 1), 0.0f, bar->LocalPosition().z});
    bar->SetActive(static_cast<int32_t>(i) < bossHealth - 1);
  }
}

void BossProgress::OnChangeBossHealth(int32_t health, int32_t matchColor) {
  // The lost part is shaded from the right end of the bar.
  const float lost = blockSize * static_cast<float>(std::max(0, bossHealth - health));
  // With `maxX` 4, 8 health and 6 left, two blocks of 0.5 are lost: the mask is 1 wide and starts
  // 3 from the left edge. The cap keeps a health below zero from shading past the left end.
  SizeMask(progressMask.Get(), kBarLeft + maxX - std::min(lost, maxX), std::min(lost, maxX));
  // A report of full health still clears the shading above, but sets off no particle.
  if (health >= bossHealth) return;
  rt::Object* p = particle.Get();
  if (!p) return;
  // Colours 0 to 5 use their own slot; a negative or larger code falls back to slot 6.
  const size_t slot = matchColor >= 0 && matchColor < static_cast<int32_t>(kNoColorSlot)
                          ? static_cast<size_t>(matchColor)
                          : kNoColorSlot;
  const auto& rgb = colors[slot];
  if (auto* ps = p->Get<rt::ParticleSystem>())
    ps->SetStartColor(rt::Color{static_cast<float>(rgb[0]) / 255.0f, static_cast<float>(rgb[1]) / 255.0f,
                                static_cast<float>(rgb[2]) / 255.0f, 1.0f});
  // The burst sits at the new right end of the remaining health.
  p->SetLocalPosition(glm::vec3(blockSize * static_cast<float>(health), 0.0f, 0.0f) + kParticleOffset);
  p->SetActive(true);
  // A second hit within the second restarts the countdown; otherwise the earlier task would hide
  // the new burst too soon.
  if (hide_.IsRunning()) hide_.Stop();
  hide_ = StartTask(HideLater(rt::Ref<BossProgress>(this)));
}

void BossProgress::DisableParticle() {
  if (rt::Object* p = particle.Get()) p->SetActive(false);
}

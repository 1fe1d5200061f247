// The jam jar's own view and its fragments.
#include <algorithm>
#include <array>
#include <cstdint>

#include "match/board/piece_images.h"
#include "match/elements/element_views.h"
#include "runtime/core/color.h"
#include "runtime/tween/tween.h"

namespace {

constexpr int32_t kJarFull = 3;
/// The jar's syrup in each piece colour: red, yellow, green, blue, purple, orange.
constexpr std::array<uint32_t, 6> kSyrupColors{0xfd2f52, 0xffd800, 0x53f700, 0x308dff, 0xdf00ed, 0xff7e00};
/// The syrup's width in the jar drawing's units.
constexpr float kSyrupWidth = 60.0f;
constexpr float kBlastStep = 0.1f;

/// The jar drawing's units: 98 across its 1.47.
constexpr float kUnit = 1.47f / 98.0f;
/// The splash in front of the pieces around the jar.
constexpr glm::vec3 kBlastPlace{0.0f, 0.0f, -2.0f};
/// The burst syrup, in the jar drawing's units.
constexpr glm::vec2 kBurstSyrup{61.0f, 66.0f};

bool IsColour(int32_t colorIndex) {
  return colorIndex >= 0 && colorIndex < static_cast<int32_t>(kSyrupColors.size());
}

/// Fades a renderer to `alpha` over `seconds` (at once for 0), leaving it active.
void FadeTo(const rt::Ref<rt::SpriteRenderer>& renderer, float alpha, float seconds) {
  if (!renderer) return;
  rt::Color c = renderer->GetColor();
  c.a = alpha;
  if (seconds <= 0.0f) {
    renderer->SetColor(c);
    return;
  }
  rt::Ref<rt::SpriteRenderer> ref = renderer;
  rt::tween::To([ref] { return ref ? ref->GetColor() : rt::Color{}; },
                [ref](const rt::Color& v) {
                  if (ref) ref->SetColor(v);
                },
                c, seconds, renderer.Get());
}

}  // namespace

void JamJar::Reset(int32_t colorIndex) {
  durability_ = kJarFull;
  colorIndex_ = colorIndex;
  FadeTo(front, 1.0f, 0.0f);
  FadeTo(panelImage, 1.0f, 0.0f);
  if (blast) {
    blast->Obj().SetActive(false);
    blast->Obj().SetLocalPosition(kBlastPlace);
    if (IsColour(colorIndex)) blast->SetSprite("jamjar_blast_" + piece_images::LowerColorName(colorIndex));
  }
  if (front) front->Obj().SetActive(true);
  if (syrup) {
    syrup->Obj().SetActive(true);
    syrup->SetSprite("block_candyjar_syrup");
    if (IsColour(colorIndex))
      syrup->SetColor(rt::Color::FromHex(kSyrupColors[static_cast<size_t>(colorIndex)]));
  }
  SetSprite();
  FadeTo(syrup, 1.0f, 0.0f);
}

void JamJar::SetDurability(int32_t durability) { durability_ = std::max(0, durability); }

float JamJar::GetAmount(int32_t fillLevel) {
  switch (fillLevel) {
    case 0:
      return 23.0f;
    case 1:
      return 40.0f;
    default:
      return 60.0f;
  }
}

void JamJar::SetSprite() {
  if (panelImage) panelImage->SetSprite("jamjar_back");
  if (front) front->SetSprite("jamjar_front");
  if (!syrup) return;
  // The syrup stands on the jar's floor (its picture's pivot is its bottom) and rises with each
  // piece swallowed.
  constexpr float kFloor = -42.0f;
  const float height = GetAmount(std::max(0, kJarFull - durability_)) * kUnit;
  syrup->SetMode(rt::SpriteMode::Sliced);
  syrup->SetSize({kSyrupWidth * kUnit, height});
  syrup->Obj().SetLocalPosition({0.0f, kFloor * kUnit, -0.1f});
}

void JamJar::ShowBlast() {
  if (panelImage) panelImage->SetSprite("jamjar_back_broken");
  if (front) front->SetSprite("jamjar_front_broken");
  if (Obj().ActiveInHierarchy()) StartTask(CoShowBlast());
}

rt::Task JamJar::CoShowBlast() {
  FadeTo(blast, 0.0f, kBlastStep);
  co_await rt::Seconds(kBlastStep);
  if (blast) blast->Obj().SetActive(true);
  // The jam bursts out of the broken glass: the fat syrup shows whole, then everything but the
  // splash fades.
  if (syrup) {
    syrup->SetSprite("block_candyjar_fat_syrub");
    syrup->SetMode(rt::SpriteMode::Simple);
    syrup->SetSize(kBurstSyrup * kUnit);
  }
  FadeTo(syrup, 0.0f, kBlastStep);
  FadeTo(front, 0.0f, kBlastStep);
  FadeTo(panelImage, 0.0f, kBlastStep);
  FadeTo(blast, 1.0f, kBlastStep);
  co_await rt::Seconds(kBlastStep);
  FadeTo(blast, 0.0f, kBlastStep);
}

void Fragments::SetSprite(int32_t colorIndex) {
  if (sprite && IsColour(colorIndex))
    sprite->SetSprite("jamjar_fragment_" + piece_images::LowerColorName(colorIndex));
}

// The boss's health bar on a drawn boss level: its layout for the level's health, the shade of what
// is lost, and the particles in the colour of the hit.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "match/board/qrv_relay.h"
#include "match/elements/boss/boss_fixture.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/object.h"
#include "runtime/draw/mask.h"

namespace {

using test::BossTest;
using test::Level;

// More dividers than a boss of five health needs, so that hiding the spare ones is tested as well.
constexpr int kDividers = 6;
// A little longer than the second for which the particles show.
constexpr int kParticleFrames = 70;

/// The bar as the overlay's template lays it out: an angry mark, a lost shade, particles, dividers.
BossProgress& Bar() {
  rt::Object* root = rt::Object::Create("Progress");
  auto* bar = root->Add<BossProgress>();
  rt::Object* angry = rt::Object::Create("AngryMask", root);
  angry->Add<rt::ClipMask>();
  rt::Object* lost = rt::Object::Create("LostMask", root);
  lost->Add<rt::ClipMask>();
  rt::Object* particle = rt::Object::Create("Particle", root);
  particle->Add<rt::ParticleSystem>();
  bar->progressFgMask = angry;
  bar->progressMask = lost;
  bar->particle = particle;
  for (int i = 0; i < kDividers; ++i)
    bar->bars.emplace_back(rt::Object::Create("B" + std::to_string(i), root));
  bar->DisableParticle();
  return *bar;
}

// A hidden mask counts as width 0, so the checks accept either way of showing no loss.
float Width(const rt::Ref<rt::Object>& mask) {
  return mask->ActiveSelf() ? mask->Get<rt::RectMask>()->Size().x : 0.0f;
}

std::array<int, 3> ParticleRgb(const BossProgress& bar) {
  const rt::Color c = bar.particle->Get<rt::ParticleSystem>()->StartColor().min;
  // Adding 0.5 rounds to the nearest step, so a channel stored as 55 / 255 reads back as 55 even
  // if the float falls just short.
  auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

TEST_F(BossTest, TheHealthBarMarksTheAngryPartAndShadesWhatIsLostInTheColourOfTheHit) {
  Level level(test::Board7());
  MakeBoss(level, test::kBoss1, {2, 2}, 5, 2);
  level.Start();
  BossProgress& bar = Bar();
  bar.SetProgress();
  // The bar is 4.09 long, so each of the five points takes 0.818 and the angry part 1.636.
  const float block = 4.09f / 5.0f;
  EXPECT_FLOAT_EQ(bar.blockSize, block);
  EXPECT_FLOAT_EQ(Width(bar.progressFgMask), 2 * block) << "the angry part: two points of five";
  EXPECT_FLOAT_EQ(Width(bar.progressMask), 0.0f);
  for (int i = 0; i < kDividers; ++i) {
    SCOPED_TRACE(i);
    // Five points have four gaps between them, so dividers 0 to 3 show and 4 and 5 are hidden,
    // though their positions are still checked.
    EXPECT_EQ(bar.bars[i]->ActiveSelf(), i < 4) << "a divider between each two points";
    EXPECT_NEAR(bar.bars[i]->LocalPosition().x - bar.bars[0]->LocalPosition().x, block * i, 1e-5f);
  }

  QRVRelay::FireOnChangeBossHealth(5, -1);
  EXPECT_FLOAT_EQ(Width(bar.progressMask), 0.0f) << "the full-health announcement shows no loss";
  EXPECT_FALSE(bar.particle->ActiveSelf()) << "and no particles";

  struct Hit {
    int32_t health, matchColor;
    std::array<int, 3> rgb;
  };
  // Colour -1 is a hit without a match colour and has a tint of its own.
  for (const Hit& hit : {Hit{4, 3, {55, 186, 255}}, Hit{3, -1, {251, 255, 0}}, Hit{2, 0, {245, 63, 86}}}) {
    SCOPED_TRACE(hit.health);
    level.GM().SetBossHealth(hit.health, hit.matchColor);
    EXPECT_FLOAT_EQ(Width(bar.progressMask), block * static_cast<float>(5 - hit.health));
    ASSERT_TRUE(bar.particle->ActiveSelf());
    EXPECT_EQ(ParticleRgb(bar), hit.rgb);
    // At health 4 this is 0.818 * 4 - 2.05 = 1.222, measured from the middle of the bar.
    EXPECT_NEAR(bar.particle->LocalPosition().x, block * static_cast<float>(hit.health) - 2.05f, 1e-5f)
        << "at the end of what is left";
    // The particles have to be gone before the next hit, or finding them active then would not
    // show that the hit started them.
    level.Step(kParticleFrames);
    EXPECT_FALSE(bar.particle->ActiveSelf()) << "the particles go after a second";
  }
  level.Settle();
}

}  // namespace

// The decorations that move by themselves: their timing over game time, what they leave behind
// when disabled, and that each restarts from its first step when shown again.
#include <gtest/gtest.h>

#include "match/effects/decor_glows.h"
#include "match/effects/decor_tweens.h"
#include "runtime/core/describe.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Object;

namespace {

constexpr int kFps = 60;
// Rounds to the nearest frame, so 0.65 s is 39 frames and 0.55 s is 33.
void StepSeconds(float s) { rt::Engine::Steps(static_cast<int>(s * kFps + 0.5f)); }

class Decorations : public test::EngineTest {
 protected:
  /// An inactive object with a sprite, for a component to be added before it is shown.
  static rt::SpriteRenderer* Picture(const char* name, Object* parent = nullptr) {
    Object* o = Object::Create(name, parent);
    // Switched off before anything is added, so an animation does not begin until the test has
    // filled in its fields and activates the object.
    o->SetActive(false);
    return o->Add<rt::SpriteRenderer>();
  }
};

}  // namespace

TEST_F(Decorations, ACandyPopsInFromNothingEachTimeItIsShown) {
  rt::SpriteRenderer* candy = Picture("Candy");
  candy->Obj().Add<Candy>();
  // The second round starts from the full scale that the first one left, so finding zero there
  // shows that being shown restarts the pop.
  for (int showing = 0; showing < 2; ++showing) {
    candy->Obj().SetActive(true);
    EXPECT_EQ(candy->Obj().LocalScale(), glm::vec3(0, 0, 0)) << showing;
    StepSeconds(0.6f);
    EXPECT_EQ(candy->Obj().LocalScale(), glm::vec3(1, 1, 1)) << showing;
    candy->Obj().SetActive(false);
  }
}

TEST_F(Decorations, AJellyWobbleOnceSwingsAndReturnsToItsScale) {
  rt::SpriteRenderer* jelly = Picture("Jelly");
  // Set before the wobble is added, because the wobble returns to the scale it found when it was
  // created.
  jelly->Obj().SetLocalScale({2, 2, 1});
  auto* wobble = jelly->Obj().Add<PuddingAnimation>();
  wobble->playOnce = true;
  wobble->targetScale = {2.2f, 1.8f};
  jelly->Obj().SetActive(true);
  StepSeconds(0.65f);  // x has swung (0.6 s); y is on its way (from 0.1 s)
  EXPECT_NEAR(jelly->Obj().LocalScale().x, 2.2f, 1e-3f);
  EXPECT_LT(jelly->Obj().LocalScale().y, 2.0f);
  StepSeconds(1.0f);  // y done at 0.7 s, then back to the scale from creation over 0.6 s
  EXPECT_NEAR(jelly->Obj().LocalScale().x, 2.0f, 1e-3f);
  EXPECT_NEAR(jelly->Obj().LocalScale().y, 2.0f, 1e-3f);

  // A looping wobble disabled part way puts the scale back at once.
  wobble->playOnce = false;
  // Starts the wobble already on the object, now looping because playOnce was just turned off.
  PuddingAnimation::Do(jelly->Obj());
  StepSeconds(0.3f);
  EXPECT_NE(jelly->Obj().LocalScale(), glm::vec3(2, 2, 1));
  wobble->SetEnabled(false);
  EXPECT_EQ(jelly->Obj().LocalScale(), glm::vec3(2, 2, 1));
  StepSeconds(0.5f);
  EXPECT_EQ(jelly->Obj().LocalScale(), glm::vec3(2, 2, 1)) << "no tween left running";
}

TEST_F(Decorations, TheGlowsLightFourSecondsInAndThenEverySixSeconds) {
  // Both glows share one cycle; the treasure's circle is hidden while dark and its picture
  // wobbles only while it glows. The fades ease out, as colour tweens do by default.
  rt::SpriteRenderer* back = Picture("Back");
  back->Obj().Add<BackShiningAnimation>()->circle = back;
  Object* treasure = Object::Create("Treasure");
  treasure->SetActive(false);
  rt::SpriteRenderer* circle = Picture("Circle", treasure);
  // The circle is switched on by itself under its hidden parent. Finding it inactive after the
  // treasure is shown therefore means the glow turned it off.
  circle->Obj().SetActive(true);
  Object* image = Object::Create("Image", treasure);
  auto* wobble = image->Add<PuddingAnimation>();
  auto* glow = treasure->Add<TreasureCircleAnimation>();
  glow->circle = circle;
  glow->image = wobble;
  // Both objects are shown before any frame passes, so their cycles begin together and one clock
  // serves for both.
  back->Obj().SetActive(true);
  treasure->SetActive(true);
  EXPECT_FALSE(circle->Obj().ActiveSelf());
  EXPECT_FALSE(wobble->Enabled());
  struct Moment {
    float at;
    float alpha;
    bool glowing;
  };
  float now = 0;
  // The light rises from 4 s to 0.65 at 5 s and is gone by 6 s. With a quadratic ease out, half
  // the time covers 0.75 of the way: 0.65 * 0.75 = 0.4875 at 4.5 s, and 0.65 * 0.25 = 0.1625 at
  // 5.5 s. The moment at 11 s is the 5 s peak one cycle later.
  for (const Moment m : {Moment{3.9f, 0, false}, Moment{4.5f, 0.4875f, true}, Moment{5.0f, 0.65f, true},
                         Moment{5.5f, 0.1625f, true}, Moment{6.5f, 0, false}, Moment{9.9f, 0, false},
                         Moment{11.0f, 0.65f, true}}) {
    SCOPED_TRACE(m.at);
    // The moments count from the first showing, so each pass steps just the difference, and the
    // list has to stay in rising order.
    StepSeconds(m.at - now);
    now = m.at;
    EXPECT_NEAR(back->GetColor().a, m.alpha, 0.03f);
    EXPECT_NEAR(circle->GetColor().a, m.alpha, 0.03f);
    EXPECT_EQ(wobble->Enabled(), m.glowing);
  }
  // The second glow began at 10 s, so at 11 s it is half way through its 90 degrees. The turn
  // starts from zero in each cycle, or the first one would add to it.
  EXPECT_NEAR(circle->Obj().LocalEuler().z, 45, 1.5f) << "the quarter turn takes 2 s";
  // Hidden in the middle of a glow, the treasure must also switch off the circle's own flag, which
  // ActiveSelf reads without regard to the parent.
  treasure->SetActive(false);
  EXPECT_FALSE(circle->Obj().ActiveSelf());
}

TEST_F(Decorations, TwoPicturesFlipInTurnAndAnEmptyNameIsReported) {
  rt::SpriteRenderer* sign = Picture("Sign");
  auto* flip = sign->Obj().Add<LoopChangeSprite>();
  flip->sprite = sign;
  flip->spriteName1 = "a";
  flip->interval = 0.5f;
  test::ExpectErrors errors;
  // The second name was left unset, and that is reported as the object is shown, so the recorder
  // has to exist before this line.
  sign->Obj().SetActive(true);
  EXPECT_TRUE(errors.Saw("LoopChangeSprite_spriteName_is_null_Sign"));
  EXPECT_EQ(sign->Sprite(), "a");
  // The checks fall 0.05 s after each flip, at 0.55 and 1.05 s for an interval of 0.5 s, which
  // keeps them clear of the exact frame of change.
  StepSeconds(0.55f);
  EXPECT_EQ(sign->Sprite(), "") << "the empty second name still flips";
  StepSeconds(0.5f);
  EXPECT_EQ(sign->Sprite(), "a");
}

TEST_F(Decorations, ATwinkleLightsYellowWithinFourSecondsForTwoSeconds) {
  rt::SpriteRenderer* star = Picture("Star");
  star->Obj().Add<Bling>()->bling = star;
  star->Obj().SetActive(true);
  EXPECT_FLOAT_EQ(star->GetColor().a, 0);
  float brightest = 0;
  rt::Color atBrightest;
  // The test assumes no exact moment of lighting: it looks at each of 300 frames and keeps the
  // brightest. Five seconds leave one second for a light that starts as late as 4 s to reach its
  // peak.
  for (int frame = 0; frame < 5 * kFps; ++frame) {
    Step();
    if (star->GetColor().a > brightest) {
      brightest = star->GetColor().a;
      atBrightest = star->GetColor();
    }
  }
  EXPECT_GT(brightest, 0.95f) << "it lit within the first 4 s and reached full yellow";
  EXPECT_FLOAT_EQ(atBrightest.b, 0);
  star->Obj().SetActive(false);
  // Read after the star is hidden, so a fade that was still running would change the value during
  // the second that follows.
  const float left = star->GetColor().a;
  star->Obj().SetActive(false);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(star->GetColor().a, left) << "disabled, its fades stop";
}

TEST_F(Decorations, ATweenAnimTakesItsKindAndEaseFromTheObjectAndRunsOnceAfterItsDelay) {
  Object* o = Object::Create("Badge");
  o->SetActive(false);
  auto* anim = o->Add<TweenAnim>();
  const std::pair<const char*, rt::Value> settings[] = {
      {"tweenType", "Scale"},
      {"ease", "OutQuad"},
      {"delay", 0.5},
      {"duration", 1.0},
      {"targetValue", rt::Value::List{2.0, 3.0, 1.0}},
  };
  for (const auto& [field, value] : settings) {
    // The fields are set by name through the type's field table, so enum values are given as text
    // and the vector as a list. Renaming a field breaks this lookup.
    const rt::FieldInfo* f = anim->Type().FindField(field);
    ASSERT_NE(f, nullptr) << field;
    EXPECT_EQ(f->read(*anim, value, {}), "") << field;
  }
  EXPECT_EQ(anim->tweenType, TweenAnim::TweenType::Scale);
  EXPECT_EQ(anim->ease, rt::Ease::OutQuad);
  o->SetActive(true);
  StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(o->LocalScale().x, 1.0f) << "still waiting out its delay";
  // Half of the 1 s tween has run after the 0.5 s delay. OutQuad is then 0.75 of the way, so x is
  // about 1 + 0.75 * (2 - 1) = 1.75, between the two bounds below.
  StepSeconds(0.6f);
  EXPECT_GT(o->LocalScale().x, 1.5f) << "an out ease is past half way at half time";
  EXPECT_LT(o->LocalScale().x, 2.0f);
  // Hiding and showing it again does not start a full new run: delay and tween together would need
  // 1.5 s, yet the target is reached within 1 s.
  o->SetActive(false);
  o->SetActive(true);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(o->LocalScale().x, 2.0f);
  EXPECT_FLOAT_EQ(o->LocalScale().y, 3.0f);
  EXPECT_EQ(o->LocalPosition(), glm::vec3(0.0f)) << "a scale tween moves nothing";
}

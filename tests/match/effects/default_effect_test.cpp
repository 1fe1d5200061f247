// The players of the pooled effect component, on small hand-built effect objects: the hammer's
// swing and the brush stroke, step by step in time.
#include "match/effects/default_effect.h"

#include <gtest/gtest.h>

#include "match/effects/pool_assets.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/engine_fixture.h"

using rt::Object;

namespace {

// Both tests run a DefaultEffect built in code and sample it at chosen moments of engine time. The
// fixture supplies the root and its particle child; a test adds the named children its player
// needs before starting the show, then steps frames and compares place, size, turn and colour.
// Steps add up, so each later sample counts from the start of the show.
constexpr int kFps = 60;
void StepSeconds(float s) { rt::Engine::Steps(static_cast<int>(s * kFps + 0.5f)); }

class DefaultEffects : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::UseGameLooks();
  }

  /// An effect object with its particle system on a child, as the templates have it.
  DefaultEffect* MakeEffect() {
    Object* root = Object::Create("Fx");
    auto* fx = root->Add<DefaultEffect>();
    // The particle system sits on a child so that the burst can stay inactive while the root and
    // the hammer are active.
    fx->_effect = Object::Create("Particle", root)->Add<rt::ParticleSystem>();
    return fx;
  }
  static rt::SpriteRenderer* AddPart(Object& root, const char* name, glm::vec3 at) {
    Object* o = Object::Create(name, &root);
    o->SetLocalPosition(at);
    auto* r = o->Add<rt::SpriteRenderer>();
    r->SetMode(rt::SpriteMode::Sliced);
    return r;
  }
};

}  // namespace

TEST_F(DefaultEffects, TheHammerRisesGrowingThenStrikesTurningAndOnlyThenBursts) {
  DefaultEffect* fx = MakeEffect();
  Object& obj = fx->Obj();
  // The z of -53 differs from the -50 expected later, so the depth check fails if the player
  // leaves z alone.
  obj.SetPosition({0, 0, -53});
  Object* hammer = Object::Create("Hammer", &obj);
  hammer->SetActive(false);
  // Hidden and turned by 12 beforehand, so the checks after the call prove that the show activates
  // the hammer and zeroes its turn.
  hammer->SetLocalEuler({0, 0, 12});
  const glm::vec3 target{3, 4, 0};

  fx->ShowHammerEffect(target);
  EXPECT_FALSE(fx->_effect->Obj().ActiveSelf()) << "the burst waits for the strike";
  EXPECT_TRUE(hammer->ActiveSelf());
  EXPECT_FLOAT_EQ(hammer->LocalEuler().z, 0);

  // 54 frames in: the raised height is the target's y of 4 plus 2.
  StepSeconds(0.9f);  // raised above the target, grown, waiting for the strike at 1 s
  EXPECT_NEAR(obj.Position().x, 3, 1e-4);
  EXPECT_NEAR(obj.Position().y, 6, 1e-4);
  EXPECT_FLOAT_EQ(obj.Position().z, -50);
  EXPECT_NEAR(obj.LocalScale().x, 2, 1e-4);
  EXPECT_NEAR(hammer->LocalEuler().z, 0, 1e-4);
  EXPECT_FALSE(fx->_effect->Obj().ActiveSelf());

  StepSeconds(0.3f);  // struck down onto the target
  EXPECT_NEAR(obj.Position().y, 4, 1e-4);
  EXPECT_FLOAT_EQ(obj.Position().z, -50);
  EXPECT_NEAR(obj.LocalScale().x, 1, 1e-4);
  EXPECT_FALSE(hammer->ActiveSelf()) << "the hammer leaves after the strike";
  EXPECT_NEAR(hammer->LocalEuler().z, 30, 1e-3);
  EXPECT_TRUE(fx->_effect->Obj().ActiveSelf());
  EXPECT_TRUE(fx->_effect->IsPlaying());
}

TEST_F(DefaultEffects, TheBrushStrokeFadesOverItsWholeDurationFromHalfWayThenGoesBack) {
  DefaultEffect* fx = MakeEffect();
  Object& obj = fx->Obj();
  rt::SpriteRenderer* left = AddPart(obj, "Left", {0, 0, 0});
  rt::SpriteRenderer* centre = AddPart(obj, "Center", {0, 0, 0});
  rt::SpriteRenderer* right = AddPart(obj, "Right", {0, 1, 0});
  rt::SpriteRenderer* stick = AddPart(obj, "HoneyStick", {5, 5, 0});
  // A faint red that the show must overwrite, since each part has to start the stroke in opaque
  // white.
  for (rt::SpriteRenderer* r : {left, centre, right, stick}) r->SetColor(rt::Color{1, 0, 0, 0.3f});
  static constexpr float kDimension = 200, kDuration = 1;

  fx->ShowIngameLineBreakItemEffect(kDimension, true, kDuration);
  EXPECT_FLOAT_EQ(obj.LocalEuler().z, 90);
  EXPECT_EQ(stick->Sprite(), "img_spreaderbrush");
  EXPECT_EQ(centre->Size(), glm::vec2(60, 0));
  for (rt::SpriteRenderer* r : {left, centre, right, stick}) EXPECT_EQ(r->GetColor(), rt::Color::White());

  // At 1.1 s a fade from 0.5 s to 1.5 s is under way, while one lasting half a second would
  // already be at 0.
  StepSeconds(kDuration + 0.1f);  // the stroke is drawn; its fade has begun
  // The right part starts at y = 1 and travels 200 * 0.0205 = 4.1 down, ending at -3.1.
  const glm::vec3 end{0, 1 - kDimension * 0.0205f, 0};
  EXPECT_NEAR(right->Obj().LocalPosition().y, end.y, 1e-4);
  EXPECT_NEAR(stick->Obj().LocalPosition().y, end.y, 1e-4) << "the stick rides with the stroke's end";
  EXPECT_NEAR(centre->Size().y, kDimension, 1e-3);
  for (rt::SpriteRenderer* r : {left, centre, right, stick}) {
    EXPECT_GT(r->GetColor().a, 0.05f) << r->Obj().Name() << " faded out in half the time";
    EXPECT_LT(r->GetColor().a, 0.95f) << r->Obj().Name() << " not fading from half way";
  }

  StepSeconds(kDuration * 0.5f);  // the fade ends at one and a half durations
  for (rt::SpriteRenderer* r : {left, centre, right, stick}) EXPECT_FLOAT_EQ(r->GetColor().a, 0);
  EXPECT_EQ(right->Obj().LocalPosition(), glm::vec3(0, 1, 0)) << "the stroke's end goes back";
  EXPECT_EQ(stick->Obj().LocalPosition(), glm::vec3(5, 5, 0)) << "the stick goes back";

  // A second show on the same object must replace the turn of 90 and the brush sprite left by the
  // first.
  fx->ShowIngameLineBreakItemEffect(kDimension, false, kDuration);
  EXPECT_FLOAT_EQ(obj.LocalEuler().z, 0);
  EXPECT_EQ(stick->Sprite(), "img_spreaderstick");
}

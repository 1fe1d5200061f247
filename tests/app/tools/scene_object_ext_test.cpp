/*
 * Checks the tween helpers for fading, sliding, turning and popping objects, plus the small
 * transform and object helpers beside them. A helper call starts a tween, and stepping the engine
 * then moves it on, so the tests alternate between calls, steps and checks of the object's state.
 * Fades act on renderers and report through a callback once they finish; slides, turns and shakes
 * act on the local transform. Objects that are hidden, destroyed or without a renderer get their
 * own cases, because they decide whether a callback ever comes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tools/scene_object_ext.h"
#include "app/tools/scene_object_ext2.h"
#include "app/tools/transform_ext.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween_engine.h"
#include "support/engine_fixture.h"

namespace Ext = KXCommon::SceneObjectExt2;
using rt::Color;
using rt::Object;

namespace {

constexpr int kStepsPerSecond = 60;

class Tweens : public test::EngineTest {
 protected:
  // The cast drops any fraction of a step and the two extra steps make up for it, so a tween of s
  // seconds has ended after StepSeconds(s). 0.25 s gives 15 + 2 = 17 steps.
  static void StepSeconds(float s) { Step(static_cast<int>(s * kStepsPerSecond) + 2); }
  static Object* Sprite(const std::string& name, Object* parent = nullptr, Color c = Color::White()) {
    Object* o = Object::Create(name, parent);
    o->Add<rt::SpriteRenderer>()->SetColor(c);
    return o;
  }
  static void ExpectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
  }
};

TEST_F(Tweens, FadeInShowsTransparentThenReachesTheTarget) {
  Object* go = Sprite("Jar", nullptr, {1, 0.5f, 0.5f, 1});
  auto* sprite = go->Get<rt::SpriteRenderer>();
  int done = 0;
  ASSERT_TRUE(Ext::FadeIn(*go, 0.5f, 0.65f, [&] { ++done; }));
  // No step has run yet: the alpha drops to 0 within the call itself, so the object does not flash
  // at full opacity first.
  ExpectColor(sprite->GetColor(), {1, 0.5f, 0.5f, 0});
  StepSeconds(0.25f);
  EXPECT_GT(sprite->GetColor().a, 0);
  EXPECT_LT(sprite->GetColor().a, 0.65f);
  StepSeconds(0.3f);
  ExpectColor(sprite->GetColor(), {1, 0.5f, 0.5f, 0.65f});
  EXPECT_EQ(done, 1);
}

TEST_F(Tweens, FadeInWakesAHiddenObjectWhenItStarts) {
  Object* go = Sprite("Overlay");
  // Both switches are off, the renderer's and the object's, and the fade has to turn on each of
  // them.
  go->Get<rt::SpriteRenderer>()->SetEnabled(false);
  go->SetActive(false);
  ASSERT_TRUE(Ext::FadeIn(*go, 0.3f, 1));
  StepSeconds(0.1f);
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_TRUE(go->Get<rt::SpriteRenderer>()->Enabled());
}

TEST_F(Tweens, FadeOutHidesTheRendererOrTheObjectThenCallsBack) {
  for (bool deActivate : {false, true}) {
    Object* go = Sprite(deActivate ? "Off" : "Hidden");
    int done = 0;
    ASSERT_TRUE(Ext::FadeOut(*go, 0.3f, deActivate, [&] { ++done; }));
    StepSeconds(0.4f);
    EXPECT_EQ(done, 1) << deActivate;
    EXPECT_EQ(go->ActiveSelf(), !deActivate);
    // Exactly one of the two is switched off: with deActivate the object goes inactive and its
    // renderer stays enabled, without it the reverse.
    EXPECT_EQ(go->Get<rt::SpriteRenderer>()->Enabled(), deActivate);
    EXPECT_NEAR(go->Get<rt::SpriteRenderer>()->GetColor().a, 0, 1e-5f);
  }
}

TEST_F(Tweens, AnObjectWithoutRendererCannotBeFadedAndNeverCallsBack) {
  Object* go = Object::Create("Empty");
  int done = 0;
  // The returned tween tests false. Code that waits for the callback must check this result, or it
  // waits forever.
  EXPECT_FALSE(Ext::FadeOut(*go, 0.1f, true, [&] { ++done; }));
  EXPECT_FALSE(Ext::FadeIn(*go, 0.1f, 1, [&] { ++done; }));
  StepSeconds(0.3f);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_EQ(rt::TweenEngine::ActiveCount(), 0u);
}

TEST_F(Tweens, FadeOutOfADestroyedObjectDoesNothingAtTheEnd) {
  Object* go = Sprite("Gone");
  int done = 0;
  ASSERT_TRUE(Ext::FadeOut(*go, 0.2f, true, [&] { ++done; }));
  // The running fade still holds a request to deactivate the object at its end; destroying the
  // object must cancel that along with the callback.
  Object::Destroy(go);
  StepSeconds(0.4f);
  EXPECT_EQ(done, 0);
}

TEST_F(Tweens, RecursiveFadesReachEveryActiveRendererAndTheLabel) {
  Object* root = Sprite("Bubble");
  Object* text = Object::Create("Text", root);
  auto* label = text->Add<rt::Label>();
  Object* hidden = Sprite("Hidden", root, {1, 1, 1, 0.5f});
  hidden->SetActive(false);
  // It has no renderer of its own, so Deep below it is reached only if the walk goes on through
  // such objects.
  Object* empty = Object::Create("Empty", root);
  Object* deep = Sprite("Deep", empty);

  int done = 0;
  rt::Tween seq = Ext::FadeInRecursively(*root, 0.3f, 0.8f, [&] { ++done; });
  EXPECT_TRUE(seq.IsActive());
  // One callback serves the whole sequence, however many renderers fade.
  StepSeconds(0.4f);
  EXPECT_EQ(done, 1);
  for (rt::Renderer* r :
       {static_cast<rt::Renderer*>(root->Get<rt::SpriteRenderer>()), static_cast<rt::Renderer*>(label),
        static_cast<rt::Renderer*>(deep->Get<rt::SpriteRenderer>())})
    EXPECT_NEAR(r->GetColor().a, 0.8f, 1e-4f) << r->Obj().Name();
  // An inactive object is skipped and keeps its own alpha of 0.5.
  EXPECT_NEAR(hidden->Get<rt::SpriteRenderer>()->GetColor().a, 0.5f, 1e-5f);

  rt::Tween out = Ext::FadeOutRecursively(*root, 0.3f, true, [&] { ++done; });
  EXPECT_TRUE(out.IsActive());
  StepSeconds(0.4f);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(text->ActiveSelf());
  EXPECT_FALSE(deep->ActiveSelf());
  // ActiveSelf is the object's own flag. Text and Deep were switched off one by one, while this
  // one had no renderer to fade and stays on under its inactive parent.
  EXPECT_TRUE(empty->ActiveSelf());
}

TEST_F(Tweens, SlidesCompleteTheRunningSlideFirst) {
  Object* go = Object::Create("Hand");
  Ext::SlideX(*go, 2, 1, rt::Ease::OutQuad, 1.7f);
  Step();
  Ext::SlideX(*go, 2, 1, rt::Ease::OutQuad, 1.7f);
  // The second call jumps the first slide to its end at x 2 and starts from there, which brings it
  // to 4. Starting from the half-way position would lose part of the distance.
  EXPECT_NEAR(go->LocalPosition().x, 2, 1e-5f);
  StepSeconds(1);
  EXPECT_NEAR(go->LocalPosition().x, 4, 1e-5f);

  Ext::SlideY(*go, -1, 0.5f, rt::Ease::Linear, 0);
  StepSeconds(0.5f);
  // The target is absolute, so x goes from 4 to 1; SlideLocal below adds its vector instead,
  // giving (2, -1).
  Ext::SlideLocalAbs(*go, {1, 1, 0}, 0.5f, rt::Ease::OutQuad, 0);
  StepSeconds(0.5f);
  EXPECT_EQ(go->LocalPosition(), glm::vec3(1, 1, 0));
  Ext::SlideLocal(*go, {1, -2, 0}, 0.5f, rt::Ease::OutBack, 1.7f);
  StepSeconds(0.5f);
  EXPECT_NEAR(go->LocalPosition().x, 2, 1e-5f);
  EXPECT_NEAR(go->LocalPosition().y, -1, 1e-5f);
}

TEST_F(Tweens, RoundTurnsFullTurnsAtConstantSpeed) {
  Object* go = Object::Create("Star");
  Ext::Round(*go, 28, 60, false);
  // The speed is 28 * 360 / 60 = 168 degrees a second. The two extra steps add about 5.6 degrees,
  // which the tolerance of 15 allows for.
  StepSeconds(30);
  // Half the time: half the turns, counter-clockwise (positive angles).
  EXPECT_NEAR(go->LocalEuler().z, 14 * 360.0f, 15);
  StepSeconds(31);
  // The angle is not wrapped at 360; it keeps the sum of the turns, here 10080.
  EXPECT_NEAR(go->LocalEuler().z, 28 * 360.0f, 1e-2f);

  Object* cw = Object::Create("Clock");
  Ext::Round(*cw, 1, 1, true);
  StepSeconds(1.1f);
  EXPECT_NEAR(cw->LocalEuler().z, -360.0f, 1e-3f);
}

TEST_F(Tweens, ShakeRotSpringsBackAndPopupGrowsFromTwice) {
  Object* go = Object::Create("Locked");
  // A start angle other than 0 shows that the shake springs back to where the object was, not to
  // zero.
  go->SetLocalEuler({0, 0, 5});
  Ext::ShakeRot(*go, 1, 20);
  Step(2);
  EXPECT_GT(go->LocalEuler().z, 5.5f);
  StepSeconds(1);
  EXPECT_NEAR(go->LocalEuler().z, 5, 1e-3f);

  Object* star = Sprite("Star");
  star->SetLocalScale(glm::vec3(1.5f));
  Ext::PopupFadeIn(*star, 0.3f);
  Step(1);
  // After one step the scale is above its resting 1.5, so the popup starts oversized and settles
  // down to its own scale.
  EXPECT_GT(star->LocalScale().x, 1.9f);
  StepSeconds(0.3f);
  EXPECT_NEAR(star->LocalScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(star->Get<rt::SpriteRenderer>()->GetColor().a, 1, 1e-5f);
}

TEST_F(Tweens, CoordinateSettersKeepTheOtherComponents) {
  Object* go = Object::Create("Hand");
  go->SetLocalPosition({1, 2, 3});
  go->SetLocalScale({4, 5, 6});
  namespace T = Kestrune::TransformExt;
  T::SetLocalPositionX(*go, 7);
  T::AddLocalPositionY(*go, 1);
  T::AddLocalPositionZ(*go, -1);
  EXPECT_EQ(go->LocalPosition(), glm::vec3(7, 3, 2));
  // Only z is left over from the steps above; the lines that follow end at x 0 + 0.5, y -1 and z
  // 9.
  T::SetLocalPositionXY(*go, 0, 1);
  T::SetLocalPositionZ(*go, 9);
  T::AddLocalPositionX(*go, 0.5f);
  T::SetLocalPositionY(*go, -1);
  EXPECT_EQ(go->LocalPosition(), glm::vec3(0.5f, -1, 9));
  T::SetLocalScaleXY(*go, 1, 2);
  EXPECT_EQ(go->LocalScale(), glm::vec3(1, 2, 6));

  Object* title = Object::Create("Title", Object::Create("Panel", go));
  auto* label = title->Add<rt::Label>();
  EXPECT_EQ(T::GetChildComponentNamed<rt::Label>(*go, "Panel/Title"), label);
  // A missing component and a missing object on the path both give null, so the caller cannot tell
  // them apart.
  EXPECT_EQ(T::GetChildComponentNamed<rt::SpriteRenderer>(*go, "Panel/Title"), nullptr);
  EXPECT_EQ(T::GetChildComponentNamed<rt::Label>(*go, "Panel/Missing"), nullptr);
}

TEST_F(Tweens, TemporaryObjectsAreNamedAfterTheirComponentAndSurviveLoads) {
  auto* label = Kestrune::SceneObjectExt::CreateTemporarySceneObjectWithComponent<rt::Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Obj().Name(), "Label");
  // Belonging to the persistent scene is what keeps the object when another scene is loaded.
  EXPECT_EQ(label->Obj().GetScene(), &rt::Engine::PersistentScene());
}

}  // namespace

/*
 * Checks how buttons look while pressed: scale tweens, hover states and palette colours. Presses
 * are raised straight on the item's events or passed as pointer calls, and stepping the engine
 * then runs the tweens. The scale goes to 0.9 on a press and back to 1 on a release, and a release
 * first completes the press tween still running. The last tests cover a pointer-driven button and
 * one that changes colour.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "app/widgets/button_tweens.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/ui/ui_item.h"
#include "support/engine_fixture.h"

using rt::Object;

namespace {

class Buttons : public test::EngineTest {
 protected:
  // A button: an item and a press tween on one object.
  template <class T>
  T* Make(const std::string& name, float duration = 1.3f) {
    Object* o = Object::Create(name);
    // The object stays inactive until its fields are filled, so the tween already has its duration
    // and item when activation enables it.
    o->SetActive(false);
    o->Add<rt::UiItem>();
    auto* t = o->Add<T>();
    rt::Value v(static_cast<double>(duration));
    T::StaticType().FindField("tweenDuration")->read(*t, v, {});
    rt::ReadContext self;
    // The resolver ignores the path and returns the button's own object, where the UiItem was
    // added.
    self.resolve = [o](std::string_view) { return o; };
    T::StaticType().FindField("uiItem")->read(*t, rt::Value("."), self);
    o->SetActive(true);
    return t;
  }
  static void Press(rt::Component* c) {
    c->Obj().Get<rt::UiItem>()->onDown.Raise(*c->Obj().Get<rt::UiItem>());
  }
  static void Release(rt::Component* c) {
    c->Obj().Get<rt::UiItem>()->onUp.Raise(*c->Obj().Get<rt::UiItem>());
  }
};

// Records the hover looks a pointer-driven button shows.
class HoverProbe : public UButton {
  RT_COMPONENT(HoverProbe)
 public:
  int over = 0, out = 0;

 protected:
  void OnHoverOver() override { ++over; }
  void OnHoverOut() override { ++out; }
};

RT_DESCRIBE(HoverProbe, UButton) {}

}  // namespace

TEST_F(Buttons, WithNoDurationPressAndReleaseSetTheScalesAtOnce) {
  // With a duration of 0 no step is needed between the event and the new scale.
  auto* b = Make<ButtonTween>("Play", 0);
  Press(b);
  EXPECT_FLOAT_EQ(b->Obj().LocalScale().x, 0.9f);
  Release(b);
  EXPECT_FLOAT_EQ(b->Obj().LocalScale().x, 1.0f);
}

TEST_F(Buttons, AReleaseDuringThePressCompletesItAndSpringsBackFromTheDownScale) {
  auto* b = Make<ButtonTween>("Play");
  Press(b);
  Step(5);
  EXPECT_GT(std::abs(b->Obj().LocalScale().x - 0.9f), 0.01f) << "still springing";
  Release(b);
  EXPECT_FLOAT_EQ(b->Obj().LocalScale().x, 0.9f) << "the press tween completed at once";
  // At 60 steps a second this is 1.33 s, just past the default duration of 1.3 s.
  Step(80);
  EXPECT_NEAR(b->Obj().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(Buttons, APressCompletesTheRunningPressOfAnotherButtonOfTheSameName) {
  auto* a = Make<ButtonTween>("Twin");
  auto* b = Make<ButtonTween>("Twin");
  Press(a);
  Step(3);
  Press(b);  // b has no tween of its own running, so it completes none: a's goes on
  Step(1);
  Release(b);  // now b completes every "Twin" tween, a's included
  // Only four of about 78 steps have run for a, so an exact 0.9 means its tween was completed, not
  // that it arrived. Tweens are found by object name, which buttons of the same name share.
  EXPECT_FLOAT_EQ(a->Obj().LocalScale().x, 0.9f);
}

TEST_F(Buttons, AJellyReEnabledWhilePressedIgnoresTheNextPress) {
  auto* j = Make<JellyButtonTween>("Jelly");
  j->Obj().Add<rt::SpriteRenderer>();  // FENCY scales the sprite, not the object
  // Make activated the button before the sprite existed, so it is switched off and on and
  // initialised again to take the sprite up.
  j->Obj().SetActive(false);
  j->Obj().SetActive(true);
  j->InitData();
  auto* sprite = j->Obj().Get<rt::SpriteRenderer>();
  Press(j);
  Step(80);
  EXPECT_NEAR(sprite->SpriteScale().x, 0.9f, 1e-4f);
  EXPECT_FLOAT_EQ(j->Obj().LocalScale().x, 1.0f) << "the object itself is not scaled";
  j->SetEnabled(false);
  j->SetEnabled(true);
  // Enabling again resets the scale but not the memory of the press: the next press counts as a
  // repeat until a release comes.
  EXPECT_FLOAT_EQ(sprite->SpriteScale().x, 1.0f);
  EXPECT_FALSE(j->IsTweeningUp());
  Press(j);
  Step(80);
  EXPECT_FLOAT_EQ(sprite->SpriteScale().x, 1.0f) << "a second down in a row animates nothing";
  Release(j);
  Step(80);
  EXPECT_NEAR(sprite->SpriteScale().x, 1.0f, 1e-4f);
  // The flag marks the direction last taken and is still set 80 steps after the release.
  EXPECT_TRUE(j->IsTweeningUp());
}

TEST_F(Buttons, APressedButtonLosesItsHoverWhenThePointerSlidesOff) {
  auto* probe = Object::Create("Hover")->Add<HoverProbe>();
  rt::PointerEventData e;
  // The press alone brings up the hover look; no enter event is sent before it.
  probe->OnPointerDown(e);
  probe->OnPointerExit(e);
  probe->OnPointerUp(e);
  EXPECT_EQ(probe->over, 1);
  EXPECT_EQ(probe->out, 1) << "at the exit, nothing at the release outside";
}

TEST_F(Buttons, ARandomColourButtonDrawsFromThePaletteAtEveryPress) {
  Object* o = Object::Create("Tint");
  o->SetActive(false);
  auto* item = o->Add<rt::UiItem>();
  auto* sprite = o->Add<rt::SpriteRenderer>();
  auto* cb = o->Add<ColorButton>();
  const rt::ComponentType& t = ColorButton::StaticType();
  rt::ReadContext ctx;
  ctx.resolve = [o](std::string_view) { return o; };
  t.FindField("button")->read(*cb, rt::Value("."), ctx);
  t.FindField("targetObject")->read(*cb, rt::Value("."), ctx);
  t.FindField("randomColor")->read(*cb, rt::Value(true), {});
  o->SetActive(true);
  for (int i = 0; i < 6; ++i) {
    item->onDown.Raise(*item);
    bool inPalette = false;
    // The draw is random, so the test accepts whichever palette entry comes up; the check below
    // ties DownColor to that same draw.
    for (const rt::Color& c : ColorButton::colors) inPalette |= c == sprite->GetColor();
    EXPECT_TRUE(inPalette);
    EXPECT_EQ(sprite->GetColor(), cb->DownColor());
  }
  item->onUp.Raise(*item);
  EXPECT_EQ(sprite->GetColor(), rt::Color::White()) << "the up colour";
}

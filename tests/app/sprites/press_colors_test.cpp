/*
 * Drives a button with pointer events and frame steps and watches the colours of its sprite and
 * labels. The fixture installs an 800 × 600 view, so that a press at the screen's middle picks the
 * button at the origin. The usual order is to build the button with its parts, let Colors spend a
 * frame collecting them, then press, wait and compare. Pressing and waiting advance the same frame
 * loop, so a press already counts towards the tween's time.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "app/sprites/spr_ui_color_item.h"
#include "app/sprites/spr_ui_color_up_down.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/input/picking.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"
#include "support/engine_fixture.h"

using rt::Color;
using rt::Object;

namespace {

constexpr float kPixelsPerUnit = 100, kWidth = 800, kHeight = 600;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr int kStepsPerSecond = 60;

void ExpectColor(const Color& got, const Color& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

// A button "b" at the origin, pressed and released through the real pointer and frame loop.
class PressColors : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Pointer state is shared between tests, so it is cleared before and after; a press left held
    // would leak into the next one.
    rt::Input::Reset();
    rt::PickView view;
    view.contains = [](const glm::vec2& p) { return p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight; };
    // Pixel y runs down and world y up, hence the flip: pixel (500, 200) becomes (1, 1, -10), and
    // the middle of the screen lands on x = y = 0.
    view.toWorld = [](const glm::vec2& p) -> std::optional<glm::vec3> {
      return glm::vec3((p.x - kWidth / 2) / kPixelsPerUnit, (kHeight / 2 - p.y) / kPixelsPerUnit, -10.0f);
    };
    // The view is captured by copy because the source is called after this function's locals are
    // gone.
    rt::Picking::SetViewSource([view] { return std::vector<rt::PickView>{view}; });
  }
  void TearDown() override {
    rt::Input::Reset();
    EngineTest::TearDown();
  }

  static void Press() { Send(rt::PointerAction::Down); }
  static void Release() { Send(rt::PointerAction::Up); }
  // The event is queued and the step lets the frame loop handle it, so a press or a release costs
  // one frame.
  static void Send(rt::PointerAction action) {
    rt::Input::PushPointer({action, rt::PointerButton::Left, {kWidth / 2, kHeight / 2}});
    Step();
  }
  // Rounds to the nearest whole frame: 0.05 s gives 3 steps, 0.3 s gives 18.
  static void Seconds(float s) { Step(static_cast<int>(s * kStepsPerSecond + 0.5f)); }

  /// A button with a collider, a UI item (unless told not) and its own sprite.
  static Object* Button(bool withItem = true) {
    Object* b = Object::Create("b");
    b->Add<rt::BoxCollider>()->SetSize({1, 1});
    if (withItem) b->Add<rt::UiItem>();
    b->Add<rt::SpriteRenderer>();
    return b;
  }
  // Labels and children have to hang on the button before this call, since the step inside
  // collects them.
  static SprUIColorUpDown* Colors(Object* b, bool children) {
    auto* c = b->Add<SprUIColorUpDown>();
    c->SetDownColor(kGrey);
    c->SetChildTween(children);
    Step();  // the first frame collects the parts
    return c;
  }
};

TEST_F(PressColors, OwnSpriteGoesToThePressedColourAndBackOverTheDuration) {
  Object* b = Button();
  Colors(b, false);
  auto* sprite = b->Get<rt::SpriteRenderer>();
  Press();
  EXPECT_NE(sprite->GetColor(), kGrey);  // a tween, not a jump
  Seconds(0.1f);
  // Six frames after the press the tween is still on its way; nine more complete it.
  EXPECT_GT(sprite->GetColor().r, kGrey.r);
  Seconds(0.15f);
  ExpectColor(sprite->GetColor(), kGrey);
  Release();
  Seconds(0.25f);
  ExpectColor(sprite->GetColor(), Color::White());
}

TEST_F(PressColors, ChildPartsAreMultipliedByThePressedColourOnlyWithChildTween) {
  struct Case {
    bool children;
    Color pressed;
  };
  // Red times grey is (0.5, 0, 0). Without child tween the label stays red, while the button's own
  // sprite turns grey in both cases.
  for (Case c : {Case{true, {0.5f, 0, 0, 1}}, Case{false, kRed}}) {
    SCOPED_TRACE(c.children);
    Object* b = Button();
    Object* text = Object::Create("label", b);
    auto* label = text->Add<rt::Label>();
    label->SetColor(kRed);
    text->SetActive(false);  // inactive descendants are coloured too
    Colors(b, c.children);
    Press();
    Seconds(0.3f);
    ExpectColor(label->GetColor(), c.pressed);
    ExpectColor(b->Get<rt::SpriteRenderer>()->GetColor(), kGrey);
    Release();
    Seconds(0.3f);
    ExpectColor(label->GetColor(), kRed);
    // The buttons all sit at the origin under the pointer, so the old one has to go before the
    // next press.
    Object::Destroy(b);
    Step();
  }
}

TEST_F(PressColors, AGradedLabelsFootIsPressedWhereverItSits) {
  constexpr Color kFoot{0.2f, 0.4f, 1, 1};
  Object* b = Button();
  auto* label = b->Add<rt::Label>();  // on the target: its top takes the button's colours
  label->SetGradient(true);
  label->SetBottomColor(kFoot);
  SprUIColorUpDown* colors = Colors(b, false);
  ASSERT_EQ(colors->TextMeshes().size(), 1u);
  ExpectColor(colors->TextMeshes()[0].upBottomColor, kFoot);
  Press();
  Seconds(0.3f);
  ExpectColor(label->GetColor(), kGrey);
  // The foot is multiplied, not replaced: grey times (0.2, 0.4, 1) is (0.1, 0.2, 0.5), even with
  // child tween off.
  ExpectColor(label->BottomColor(), kGrey * kFoot);
  Release();
  Seconds(0.3f);
  ExpectColor(label->BottomColor(), kFoot);
  ExpectColor(label->GetColor(), Color::White());
}

TEST_F(PressColors, AReleaseMidwayTurnsBackFromTheColourReached) {
  Object* b = Button();
  Colors(b, false);
  auto* sprite = b->Get<rt::SpriteRenderer>();
  Press();
  Seconds(0.05f);
  float reached = sprite->GetColor().r;
  ASSERT_GT(reached, kGrey.r);
  ASSERT_LT(reached, 1.0f);
  Release();
  // The way back starts from the live colour, so a single frame of it stays within 0.1 of the
  // value reached.
  EXPECT_NEAR(sprite->GetColor().r, reached, 0.1f);  // no jump to grey first
  EXPECT_LT(sprite->GetColor().r, 1.0f);
  Seconds(0.25f);
  ExpectColor(sprite->GetColor(), Color::White());
}

TEST_F(PressColors, ThemeChangeRepaintsTheButtonAtOnceAndKeepsChildren) {
  constexpr Color kThemeUp{0.2f, 0.6f, 1, 1};
  Object* b = Button();
  auto* label = Object::Create("label", b)->Add<rt::Label>();
  label->SetColor(kRed);
  SprUIColorUpDown* colors = Colors(b, true);
  colors->SetUpColor(kThemeUp);
  EXPECT_EQ(b->Get<rt::SpriteRenderer>()->GetColor(), Color::White());  // the setter only stores
  // The message repaints the button's sprite without a step. The label keeps red as its resting
  // colour and returns to it after the press below.
  b->SendMessage("OnChangeTheme");
  EXPECT_EQ(b->Get<rt::SpriteRenderer>()->GetColor(), kThemeUp);
  EXPECT_EQ(label->GetColor(), kRed);
  Press();
  Seconds(0.3f);
  ExpectColor(b->Get<rt::SpriteRenderer>()->GetColor(), kGrey);
  Release();
  Seconds(0.3f);
  ExpectColor(b->Get<rt::SpriteRenderer>()->GetColor(), kThemeUp);
  ExpectColor(label->GetColor(), kRed);
}

TEST_F(PressColors, WithoutAUiItemPartsAreCollectedButNeverTweened) {
  Object* b = Button(false);
  SprUIColorUpDown* colors = Colors(b, false);
  EXPECT_EQ(colors->Sprites().size(), 1u);
  // A sprite is enough to be collected, but without the UI item the press starts no tween.
  Press();
  Seconds(0.3f);
  EXPECT_EQ(b->Get<rt::SpriteRenderer>()->GetColor(), Color::White());
}

TEST_F(PressColors, DisabledComponentStopsListening) {
  Object* b = Button();
  SprUIColorUpDown* colors = Colors(b, false);
  colors->SetEnabled(false);
  Press();
  Seconds(0.3f);
  EXPECT_EQ(b->Get<rt::SpriteRenderer>()->GetColor(), Color::White());
  // Released while the component is still disabled, so the press after enabling is a fresh one. It
  // works without collecting the parts again by hand.
  Release();
  colors->SetEnabled(true);
  Press();
  Seconds(0.3f);
  ExpectColor(b->Get<rt::SpriteRenderer>()->GetColor(), kGrey);
}

TEST_F(PressColors, OldColourItemCollectsPartsButChangesNoColour) {
  constexpr Color kOwnPressed{0.1f, 0.2f, 0.3f, 1};
  Object* b = Button();
  Object* child = Object::Create("child", b);
  child->Add<rt::Label>()->SetColor(kRed);
  Object* lender = Object::Create("lender", b);
  lender->Add<rt::SpriteRenderer>();
  lender->Add<SprUIColorItem>()->SetDownColor(kOwnPressed);
  Object::Create("bare", b);  // no renderer: no part
  auto* item = b->Add<SprUIColorItem>();
  item->SetDownColor(kGrey);
  item->SetIncludeChildren(true);
  item->Invalidate();

  std::vector<SprUIColorItem::ColorSet> sets;
  // Compared in iteration order: button, child, lender. A pair holds the resting and then the
  // pressed colour, and the lender's own item supplies its pressed colour in place of grey.
  for (auto& [id, entry] : item->ColorObjects()) sets.push_back(entry.second);
  EXPECT_EQ(sets, (std::vector<SprUIColorItem::ColorSet>{
                      {Color::White(), kGrey}, {kRed, kGrey}, {Color::White(), kOwnPressed}}));

  Press();
  Seconds(0.5f);
  Release();
  Seconds(0.5f);
  // Switching the item off and on must not repaint anything either.
  item->SetEnabled(false);
  item->SetEnabled(true);
  EXPECT_EQ(b->Get<rt::SpriteRenderer>()->GetColor(), Color::White());
  EXPECT_EQ(child->Get<rt::Label>()->GetColor(), kRed);
  EXPECT_EQ(SprUIColorItem::GetColorComponent(*Object::Create("none")), nullptr);
}

}  // namespace

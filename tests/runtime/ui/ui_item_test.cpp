/*
 * Checks the order in which an item reports a press, and how a button turns its state into colour,
 * scale or sprite. MakeItem joins both report paths, the item's events and its named messages,
 * into the one log test::Heard(), so a single comparison covers what was sent and in which order.
 * In that log each event comes just before its message. Down, Move and Up act on the item
 * directly, while Step lets the engine take in objects that were created or changed.
 */
#include <gtest/gtest.h>

#include "runtime/draw/sprite_renderer.h"
#include "runtime/draw/test_atlas.h"
#include "runtime/ui/ui_button.h"
#include "runtime/ui/ui_fixture.h"
#include "runtime/ui/ui_item.h"
#include "support/expect_errors.h"

using rt::Object;
using rt::UiItem;
using Heard = std::vector<std::string>;

namespace {

class UiItems : public test::PointerTest {
 protected:
  // An item "b" whose events and messages (to a listener object) are both written down.
  UiItem* MakeItem() {
    Object* o = Box("b", {0, 0, 0}, {0.2f, 0.2f});
    UiItem* item = o->Add<UiItem>();
    // The receiver is a separate object, yet the log reads "b>Pressed", because the listener
    // writes the sender's name and not its own.
    item->SetMessageTarget(Object::Create("listener"));
    item->MessageTarget()->Add<test::Listener>();
    item->SetDownMessage("Pressed");
    item->SetUpMessage("Lifted");
    item->SetClickMessage("Clicked");
    item->SetReleaseMessage("Released");
    // Pairs each event with the word to log. The word is captured by value, since the loop
    // variable is gone by the time the event fires.
    for (auto [event, name] : {std::pair{&item->onDown, "down"},
                               {&item->onUp, "up"},
                               {&item->onClick, "click"},
                               {&item->onRelease, "release"}})
      event->Subscribe(item, [name](UiItem&) { test::Heard().push_back(name); });
    Step();
    return item;
  }
};

TEST_F(UiItems, EveryDownHasItsUpAndAPressEndsInUpClickRelease) {
  UiItem* item = MakeItem();
  Down(0, 0);
  EXPECT_TRUE(item->IsPressed());
  // The item is 0.2 wide, so its edge lies at x 0.1 and 0.15 is just outside. The item is then
  // held but not pressed, and coming back presses it again, which is why the log holds two downs
  // for one touch.
  Move(0.15f, 0);  // off the item, within the tap slop
  EXPECT_FALSE(item->IsPressed());
  EXPECT_TRUE(item->IsHeld());
  Move(0, 0);
  Up(0, 0);
  EXPECT_EQ(test::Heard(), (Heard{"down", "b>Pressed", "up", "b>Lifted", "down", "b>Pressed", "up",
                                  "b>Lifted", "click", "b>Clicked", "release", "b>Released"}));
  // Clears the first press from the shared log, so the second one is compared alone.
  test::Heard().clear();
  Down(0, 0);
  Move(0.15f, 0);
  Up(0.15f, 0);
  EXPECT_EQ(test::Heard(), (Heard{"down", "b>Pressed", "up", "b>Lifted", "release", "b>Released"}))
      << "lifted off the item: released, not clicked";
}

TEST_F(UiItems, ARecycledItemStillEndsItsPressButClicksNothing) {
  UiItem* item = MakeItem();
  Down(0, 0);
  // Switching off and on in mid-press costs the item its click: the log shows a second down after
  // it returns, but the lift over it ends in up and release only.
  item->Obj().SetActive(false);
  Step();
  item->Obj().SetActive(true);
  Up(0, 0);
  EXPECT_EQ(test::Heard(), (Heard{"down", "b>Pressed", "up", "b>Lifted", "down", "b>Pressed", "up",
                                  "b>Lifted", "release", "b>Released"}));
  EXPECT_FALSE(item->IsHeld());
  test::Heard().clear();
  Down(0, 0);
  item->Obj().SetActive(false);
  Up(0, 0);
  EXPECT_EQ(test::Heard(), (Heard{"down", "b>Pressed", "up", "b>Lifted", "release", "b>Released"}))
      << "an item left inactive still ends its press";
}

TEST_F(UiItems, ANonInteractableItemIgnoresPressesButShieldsWhatIsUnderIt) {
  UiItem* item = MakeItem();
  // Shares the item's x and y but lies at z 1, behind it, so the item meets the pointer first even
  // when it is not interactable.
  Object* under = Box("under", {0, 0, 1});
  under->Add<test::Probe>();
  item->SetInteractable(false);
  Step();
  Down(0, 0);
  Up(0, 0);
  EXPECT_EQ(test::Heard(), Heard{});
  item->SetInteractable(true);
  Down(0, 0);
  item->SetInteractable(false);  // mid-press: the press ends at once
  EXPECT_EQ(test::Heard(), (Heard{"down", "b>Pressed", "up", "b>Lifted"}));
  // The up was already sent when the item was switched off, so the lift adds only the release, and
  // no click.
  Up(0, 0);
  EXPECT_EQ(test::Heard(), (Heard{"down", "b>Pressed", "up", "b>Lifted", "release", "b>Released"}));
}

TEST_F(UiItems, AButtonShowsItsStateInItsGraphicAndScale) {
  Object* o = Box("button", {0, 0, 0});
  auto* swatch = o->Add<test::Swatch>();
  auto* button = o->Add<rt::UiButton>();
  const rt::Color normal{1, 0, 0, 1}, pressed{0.5f, 0, 0, 1}, disabled{0.2f, 0.2f, 0.2f, 1};
  button->SetStateColor(rt::ButtonState::Normal, normal);
  button->SetStateColor(rt::ButtonState::Pressed, pressed);
  button->SetStateColor(rt::ButtonState::Disabled, disabled);
  button->SetPressedScale(0.9f);
  o->SetLocalScale({2, 2, 1});
  // The expected list opens with Pressed, so the first step must not report a change to Normal.
  std::vector<rt::ButtonState> states;
  button->onStateChanged.Subscribe(button, [&](rt::UiButton&, rt::ButtonState s) { states.push_back(s); });
  Step();
  EXPECT_EQ(swatch->GetColor(), normal);
  Down(0, 0);
  EXPECT_EQ(swatch->GetColor(), pressed);
  // The factor multiplies the object's own scale on all three axes: (2, 2, 1) times 0.9 is (1.8,
  // 1.8, 0.9). The lift has to restore (2, 2, 1), not a scale of one.
  EXPECT_EQ(o->LocalScale(), glm::vec3(1.8f, 1.8f, 0.9f));
  Up(0, 0);
  EXPECT_EQ(swatch->GetColor(), normal);
  EXPECT_EQ(o->LocalScale(), glm::vec3(2, 2, 1));
  button->SetInteractable(false);
  EXPECT_EQ(swatch->GetColor(), disabled);
  EXPECT_EQ(states,
            (std::vector{rt::ButtonState::Pressed, rt::ButtonState::Normal, rt::ButtonState::Disabled}));
}

TEST_F(UiItems, ASpriteButtonShowsTheSpriteOfItsStateAndNamesAnUnknownOne) {
  test::TestAtlas atlas;
  atlas.Load(true);
  Object* o = Box("button", {0, 0, 0});
  // Held inactive until the sprite and the transition are set, because the button takes its normal
  // sprite from the graphic when it wakes.
  o->SetActive(false);
  o->Add<rt::SpriteRenderer>()->SetSprite("red");
  auto* button = o->Add<rt::UiButton>();
  button->SetTransition(rt::ButtonTransition::Sprite);
  button->SetStateSprite(rt::ButtonState::Pressed, "tile");
  o->SetActive(true);
  auto* sprite = o->Get<rt::SpriteRenderer>();
  Step();
  Down(0, 0);
  EXPECT_EQ(sprite->Sprite(), "tile");
  Up(0, 0);
  EXPECT_EQ(sprite->Sprite(), "red") << "the normal sprite is what the graphic showed on waking";
  button->SetInteractable(false);
  EXPECT_EQ(sprite->Sprite(), "red") << "no disabled sprite: the normal one";

  // Starts collecting errors only here, after the part of the test that expects none.
  test::ExpectErrors expect;
  Object* other = Object::Create("other");
  other->SetActive(false);
  other->Add<rt::SpriteRenderer>();
  other->Add<rt::UiButton>()->SetTransition(rt::ButtonTransition::Sprite);
  other->Get<rt::UiButton>()->SetStateSprite(rt::ButtonState::Disabled, "nope");
  other->SetActive(true);
  // The message names the sprite, the component and the object, so a wrong name can be traced to
  // its place in a scene.
  EXPECT_TRUE(expect.Saw("sprite nope is unknown, set on UiButton on other"));
}

}  // namespace

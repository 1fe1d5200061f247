/*
 * Checks how toggles in a group shut each other off, by tap, by code and on joining. Each change
 * is logged as the toggle's name with "+" or "-", which shows the order of changes, while OnOnes
 * shows the state they end in.
 */
#include <gtest/gtest.h>

#include "runtime/ui/ui_fixture.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

using rt::Object;
using rt::UiToggle;
using Heard = std::vector<std::string>;

namespace {

class Toggles : public test::PointerTest {
 protected:
  // Three toggles a, b, c at x = -2, 0, 2 in one group, each with a check mark.
  void SetUp() override {
    PointerTest::SetUp();
    group = Object::Create("group")->Add<rt::UiToggleGroup>();
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      Object* o = Box(names[i], {-2.0f + 2.0f * i, 0, 0});
      auto* t = o->Add<UiToggle>();
      t->SetOnGraphic(Object::Create("mark", o));
      t->SetGroup(group);
      t->onChanged.Subscribe(
          t, [](UiToggle& t, bool on) { test::Heard().push_back(t.Obj().Name() + (on ? "+" : "-")); });
      toggles.push_back(t);
    }
    // Lets the engine take in the new toggles before a test taps them.
    Step();
  }
  // Returns the names of the toggles that are on, in creation order, and on each call also checks
  // that every mark agrees with its toggle.
  std::string OnOnes() const {
    std::string out;
    for (UiToggle* t : toggles) {
      EXPECT_EQ(t->OnGraphic()->ActiveSelf(), t->IsOn()) << "the mark shows the state";
      if (t->IsOn()) out += t->Obj().Name();
    }
    return out;
  }
  static void Tap(float x) {
    Down(x, 0);
    Up(x, 0);
  }
  rt::UiToggleGroup* group = nullptr;
  std::vector<UiToggle*> toggles;
};

TEST_F(Toggles, AGroupKeepsOneOnAndATapOnTheOneThatIsOnLeavesItOn) {
  EXPECT_EQ(OnOnes(), "");
  Tap(0);
  EXPECT_EQ(OnOnes(), "b");
  Tap(-2);
  EXPECT_EQ(OnOnes(), "a");
  Tap(-2);
  EXPECT_EQ(OnOnes(), "a");
  // Setting it in code follows the same group rule as a tap: a goes off, then c comes on.
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(OnOnes(), "c");
  EXPECT_EQ(group->ActiveToggle(), toggles[2]);
  EXPECT_EQ(test::Heard(), (Heard{"b+", "b-", "a+", "a-", "c+"}))
      << "the old one goes off before the new one is on";
}

TEST_F(Toggles, AllowingNoneLetsTheLastOneGoOffAndAToggleAloneFlips) {
  group->SetAllowNone(true);
  Tap(0);
  Tap(0);
  EXPECT_EQ(OnOnes(), "");
  // Without a group, a no longer shuts c off and can be tapped off by itself.
  toggles[0]->SetGroup(nullptr);
  Tap(2);
  Tap(-2);
  EXPECT_EQ(OnOnes(), "ac") << "a has left the group";
  Tap(-2);
  EXPECT_EQ(OnOnes(), "c");
}

TEST_F(Toggles, AToggleThatJoinsOnWhileAnotherIsOnIsTurnedOff) {
  Tap(0);
  toggles[2]->Obj().SetActive(false);
  toggles[2]->SetIsOn(true);  // outside the group while inactive
  EXPECT_EQ(OnOnes(), "bc");
  // Waking brings c back into the group, where b is already on, so the newcomer gives way and b
  // keeps its state.
  toggles[2]->Obj().SetActive(true);
  EXPECT_EQ(OnOnes(), "b");
  EXPECT_EQ(group->Toggles(), (std::vector<UiToggle*>{toggles[0], toggles[1], toggles[2]}));
}

}  // namespace

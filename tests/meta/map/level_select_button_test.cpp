/*
 * Checks how a displayed number maps to a list index, and that a button adds its two indices and
 * writes the sum to its label.
 */
#include "meta/map/level_select_button.h"

#include <gtest/gtest.h>

#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "support/engine_fixture.h"

namespace {

using LevelSelect = test::EngineTest;

TEST_F(LevelSelect, ButtonsShowTheirNumberAndMapItToTheFirstThemesList) {
  struct Case {
    int displayed, index;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 3}, Case{3, 6}, Case{4, 9}, Case{10, 15}, Case{0, 0}})
    EXPECT_EQ(worldmapspeedbtn::ListIndexOf(c.displayed), c.index) << c.displayed;

  rt::Object* o = rt::Object::Create("Button");
  auto* label = rt::Object::Create("Text", o)->Add<rt::Label>();
  auto* button = o->Add<worldmapspeedbtn>();
  button->baseIndex = 10;
  button->levelIndex = 2;
  button->chaText = rt::Ref<rt::Label>(label);
  // The fields are set before this step; 10 + 2 then gives 12, both as number and as text.
  Step();
  EXPECT_EQ(button->level_index, 12);
  EXPECT_EQ(label->Text(), "12");
}

}  // namespace

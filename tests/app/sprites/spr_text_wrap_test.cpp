/*
 * Follows the text of one label to see when SprTextWrap writes to it and when it holds back.
 * Overwriting the label from outside between two calls makes a skipped write visible, since the
 * foreign text then stays.
 */
#include "app/sprites/spr_text_wrap.h"

#include <string>

#include <gtest/gtest.h>

#include "app/sprites/spr_locale_sprite.h"
#include "runtime/core/describe.h"
#include "support/engine_fixture.h"

namespace {

class SprTextWrapTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    label_ = rt::Object::Create("Text")->Add<rt::Label>();
  }
  rt::Label* label_ = nullptr;
};

TEST_F(SprTextWrapTest, FromWritesAnyValue) {
  rt::Label& label = *label_;
  EXPECT_EQ(&SprTextMeshExt::From(label, 42), &label);
  EXPECT_EQ(label.Text(), "42");
  SprTextMeshExt::From(label, std::string("coins"));
  EXPECT_EQ(label.Text(), "coins");
}

// A label that someone else rewrote shows whether the wrapper wrote again.
TEST_F(SprTextWrapTest, AnEqualValueLeavesTheLabelAlone) {
  rt::Label& label = *label_;
  SprTextWrap<int> wrap(label);
  // Built from the label alone, the wrapper writes nothing until it gets a value.
  EXPECT_EQ(label.Text(), "");
  wrap.SetValue(5);
  EXPECT_EQ(label.Text(), "5");
  label.SetText("other");
  wrap.SetValue(5);
  EXPECT_EQ(label.Text(), "other");
  // Unlike SetValue, the lower-case setValue writes even when the value is equal.
  wrap.setValue(5);
  EXPECT_EQ(label.Text(), "5");
  wrap.SetValue(7);
  EXPECT_EQ(label.Text(), "7");
  EXPECT_EQ(wrap.Value(), 7);
}

TEST_F(SprTextWrapTest, TheConverterWritesOnlyANewText) {
  rt::Label& label = *label_;
  // Given a value and a format, the constructor writes at once.
  SprTextWrap<int> wrap(label, 5, "{0}");
  EXPECT_EQ(label.Text(), "5");
  wrap.SetCustomConverter([](const int& v) { return v < 10 ? std::string("few") : std::string("many"); });
  EXPECT_EQ(label.Text(), "5");  // not refreshed until the value changes
  wrap.SetValue(6);
  EXPECT_EQ(label.Text(), "few");
  label.SetText("few!");
  // Both 6 and 7 convert to "few", so the write here depends on the label's current text, not on
  // the previous conversion.
  wrap.SetValue(7);  // "few" differs from what is shown, so it is written
  EXPECT_EQ(label.Text(), "few");
  wrap.SetValue(12);
  EXPECT_EQ(label.Text(), "many");
  EXPECT_EQ(wrap.Value(), 12);
}

TEST_F(SprTextWrapTest, TheLocaleSpriteIsAPlainSprite) {
  const rt::ComponentType* type = rt::ComponentType::Find("SprLocaleSprite");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->Is(rt::SpriteRenderer::StaticType()));
  EXPECT_NE(type->FindField("sprite"), nullptr);
}

}  // namespace

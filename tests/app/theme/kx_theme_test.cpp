/*
 * Checks how a change of theme reaches the components that follow it. A component holds one record
 * per theme name; when it is enabled, or when the theme's name changes, it looks up the record for
 * the name in force and applies its visibility, colour, offset or picture. KXTheme is a single
 * shared instance holding the theme list and the registered components, so the fixture resets it
 * around a test. The remaining tests cover pairing collections between themes and reading records
 * from scene data.
 */
#include "app/theme/kx_theme.h"

#include <gtest/gtest.h>

#include "app/sprites/spr_ui_color_up_down.h"
#include "app/theme/kx_theme_base.h"
#include "runtime/assets/value_io.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

ThemeItem Item(std::string theme, bool enabled, rt::Color color, glm::vec2 offset) {
  ThemeItem i;
  i.themeName = std::move(theme);
  i.enabled = enabled;
  i.color = color;
  i.offset = offset;
  return i;
}

const rt::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

/// Two themes, summer (in force) and winter, over two collections each.
class KXThemeTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    KXTheme::ResetStatics();
    // With an empty name as the second argument, the first theme in the list, summer, comes into
    // force.
    KXTheme::Instance().Configure({{"summer", {"ui", "pieces"}}, {"winter", {"ui_winter", "pieces_winter"}}},
                                  "");
  }
  void TearDown() override {
    test::EngineTest::TearDown();
    KXTheme::ResetStatics();
    rt::Sprites::Clear();
  }
  /// A label at (2, 3) that moves by its record's offset: red and right in summer, hidden in winter.
  KXThemeText* Themed(bool active = true) {
    rt::Object* o = rt::Object::Create("Themed");
    o->SetLocalPosition({2, 3, 0});
    // The object stays inactive while it is put together, because enabling the component is what
    // applies the theme: by then the records, the offset switch and the place (2, 3) must all be
    // set.
    o->SetActive(false);
    o->Add<rt::Label>();
    auto* t = o->Add<KXThemeText>();
    t->SetUseOffset(true);
    // "spring" has a record here but is not among the configured themes, so tests can switch to a
    // name that only the component knows.
    t->SetRecords({Item("summer", true, kRed, {1, 0}), Item("winter", false, kBlue, {0, 5}),
                   Item("spring", true, kBlue, {0, 1})});
    o->SetActive(active);
    return t;
  }
};

TEST_F(KXThemeTest, TheFirstThemeIsInForceAndAComponentTakesItWhenEnabled) {
  EXPECT_EQ(KXThemeHelper::ThemeName(), "summer");
  EXPECT_TRUE(KXThemeHelper::ContainsTheme("winter"));
  EXPECT_FALSE(KXThemeHelper::ContainsTheme("autumn"));
  KXThemeText* t = Themed();
  EXPECT_EQ(t->Color(), kRed);
  // The place (2, 3) plus summer's offset (1, 0).
  EXPECT_EQ(t->Obj().LocalPosition(), glm::vec3(3, 3, 0));
  EXPECT_EQ(t->ThemeName(), "summer");
}

TEST_F(KXThemeTest, AHiddenObjectKeepsItsLookAndFollowsLaterChanges) {
  KXThemeText* t = Themed();
  KXThemeHelper::SetThemeName("winter");
  EXPECT_FALSE(t->Obj().ActiveSelf());
  // Winter's record has blue and an offset of (0, 5), yet neither is applied: a record that is not
  // enabled only hides the object.
  EXPECT_EQ(t->Color(), kRed);
  EXPECT_EQ(t->Obj().LocalPosition(), glm::vec3(3, 3, 0));
  KXThemeHelper::SetThemeName("spring");
  // The change has to reach an object that is inactive; if hiding took it off the registry, it
  // could not come back.
  EXPECT_TRUE(t->Obj().ActiveSelf());
  EXPECT_EQ(t->Color(), kBlue);
  EXPECT_EQ(t->Obj().LocalPosition(), glm::vec3(2, 4, 0));  // from the recorded place, not the last
  KXThemeHelper::SetThemeName("summer");
  EXPECT_EQ(t->Obj().LocalPosition(), glm::vec3(3, 3, 0));
}

TEST_F(KXThemeTest, TheSameNameTouchesNothingAndAnUnknownOneKeepsEveryState) {
  KXThemeText* t = Themed();
  // Moved by hand so that applying the theme again would show: it would put the object back at (3,
  // 3).
  t->Obj().SetLocalPosition({9, 9, 0});
  KXThemeHelper::SetThemeName("summer");
  EXPECT_EQ(t->Obj().LocalPosition(), glm::vec3(9, 9, 0));
  KXThemeHelper::SetThemeName("autumn");
  // The name changes even though no theme or record has it; the component finds nothing to apply
  // and stays as it was.
  EXPECT_EQ(KXThemeHelper::ThemeName(), "autumn");
  EXPECT_EQ(t->Obj().LocalPosition(), glm::vec3(9, 9, 0));
  EXPECT_FALSE(t->Change("autumn"));
  t->ResetTheme();
  EXPECT_EQ(t->Color(), kRed);
}

TEST_F(KXThemeTest, AnObjectEnabledLaterTakesTheThemeThenInForce) {
  // Inactive from the start, so the component first meets a theme when spring is already in force.
  KXThemeText* t = Themed(false);
  KXThemeHelper::SetThemeName("spring");
  t->Obj().SetActive(true);
  EXPECT_EQ(t->Color(), kBlue);
  t->SetColor(kRed);
  t->Obj().SetActive(false);
  t->Obj().SetActive(true);  // every enabling applies the theme again
  EXPECT_EQ(t->Color(), kBlue);
}

TEST_F(KXThemeTest, ADestroyedComponentLeavesTheRegistry) {
  KXThemeText* t = Themed();
  EXPECT_EQ(KXTheme::Instance().RegisteredCount(), 1u);
  rt::Object::Destroy(&t->Obj());
  Step();
  EXPECT_EQ(KXTheme::Instance().RegisteredCount(), 0u);
  // One more change after the destroy: an entry left behind in the registry would be called here.
  KXThemeHelper::SetThemeName("winter");
}

TEST_F(KXThemeTest, ASpriteSwitchesItsPictureOrKeepsItsName) {
  // Each picture belongs to one collection only, so the collection a record names decides whether
  // the picture is found.
  for (auto [name, atlas] : {std::pair{"cloud", "ui"}, {"snow", "ui_winter"}}) {
    rt::SpriteFrame f;
    f.name = name;
    f.atlas = atlas;
    f.pixelSize = {10, 10};
    rt::Sprites::Add(f);
  }
  rt::Object* o = rt::Object::Create("Sky");
  o->SetActive(false);
  o->Add<rt::SpriteRenderer>()->SetSprite("cloud");
  auto* s = o->Add<KXThemeSprite>();
  ThemeItemSprite winter;
  winter.themeName = "winter";
  winter.collection = "ui_winter";
  winter.spriteName = "snow";
  // Summer's record names a collection but no sprite, which leaves the picture's name as it is.
  ThemeItemSprite summer;
  summer.themeName = "summer";
  summer.collection = "ui";
  s->SetRecords({summer, winter});
  o->SetActive(true);
  EXPECT_EQ(o->Get<rt::SpriteRenderer>()->Sprite(), "cloud");  // no name: kept
  KXThemeHelper::SetThemeName("winter");
  EXPECT_EQ(o->Get<rt::SpriteRenderer>()->Sprite(), "snow");
  // With the switch on, the theme still changes to summer but the picture stays, leaving "snow" on
  // show under a record for "ui". Applying that record with the switch off then looks for "snow"
  // in "ui", where it is not, and logs the error.
  s->SetDontChangeSprite(true);
  KXThemeHelper::SetThemeName("summer");
  EXPECT_EQ(o->Get<rt::SpriteRenderer>()->Sprite(), "snow");
  test::ExpectErrors errors;  // the picture shown is not in summer's collection
  s->SetDontChangeSprite(false);
  s->ResetTheme();
  EXPECT_TRUE(errors.Saw("not in collection 'ui'"));
}

TEST_F(KXThemeTest, RecordsOfAnotherTypeBecomeEmptySlots) {
  auto* s = rt::Object::Create("Sky")->Add<KXThemeSprite>();
  ThemeItem plain = Item("summer", true, kRed, {0, 0});
  ThemeItemSprite sprite;
  sprite.themeName = "winter";
  // A slot whose record is of the wrong type is kept as null rather than removed, so the others
  // keep their index. The search by name has to step over such slots, as the one for "winter"
  // does.
  s->SetThemeItems({&plain, &sprite});
  auto items = s->ThemeItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], nullptr);
  ASSERT_NE(items[1], nullptr);
  EXPECT_EQ(s->GetThemeItem("winter")->themeName, "winter");
  EXPECT_EQ(s->GetThemeItem("summer"), nullptr);
}

TEST_F(KXThemeTest, AButtonTakesItsPressColoursFromTheTheme) {
  rt::Object* o = rt::Object::Create("Button");
  o->SetActive(false);
  o->Add<rt::SpriteRenderer>();
  auto* colors = o->Add<SprUIColorUpDown>();
  auto* t = o->Add<KXThemeColorUpDown>();
  ThemeItemColorUpDown summer;
  summer.themeName = "summer";
  summer.color = kRed;
  summer.downColor = kBlue;
  t->SetRecords({summer});
  o->SetActive(true);
  EXPECT_EQ(colors->UpColor(), kRed);
  EXPECT_EQ(colors->DownColor(), kBlue);
  // The renderer itself is checked too: setting the press colours alone would leave the old colour
  // on screen until the next press.
  EXPECT_EQ(o->Get<rt::SpriteRenderer>()->GetColor(), kRed);  // repainted at once
}

TEST_F(KXThemeTest, CollectionsPairUpByTheirPlace) {
  KXTheme& theme = KXTheme::Instance();
  // "pieces" is second in summer's list, so the answer is second in winter's. It works from either
  // side: "ui_winter" is first in its list and gives summer's first, "ui".
  EXPECT_EQ(theme.GetCollection("winter", "pieces"), "pieces_winter");
  EXPECT_EQ(theme.GetCollection("summer", "ui_winter"), "ui");
  EXPECT_EQ(theme.GetCollection("autumn", "ui"), "ui");
  test::ExpectErrors errors;
  // A name that is in no theme's list has no place to pair by; it comes back unchanged, with a
  // warning.
  EXPECT_EQ(theme.GetCollection("winter", "effects"), "effects");
  ASSERT_EQ(errors.Warnings().size(), 1u);
  EXPECT_NE(errors.Warnings()[0].find("Can't find pair theme collection."), std::string::npos);
  theme.Configure({}, "");
  EXPECT_EQ(theme.GetCollection("winter", "ui"), "ui");
  EXPECT_NE(errors.Warnings()[1].find("Can't find theme item."), std::string::npos);
}

TEST_F(KXThemeTest, WithoutThemesNoThemeIsInForceAndRegisteringChangesNothing) {
  KXTheme::Instance().Configure({}, "");
  EXPECT_EQ(KXThemeHelper::ThemeName(), "");
  KXThemeText* t = Themed();
  // The offset switch is on and the object was enabled, but with no theme in force no record is
  // applied and the recorded place stays.
  EXPECT_EQ(t->Obj().LocalPosition(), glm::vec3(2, 3, 0));
  EXPECT_EQ(t->ThemeName(), "");
  t->ResetTheme();  // only logs that there is no theme
  EXPECT_EQ(t->Obj().LocalPosition(), glm::vec3(2, 3, 0));
}

// A scene writes each themed component's records; what is read writes back the same, and a record
// with a key its kind does not have is a complaint.
TEST_F(KXThemeTest, RecordsAreReadFromTheSceneAndWrittenBackTheSame) {
  struct Case {
    const char* component;
    const char* yaml;
  };
  for (const Case& c : {
           Case{"KXThemeText", "[{themeName: summer, enabled: true, color: '#ff0000', offset: [1, 2]}]"},
           Case{"KXThemeColorUpDown",
                "[{themeName: summer, enabled: false, color: '#ff0000', offset: [0, 1], downColor: "
                "'#0000ff'}]"},
           Case{"KXThemeSprite",
                "[{themeName: summer, enabled: true, color: '#ffffff', offset: [0, 0], "
                "collection: ui_winter, spriteName: knob}]"},
       }) {
    SCOPED_TRACE(c.component);
    const rt::ComponentType* type = rt::ComponentType::Find(c.component);
    ASSERT_NE(type, nullptr);
    const rt::FieldInfo* field = type->FindField("themeItems");
    ASSERT_NE(field, nullptr);
    rt::Object* o = rt::Object::Create("Themed");
    // Kept inactive, so the records are only read and written and no theme is applied to the
    // object.
    o->SetActive(false);
    rt::Component* first = o->Add(*type);
    rt::Component* second = o->Add(*type);
    const rt::ParseResult parsed = rt::ParseYaml(c.yaml, "theme.yaml");
    ASSERT_TRUE(parsed.value) << parsed.error;
    // Reading answers with an error text, and an empty one means success. The first component
    // takes the YAML; the second takes what the first wrote.
    ASSERT_EQ(field->read(*first, *parsed.value, {}), "");
    const ThemeItem* item = static_cast<KXThemeBase*>(first)->GetThemeItem("summer");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->themeName, "summer");
    // Red is full in all three cases, #ff0000 and #ffffff alike, so one check serves them all.
    EXPECT_FLOAT_EQ(item->color.r, 1.0f);
    const rt::Value written = field->write(*first);
    ASSERT_EQ(field->read(*second, written, {}), "") << written.ToString();
    // The two written forms are compared as text, so a field lost or altered on the way through
    // the second component shows up here.
    EXPECT_EQ(field->write(*second).ToString(), written.ToString());
    const rt::ParseResult wrong = rt::ParseYaml("[{themeName: summer, colour: red}]", "theme.yaml");
    // "colour" is not a key of a record; the read must answer with an error instead of passing
    // over it.
    EXPECT_NE(field->read(*second, *wrong.value, {}), "");
  }
}

}  // namespace

/*
 * Checks the helpers that reach into objects at run time: reading and writing described members by
 * name, walking the object tree, gathering renderer bounds, and finding the next occurrence of a
 * time of day. Member lookups go through the names registered with RT_DESCRIBE and fail on a type
 * mismatch instead of converting. The tree helpers share one walk order, which the tests pin
 * exactly because callers receive plain lists in that order. The time test needs no engine and
 * passes its own "now".
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "app/tools/hobnell_extention.h"
#include "app/tools/member_access.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace tools_test {

// A component with a "color" that is not a colour, to show that types must match exactly.
class Tag : public rt::Component {
  RT_COMPONENT(Tag)
 public:
  int color = 3;
  float weight = 0.5f;
};

// Lookups by name see what is registered here, so a new member of Tag needs its own line before
// the tests can reach it.
RT_DESCRIBE(Tag, Component) {
  d.Field("color", &Tag::color);
  d.Field("weight", &Tag::weight);
}

}  // namespace tools_test

namespace {

using rt::Color;
using rt::Object;
using tools_test::Tag;
namespace HE = HNExtention::HobnellExtention;
namespace HT = HNExtention::HNTool;

class MemberTree : public test::EngineTest {};

TEST_F(MemberTree, MembersAreReadAndWrittenOnlyWithTheirExactType) {
  auto* sprite = Object::Create("Item")->Add<rt::SpriteRenderer>();
  sprite->SetColor({1, 0.5f, 0, 1});
  Color c;
  EXPECT_TRUE(HT::GetMemberValue(sprite, "color", c));
  EXPECT_EQ(c, (Color{1, 0.5f, 0, 1}));
  EXPECT_TRUE(HT::SetMemberValue(sprite, "color", Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(sprite->GetColor(), (Color{0, 0, 1, 0.5f}));

  auto* tag = Object::Create("Tagged")->Add<Tag>();
  // White is set beforehand to show that a failed read overwrites the output: it comes back as
  // Clear, not untouched.
  c = Color::White();
  EXPECT_FALSE(HT::GetMemberValue(tag, "color", c));
  EXPECT_EQ(c, Color::Clear());
  EXPECT_FALSE(HT::SetMemberValue(tag, "color", Color::White()));
  EXPECT_FALSE(HT::SetMemberValue(tag, "missing", 1));
  int i = 9;
  // Still 3, so the rejected write of a Color above left the int as it was.
  EXPECT_TRUE(HT::GetMemberValue(tag, "color", i));
  EXPECT_EQ(i, 3);
  EXPECT_FALSE(HT::GetMemberValue(tag, "weight", i));
  // The float is not converted to int; the failed read resets i from 3 to 0.
  EXPECT_EQ(i, 0);

  namespace OE = Kestrune::ObjectExt;
  EXPECT_TRUE(OE::HasProperty(tag, "weight"));
  EXPECT_FALSE(OE::HasProperty(tag, "height"));
  EXPECT_FALSE(OE::HasProperty(nullptr, "weight"));
  OE::SetPropValue(tag, "weight", 2.5f);
  OE::SetFieldValue(tag, "color", 8);
  OE::SetFieldValue(tag, "nothing", 8);
  OE::SetPropValue(tag, "weight", 7);  // another type: ignored
  EXPECT_EQ(OE::GetPropValue<float>(tag, "weight"), 2.5f);
  EXPECT_EQ(OE::GetPropValue<int>(tag, "color"), 8);
  // An empty result tells a type mismatch apart from a stored zero.
  EXPECT_FALSE(OE::GetPropValue<int>(tag, "weight"));
}

TEST_F(MemberTree, ChildrenComeAsTheStackWalkGivesThem) {
  // root: a (a1, a2), b (b1 (b11))
  Object* root = Object::Create("root");
  Object* a = Object::Create("a", root);
  Object* b = Object::Create("b", root);
  Object::Create("a1", a);
  Object::Create("a2", a);
  Object* b1 = Object::Create("b1", b);
  Object::Create("b11", b1);
  // The walk lists an object's children together, then expands the last one listed first. So a and
  // b come out, then b's branch (b1, b11), and only then a1 and a2.
  auto children = HE::GetChildren(*root);
  ASSERT_TRUE(children);
  std::vector<std::string> names;
  for (Object* o : *children) names.push_back(o->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "b1", "b11", "a1", "a2"}));
  // b11 is a leaf: the result tests false, so callers must check it before looping.
  EXPECT_FALSE(HE::GetChildren(*b1->Child(0)));

  // Components in the same order, one a descendant, the root left out.
  root->Add<rt::SpriteRenderer>();
  auto* s1 = b1->Add<rt::SpriteRenderer>();
  b1->Add<rt::SpriteRenderer>();
  auto* s2 = a->Child(1)->Add<rt::SpriteRenderer>();
  auto found = HE::GetComponentsInChildren<rt::SpriteRenderer>(*root);
  ASSERT_TRUE(found);
  // b1 carries two sprite renderers but gives only its first, s1. It precedes s2 because b's
  // branch is expanded before a's.
  EXPECT_EQ(*found, (std::vector<rt::SpriteRenderer*>{s1, s2}));
  EXPECT_FALSE(HE::GetComponentsInChildren<Tag>(*root));

  HE::RemoveComponents<rt::SpriteRenderer>(*b1);
  // Get would still find the second renderer if only one had been removed.
  EXPECT_EQ(b1->Get<rt::SpriteRenderer>(), nullptr);
}

// A renderer of w x h centred on its object.
void Box(Object* o, float w, float h) {
  // One triangle is enough: its corners touch both extremes on each axis, so the mesh bounds equal
  // the full box.
  std::vector<rt::MeshVertex> v(3);
  v[0].position = {-w / 2, -h / 2, 0};
  v[1].position = {w / 2, h / 2, 0};
  v[2].position = {w / 2, -h / 2, 0};
  o->Add<rt::MeshRenderer>()->SetMesh(v, {0, 1, 2});
}

TEST_F(MemberTree, BoundsGatherActiveRenderers) {
  Object* root = Object::Create("root");
  Object* left = Object::Create("left", root);
  Box(left, 2, 2);
  left->SetLocalPosition({-3, 0, 0});
  Object* right = Object::Create("right", root);
  Box(right, 2, 4);
  right->SetLocalPosition({3, 1, 0});
  Object* off = Object::Create("off", root);
  Box(off, 2, 2);
  off->SetLocalPosition({0, 50, 0});
  off->SetActive(false);

  // The left box spans x -4 to -2 and y -1 to 1, the right one x 2 to 4 and y -1 to 3. The
  // inactive box at y 50 would raise the maximum to 51 if it were counted.
  rt::Bounds b = HE::GetBoundsRecursive(*root, false);
  EXPECT_EQ(b.Min(), glm::vec3(-4, -1, 0));
  EXPECT_EQ(b.Max(), glm::vec3(4, 3, 0));

  root->SetLocalPosition({1, 0, 0});
  rt::Bounds mirrored = HE::GetBoundsRecursive(*root, true);
  // Centre (1, 1) mirrored about (1, 0).
  EXPECT_EQ(mirrored.center, glm::vec3(1, -1, 0));

  test::ExpectErrors errors;
  // With the root off no renderer is active, so there is nothing to enclose: one error is reported
  // and default bounds come back.
  root->SetActive(false);
  EXPECT_EQ(HE::GetBoundsRecursive(*root, false), rt::Bounds{});
  EXPECT_EQ(errors.Errors().size(), 1u);
}

std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  // -1 lets mktime work out daylight saving for that date, so the times hold in the machine's own
  // zone.
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

TEST(NextTime, TodayWhenStillAheadOtherwiseTomorrow) {
  struct Case {
    int h, m, s;
    std::chrono::system_clock::time_point now, expected;
  };
  // A time equal to now counts as past, so midnight asked at midnight gives the next day. One
  // second after 9:00 on 31 December the answer rolls over both month and year.
  const Case cases[] = {
      {0, 0, 0, LocalTime(2026, 3, 10, 10, 0, 0), LocalTime(2026, 3, 11, 0, 0, 0)},
      {0, 0, 0, LocalTime(2026, 3, 10, 0, 0, 0), LocalTime(2026, 3, 11, 0, 0, 0)},
      {21, 30, 0, LocalTime(2026, 3, 10, 10, 0, 0), LocalTime(2026, 3, 10, 21, 30, 0)},
      {9, 0, 0, LocalTime(2026, 12, 31, 9, 0, 1), LocalTime(2027, 1, 1, 9, 0, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HT::GetNextTime(c.h, c.m, c.s, c.now), c.expected) << c.h << ":" << c.m;
  EXPECT_GT(HT::GetNextTime(12, 0, 0), std::chrono::system_clock::now());
}

}  // namespace

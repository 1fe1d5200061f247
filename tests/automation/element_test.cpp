// Elements: their ids and how they parse, the path and class queries, screen rectangles through
// the camera that draws them, and the page source's tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "automation/element.h"
#include "automation/page_source.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/renderer.h"
#include "runtime/input/collider.h"
#include "runtime/ui/ui_button.h"
#include "support/engine_fixture.h"

namespace automation_test {

// A screen's handler, which is what the camera lookup climbs to.
class MemberHandler : public rt::Component, public IHandlerBase {
  RT_COMPONENT(MemberHandler)
 public:
  void DoDataExchange() override {}
};
RT_DESCRIBE(MemberHandler, Component) {}

// Draws nothing, over a box of a given size centred on its object.
class BoxRenderer : public rt::Renderer {
  RT_COMPONENT(BoxRenderer)
 public:
  rt::Bounds LocalBounds() const override { return {{0, 0, 0}, {size.x, size.y, 0}}; }
  void Submit(rt::DrawList&) const override {}
  glm::vec2 size{1, 1};
};
RT_DESCRIBE(BoxRenderer, Renderer) {}

namespace {

using Automation::Element;
using Automation::ElementId;
using Automation::Elements;

class ElementTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    Elements::Reset();
  }
  void TearDown() override {
    Elements::Reset();
    test::EngineTest::TearDown();
  }
};

TEST_F(ElementTest, IdsParseIntoObjectAndComponentParts) {
  struct Case {
    const char* id;
    std::optional<std::string> object;
    std::string component;
  };
  const Case cases[] = {
      {"12345", "12345", "Transform"},          {"RVN-abc:UiButton", "RVN-abc", "UiButton"},
      {"Play:UiButton[2]", "Play", "UiButton"}, {"Play:", "Play", "Play"},
      {"", std::nullopt, "Transform"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ElementId::ObjectPart(c.id), c.object) << c.id;
    EXPECT_EQ(ElementId::ComponentPart(c.id), c.component) << c.id;
  }
}

TEST_F(ElementTest, XPathAndClassNames) {
  rt::Object* canvas = rt::Object::Create("Canvas");
  rt::Object* play = rt::Object::Create("Play", rt::Object::Create("Menu", canvas));
  auto* button = play->Add<rt::UiButton>();
  EXPECT_EQ(Elements::ConstructXPath(Element::Of(*button)), "/Canvas/Menu/Play:UiButton");
  EXPECT_EQ(Elements::ConstructXPath(Element::TransformOf(*play)), "/Canvas/Menu/Play");
  rt::Object* same = rt::Object::Create("UiButton", canvas);
  EXPECT_EQ(Elements::ConstructXPath(Element::Of(*same->Add<rt::UiButton>())), "/Canvas/UiButton:");
  EXPECT_EQ(Elements::GetName(Element::Of(*button)), "UiButton");
  EXPECT_EQ(Elements::GetClassName(Element::Of(*button)), "rt::UiButton");
  EXPECT_EQ(Elements::GetName(Element::TransformOf(*play)), "Transform");
}

TEST_F(ElementTest, InstanceIdsArePositiveAndLookUpAgainUntilTheElementIsGone) {
  rt::Object* o = rt::Object::Create("Thing");
  o->SetActive(false);  // inactive ones are found too
  auto* button = o->Add<rt::UiButton>();
  for (Element e : {Element::TransformOf(*o), Element::Of(*button)}) {
    std::string id = Elements::ConstructElementId(e);
    ASSERT_GT(std::stoll(id), 0) << "never taken for another kind of id";
    EXPECT_EQ(&Elements::GetElementById(id).Obj(), o);
  }
  std::string buttonId = Elements::ConstructElementId(Element::Of(*button));
  EXPECT_EQ(Elements::GetElementById(buttonId).Comp(), button);
  for (const char* bad : {"-4", "abc", "", "4x", "999999999"})
    EXPECT_THROW(Elements::GetElementById(bad), std::runtime_error) << bad;
  rt::Object::Destroy(o);
  Step();
  EXPECT_THROW(Elements::GetElementById(buttonId), std::runtime_error) << "a registered element that is gone";
  rt::Object* next = rt::Object::Create("Next");
  EXPECT_NE(Elements::ConstructElementId(Element::TransformOf(*next)), buttonId) << "ids are never reused";
}

// A long session touches the elements of screen after screen, each made of new objects: those
// destroyed are swept away as the registry grows, and what still lives stays found.
TEST_F(ElementTest, TheRegistryForgetsDestroyedElementsAsItGrows) {
  auto idOf = [](rt::Object* o) { return Elements::ConstructElementId(Element::TransformOf(*o)); };
  rt::Object* kept = rt::Object::Create("Kept");
  Elements::GetElementById(idOf(kept));
  std::string gone;
  constexpr int kScreens = 20, kPerScreen = 200;
  for (int screen = 0; screen < kScreens; ++screen) {
    std::vector<rt::Object*> made;
    for (int i = 0; i < kPerScreen; ++i) {
      made.push_back(rt::Object::Create("Piece"));
      Elements::GetElementById(idOf(made.back()));
    }
    if (gone.empty()) gone = idOf(made.front());
    for (rt::Object* o : made) rt::Object::Destroy(o);
    Step();
  }
  EXPECT_LE(Elements::Count(), 1024u) << "of " << kScreens * kPerScreen + 1 << " touched";
  EXPECT_EQ(&Elements::GetElementById(idOf(kept)).Obj(), kept);
  EXPECT_THROW(Elements::GetElementById(gone), std::runtime_error);
}

// Rectangles in pixels seen through the camera that draws the object, from the top-left corner
// with a size that is not negative: what the object's own renderer covers; an object that draws
// nothing itself is its position with no size, whatever its collider and its children cover.
TEST_F(ElementTest, ScreenRectsAreTheObjectsOwnRendererOrElseItsPosition) {
  rt::Screen::SetSize(1080, 1920);
  rt::Object* member = rt::Object::Create("Member");
  member->Add<MemberHandler>();
  rt::Object* camObject = rt::Object::Create("cam", member);
  camObject->SetLocalPosition({0, 0, -10});
  auto* cam = camObject->Add<rt::Camera>();
  cam->SetOrthographicSize(9.6f);  // 19.2 world units over 1920 pixels: 100 pixels a unit
  rt::Object* button = rt::Object::Create("Button", member);
  button->SetLocalPosition({1, 2, 0});
  button->Add<rt::BoxCollider>()->SetSize({4, 3});
  rt::Object* picture = rt::Object::Create("Picture", button);
  picture->SetLocalPosition({0.5f, 0, 0});
  picture->Add<BoxRenderer>()->size = {2, 1};

  const Element drawn = Element::TransformOf(*picture);
  Automation::Rect r = Elements::ConstructScreenRect(drawn);
  glm::vec2 topLeft = cam->WorldToScreen({0.5f, 2.5f, 0});
  EXPECT_NEAR(r.x, topLeft.x, 1);
  EXPECT_NEAR(r.y, topLeft.y, 1);
  EXPECT_NEAR(r.width, 200, 1);
  EXPECT_NEAR(r.height, 100, 1);
  EXPECT_TRUE(Elements::DetermineDisplayed(drawn));

  const Element bare = Element::TransformOf(*button);
  r = Elements::ConstructScreenRect(bare);
  glm::vec2 at = cam->WorldToScreen({1, 2, 0});
  EXPECT_NEAR(r.x, at.x, 1);
  EXPECT_NEAR(r.y, at.y, 1);
  EXPECT_EQ(r.width, 0) << "neither the collider nor the child's picture";
  EXPECT_EQ(r.height, 0);
  EXPECT_TRUE(Elements::DetermineDisplayed(bare));

  picture->SetLocalPosition({3.5f, 0, 0});  // its right edge half a unit past the screen's
  EXPECT_FALSE(Elements::DetermineDisplayed(drawn));
  EXPECT_TRUE(Elements::DetermineDisplayed(bare)) << "its position is still on the screen";
  button->SetLocalPosition({5.5f, 2, 0});
  EXPECT_FALSE(Elements::DetermineDisplayed(bare));
}

TEST_F(ElementTest, ThePageSourceListsOnlyActiveObjectsWithControls) {
  rt::Object* canvas = rt::Object::Create("Canvas");
  rt::Object* plain = rt::Object::Create("Plain", canvas);
  rt::Object::Create("Play (2)", plain)->Add<rt::UiButton>();
  rt::Object* hidden = rt::Object::Create("Hidden", canvas);
  hidden->Add<rt::UiButton>();
  hidden->SetActive(false);
  std::string xml = Automation::BuildPageSource();
  EXPECT_EQ(xml.find("<Plain"), std::string::npos) << "no control of its own: left out";
  EXPECT_EQ(xml.find("Hidden"), std::string::npos);
  EXPECT_NE(xml.find("<hierarchy><Play..2. class=\"rt::Object\" package=\"rt::Object\" isRVN=\"true\" "
                     "name=\"Play (2)\" xpath=\"/Canvas/Plain/Play (2)\" index=\"0\" resource-id=\"\" "
                     "enabled=\"true\" displayed=\"true\""),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("clickable=\"true\" checkable=\"false\"></Play..2.></hierarchy>"), std::string::npos)
      << xml;
  rt::Object::Create("1bad", canvas)->Add<rt::UiButton>();
  EXPECT_THROW(Automation::BuildPageSource(), std::runtime_error) << "no valid XML name";
}

}  // namespace
}  // namespace automation_test

#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/mask.h"
#include "runtime/draw/texture.h"
#include "runtime/input/pointer_fixture.h"

using rt::Object;
using test::PixelOf;

namespace {

// Layers are bit positions in a culling mask, so layer 5 is seen by a view whose mask has 1u << 5
// set.
constexpr int kPopupLayer = 5, kHiddenLayer = 3;

class Picking : public test::PointerTest {
 protected:
  // Two cameras: the world one over the whole area (blind to the hidden layer), and above it a
  // popup camera over the top half that sees only the popup layer, looking at the world around
  // (20, 0). The popup camera turns pixel (550, 150) into world (21.5, 0).
  void SetUp() override {
    // The base installs its single whole-area view, so it has to run before the two views replace
    // it.
    PointerTest::SetUp();
    // The last view is on top. For pixel (550, 150) its rectangle is 800 x 300, giving x = 20 +
    // (550 - 400) / 100 = 21.5 and y = 0 - (150 - 150) / 100 = 0; the world view maps the same
    // pixel to (1.5, 1.5).
    UseViews({test::StandInView(~(1u << kHiddenLayer)),
              test::StandInView(1u << kPopupLayer, {0, 0, 800, 300}, {20, 0})});
  }

  static Object* Probed(std::string name, glm::vec3 at, Object* parent = nullptr, int layer = 0) {
    Object* o = Box(std::move(name), at, {1, 1}, parent);
    o->SetLayer(layer);
    o->Add<test::Probe>();
    return o;
  }

  // The object that hears the down of a press at `pixel`, or "" when none does.
  static std::string PressedAt(glm::vec2 pixel) {
    // Without this, a down left over from an earlier press would be found first.
    test::Heard().clear();
    Send(rt::PointerAction::Down, pixel);
    Send(rt::PointerAction::Up, pixel);
    // The suffix ":down" is five characters long, so "popup:down" is cut to "popup".
    for (auto& h : test::Heard())
      if (h.ends_with(":down")) return h.substr(0, h.size() - 5);
    return "";
  }
};

TEST_F(Picking, CamerasFromTheHighestDepthDownThenLowestZThenLaterInHierarchy) {
  rt::Engine::ActiveScene();
  rt::Scene& second = rt::Engine::CreateScene("Second");

  // At pixel (550, 150) the world view looks at (1.5, 1.5), where the board lies at z 0. The popup
  // at z 5 can win there only through its camera's rank.
  Probed("popup", {21.5f, 0, 5}, nullptr, kPopupLayer)->Get<rt::BoxCollider>()->SetSize({2, 2});
  // Pixel (550, 450) run through the popup view's formula gives y = -(450 - 150) / 100 = -3,
  // exactly here. Picking this object would mean the view's bounds were not asked first.
  Probed("beyondViewport", {21.5f, -3, 0}, nullptr, kPopupLayer);  // where the popup camera would map
  Probed("board", {0, 1.5f, 0})->Get<rt::BoxCollider>()->SetSize({4, 1});
  Probed("piece", {0, 1.5f, -1});
  Probed("ghost", {-1.5f, 1.5f, -5}, nullptr, kHiddenLayer);
  Probed("low", {1.5f, -1.5f, 0});
  Probed("inactive", {1.5f, -1.5f, -5})->SetActive(false);
  Probed("disabled", {1.5f, -1.5f, -5})->Get<rt::BoxCollider>()->SetEnabled(false);
  Object* parent = Probed("parent", {-3, -1.5f, 0});
  Probed("child", {-3, -1.5f, 0}, parent);
  Object* inSecond = Object::CreateIn(second, "secondScene");
  inSecond->SetPosition({0, -1.5f, 0});
  inSecond->Add<rt::BoxCollider>();
  inSecond->Add<test::Probe>();
  Probed("mainScene", {0, -1.5f, 0});  // enabled after the one in the later scene
  // Turned by 45 degrees, the unit square reaches 0.707 along the axes. A point 0.6 to the side is
  // now inside, and (0.45, 0.45) is outside because 0.45 + 0.45 exceeds 0.707.
  Probed("diamond", {-3, 1.5f, 0})->SetLocalEuler({0, 0, 45});
  Object* coin = Object::Create("coin");
  coin->SetPosition({3, 1.5f, 0});
  // The point (0.4, 0.4) from the centre is 0.566 away, beyond the radius although within the
  // bounding square.
  coin->Add<rt::CircleCollider>()->SetRadius(0.5f);
  coin->Add<test::Probe>();
  Object* window = Object::Create("window");  // shows only a unit square around (3, -1.5)
  window->SetPosition({3, -1.5f, 0});
  // The mask spans x 2.5 to 3.5, while the poking box spans 2.8 to 4.8. At 3.3 both hold the
  // point; at 3.8 the mask cuts the box off and the object behind gets the press despite its
  // higher z.
  window->Add<rt::ClipMask>()->SetSize({1, 1});
  Probed("poking", {3.8f, -1.5f, -1}, window)->Get<rt::BoxCollider>()->SetSize({2, 1});
  Probed("behind", {3.8f, -1.5f, 0});
  Step();

  struct Case {
    glm::vec2 pixel;
    const char* pressed;
    const char* why;
  };
  const Case cases[] = {
      {{550, 150}, "popup", "the higher camera wins although its object is farther"},
      {PixelOf(0, 1.5f), "piece", "the popup camera hits nothing there; the lower z wins"},
      {PixelOf(-1.5f, 1.5f), "board", "the world camera does not see the hidden layer"},
      {{550, 450},
       "low",
       "the popup camera's viewport does not hold the pixel; inactive and disabled colliders are skipped"},
      {PixelOf(-3, -1.5f), "child", "equal z: the child is later in hierarchy order than its parent"},
      {PixelOf(0, -1.5f), "secondScene", "equal z: the later scene, whatever the order of enabling"},
      {PixelOf(-3 + 0.6f, 1.5f), "diamond", "outside the square before turning, inside once turned"},
      {PixelOf(-3 + 0.45f, 1.5f + 0.45f), "", "inside the square before turning, outside once turned"},
      {PixelOf(3 + 0.45f, 1.5f), "coin", "inside the disc"},
      {PixelOf(3 + 0.4f, 1.5f + 0.4f), "", "in the disc's bounding square but outside the disc"},
      {PixelOf(3.3f, -1.5f), "poking", "inside its clip mask"},
      {PixelOf(3.8f, -1.5f), "behind", "clipped away there: what is not drawn is not pressed"},
  };
  for (const Case& c : cases) EXPECT_EQ(PressedAt(c.pixel), c.pressed) << c.why;
}

TEST_F(Picking, TheEngineCamerasPickUnlessTheyDrawIntoATexture) {
  rt::Picking::SetViewSource(nullptr);
  // The screen size is static state that outlives the test, so it is kept here and put back at the
  // end.
  int width = rt::Screen::Width(), height = rt::Screen::Height();
  rt::Screen::SetSize(800, 600);
  auto camera = [](const char* name, glm::vec3 at, float halfHeight, glm::vec4 viewport, float depth,
                   uint32_t mask) {
    Object* o = Object::Create(name);
    o->SetPosition(at);
    auto* c = o->Add<rt::Camera>();
    c->SetOrthographicSize(halfHeight);
    c->SetViewport(viewport);
    c->SetDepth(depth);
    c->SetCullingMask(mask);
    return c;
  };
  constexpr int kOffscreenLayer = 7;
  camera("popupCamera", {20, 0, -10}, 1.5f, {0, 0.5f, 1, 0.5f}, 1, 1u << kPopupLayer);
  camera("worldCamera", {0, 0, -10}, 3, {0, 0, 1, 1}, 0, ~(1u << kOffscreenLayer));
  rt::TextureId texture = rt::Textures::Create(800, 600, {}, true);
  // With the highest depth and a full mask this camera would win everywhere if it took part, and
  // "offscreen", which the other two cannot see, would be reported at the centre.
  camera("textureCamera", {0, 0, -10}, 3, {0, 0, 1, 1}, 9, ~0u)->SetTarget(texture);
  Probed("popup", {21.5f, 0, 0}, nullptr, kPopupLayer);
  Probed("board", {0, 0, 0})->Get<rt::BoxCollider>()->SetSize({8, 6});
  Probed("offscreen", {0, 0, -5}, nullptr, kOffscreenLayer);
  Step();
  EXPECT_EQ(PressedAt({550, 150}), "popup");
  EXPECT_EQ(PressedAt({400, 300}), "board") << "the camera that draws into a texture does not pick";
  EXPECT_EQ(PressedAt({550, 450}), "board");
  rt::Textures::Destroy(texture);
  rt::Screen::SetSize(width, height);
}

TEST_F(Picking, SiblingsAtEqualZFollowTheirOrderNotTheirAge) {
  Object* first = Probed("first", {0, 0, 0});
  Object* second = Probed("second", {0, 0, 0});
  Step();
  EXPECT_EQ(PressedAt(PixelOf(0, 0)), "second");
  // Now "first" is the later sibling although it was created earlier, which tells sibling order
  // apart from creation order.
  second->SetSiblingIndex(0);
  EXPECT_EQ(PressedAt(PixelOf(0, 0)), "first");
  first->SetLayer(kHiddenLayer);
  EXPECT_EQ(PressedAt(PixelOf(0, 0)), "second") << "a layer change takes effect at once";
}

TEST_F(Picking, APressGoesToTheNearestHandlerAboveAndAColliderWithoutOneStillShields) {
  Object* button = Probed("button", {0, 0, 0});
  Box("icon", {0, 0, -1}, {0.5f, 0.5f}, button);  // no handler of its own
  Box("shield", {2, 0, -5}, {1, 1});              // a dimming panel: no handler at all
  Probed("under", {2, 0, 0});
  Step();
  EXPECT_EQ(PressedAt(PixelOf(0, 0)), "button");
  EXPECT_EQ(PressedAt(PixelOf(2, 0)), "");
  // The pick itself does find the shield. This separates a hit that nobody handles from a miss,
  // which would also leave the list empty.
  EXPECT_EQ(rt::Picking::Pick(PixelOf(2, 0))->object->Name(), "shield");
}

}  // namespace

// The map's level-button grid on the real pager: the pager gives its page template a package page,
// and every page copy lays its buttons out centred on the page.
#include <gtest/gtest.h>

#include "app/widgets/spr_ui_scroll_page.h"
#include "meta/map/package_page.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/assets/value_io.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"

namespace {

class PackagePages : public test::EngineTest {
 protected:
  /// A recycled pager of `width` x `height` buttons of 1 x 0.8 units, 0.5 and 0.2 apart, the grid
  /// shifted by (0.1, -0.3).
  SprUIScrollPage* Build(int width, int height) {
    std::string text = R"(
name: Map
components:
  - {type: UiScrollArea, content: Content, horizontal: true, vertical: false, inertia: false, viewSize: [9, 6]}
  - {type: BoxCollider, size: [9, 6]}
  - {type: UiItem}
  - {type: SprUIScrollPage, pageCamera: Cam, designInEditor: false, useLevelPackage: true,
     pageTemplate: Content/Page, levelTemplate: Content/Level, levelSize: [1, 0.8],
     packageMargin: [0.5, 0.2], packageOffset: [0.1, -0.3], packageWidth: )" +
                       std::to_string(width) + ", packageHeight: " + std::to_string(height) + R"(}
children:
  - name: Cam
    components: [{type: Camera, orthographicSize: 8}]
  - name: Content
    children:
      - {name: Page, active: false}
      - {name: Level, active: false}
)";
    rt::ParseResult parsed = rt::ParseYaml(text, "map.yaml");
    EXPECT_TRUE(parsed.value) << parsed.error;
    root_ = rt::SceneLoader::BuildObject(*parsed.value);
    return root_ ? root_->Get<SprUIScrollPage>() : nullptr;
  }
  rt::Object* root_ = nullptr;
};

TEST_F(PackagePages, TheGridIsCentredOnThePageRowByRowFromTheTop) {
  SprUIScrollPage* pager = Build(3, 2);
  ASSERT_NE(pager, nullptr);
  EXPECT_NE(root_->Find("Content/Page")->Get<PackagePage>(), nullptr);
  ASSERT_EQ(pager->Pages().size(), 3u);
  for (rt::Object* page : pager->Pages()) {
    auto* package = page->Get<PackagePage>();
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Levels().size(), 6u);
    EXPECT_EQ((*package)[6], nullptr);
  }
  auto& grid = *pager->Pages()[0]->Get<PackagePage>();
  // 3 x 1 + 2 x 0.5 = 4 wide, 2 x 0.8 + 0.2 = 1.8 high.
  struct At {
    size_t index;
    glm::vec3 position;
  };
  for (const At& at : {At{0, {0.1f - 1.5f, -0.3f + 0.5f, -1}}, At{2, {0.1f + 1.5f, -0.3f + 0.5f, -1}},
                       At{4, {0.1f, -0.3f - 0.5f, -1}}}) {
    ASSERT_NE(grid[at.index], nullptr);
    EXPECT_NEAR(grid[at.index]->LocalPosition().x, at.position.x, 1e-5) << at.index;
    EXPECT_NEAR(grid[at.index]->LocalPosition().y, at.position.y, 1e-5) << at.index;
    EXPECT_FLOAT_EQ(grid[at.index]->LocalPosition().z, -1) << at.index;
    EXPECT_EQ(grid[at.index]->Parent(), pager->Pages()[0]);
  }
}

TEST_F(PackagePages, ASmallerGridKeepsItsSpareButtonsAndAFlatOnePlacesNone) {
  SprUIScrollPage* pager = Build(2, 2);
  ASSERT_NE(pager, nullptr);
  auto& grid = *pager->Pages()[1]->Get<PackagePage>();
  rt::Object* last = grid[3];
  last->SetLocalPosition({7, 7, 7});
  rt::Object* first = grid[0];
  first->SetLocalPosition({7, 7, 7});

  // Re-laid for a pager of one row: the first button moves, the spare ones stay.
  SprUIScrollPage* flat = Build(2, 0);
  ASSERT_NE(flat, nullptr);
  grid.Reset(*flat);
  EXPECT_EQ(grid.Levels().size(), 4u);
  EXPECT_EQ(grid.PackageHeight(), 0);
  EXPECT_EQ(first->LocalPosition(), glm::vec3(7, 7, 7));
  EXPECT_EQ(last->LocalPosition(), glm::vec3(7, 7, 7));

  SprUIScrollPage* row = Build(2, 1);
  grid.Reset(*row);
  EXPECT_EQ(grid.Levels().size(), 4u);
  EXPECT_NEAR(first->LocalPosition().x, 0.1f - 0.75f, 1e-5);
  EXPECT_EQ(last->LocalPosition(), glm::vec3(7, 7, 7));
}

}  // namespace

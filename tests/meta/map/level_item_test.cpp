// A level's node on the path map: what it shows for each state and kind of level, and which boss or
// chest marker the level's cells call for.
#include "meta/map/level_item.h"

#include <gtest/gtest.h>

#include "app/pool/kx_pool.h"
#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "runtime/assets/resources.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

// Each test sets up levels through Level() or by writing to them, passes one to UpdateItem on the
// single pooled node, then reads what the node shows. The node is reused between calls within a
// test, so a later check also proves that the earlier state was undone.
class LevelNode : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Prefs::OpenInMemory();
    Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    root_ = std::make_unique<Data::Root>();
    root_->gameData = std::make_unique<Data::GameData>();
    root_->gameData->key = "gameData";
    // The lists of themes, levels and episodes start without a value, so each is emplaced before
    // anything is pushed through it.
    root_->themes.emplace();
    auto theme = std::make_unique<Data::Theme>();
    theme->key = "themes.0";
    theme->levels.emplace();
    for (int i = 0; i < 300; ++i) {
      theme->levels->push_back(std::make_unique<Data::Level>());
      theme->levels->back()->key = "themes.0.levels." + std::to_string(i);
    }
    theme->episodes.emplace();
    theme->episodes->push_back(std::make_unique<Data::Episode>());
    // The count is text and matches the 300 levels built above, so change both together.
    theme->episodes->back()->count = "300";
    root_->themes->push_back(std::move(theme));
    root_->Initialize();
    // The local theme was moved into the root, so the pointer has to be fetched from there again.
    theme_ = root_->ThemeAt(0);
    node_ = KXPool::GetItem<LevelItem>(LevelItem::kTemplate);
    // A fatal failure here keeps the test body from running, so tests use the node without
    // checking it.
    ASSERT_NE(node_, nullptr);
  }
  void TearDown() override {
    root_.reset();
    rt::Prefs::OpenInMemory();
    EngineTest::TearDown();
  }
  // Takes a zero-based index, so Level(5) is the sixth level. Both record fields are written on
  // every call, which means leaving out the grade resets it to 0.
  Data::Level* Level(int index, bool cleared, int grade = 0) {
    Data::Level* l = theme_->LevelAt(index);
    l->record().Cleared = cleared;
    l->record().Grade = grade;
    return l;
  }
  static bool Shown(const rt::Ref<rt::Object>& o) { return o->ActiveSelf(); }
  // Gives the index of the active marker, or -1 when none is active. A second active marker fails
  // the test but does not stop it, and the last one found is returned.
  int ShownMarker() const {
    int shown = -1;
    for (size_t i = 0; i < node_->bosses.size(); ++i)
      if (Shown(node_->bosses[i])) {
        EXPECT_EQ(shown, -1) << "two markers";
        shown = static_cast<int>(i);
      }
    return shown;
  }

  // Owns the whole data tree; theme_ and the pointers from Level() point into it and die with it
  // in TearDown.
  std::unique_ptr<Data::Root> root_;
  Data::Theme* theme_ = nullptr;
  LevelItem* node_ = nullptr;
};

TEST_F(LevelNode, StarsBallAndNumberFollowTheLevelsRecord) {
  Level(0, true, 3);
  Data::Level* two = Level(1, true, 2);
  node_->UpdateItem(theme_, two);
  EXPECT_TRUE(Shown(node_->emptyStars));
  EXPECT_TRUE(Shown(node_->stars[0]));
  EXPECT_TRUE(Shown(node_->stars[1]));
  // A grade of 2 lights stars 0 and 1 only, over the row of empty stars that stays visible.
  EXPECT_FALSE(Shown(node_->stars[2]));
  EXPECT_EQ(node_->background->Sprite(), "obj_levelball_clear");
  EXPECT_EQ(node_->symbol->Sprite(), "img_levelsymbol_normal");
  EXPECT_EQ(node_->symbol->Obj().LocalPosition(), glm::vec3(-0.02f, 0.25f, -1));
  EXPECT_EQ(node_->levelNumber, two->ViewIndex());
  EXPECT_EQ(node_->number->Text(), std::to_string(two->ViewIndex()));
  EXPECT_TRUE(node_->boxCollider->Enabled());

  // The next one is open but not played; the one after is locked, tinted and takes no clicks.
  node_->UpdateItem(theme_, Level(2, false));
  EXPECT_FALSE(Shown(node_->emptyStars));
  EXPECT_EQ(node_->background->Sprite(), "obj_levelball_stay");
  // Level 3 is locked because level 2, just before it, was left uncleared; level 2 itself was open
  // because level 1 is cleared.
  node_->UpdateItem(theme_, Level(3, false));
  EXPECT_EQ(node_->background->Sprite(), "obj_levelball_lock");
  EXPECT_EQ(node_->symbol->Obj().LocalPosition(), glm::vec3(-0.02f, 0.155f, -1));
  EXPECT_NEAR(node_->symbol->GetColor().g, 162 / 255.0f, 1e-6f);
  EXPECT_FALSE(node_->boxCollider->Enabled());
  // A hard level shows its own ball whatever its state.
  theme_->LevelAt(3)->isHardLevel = true;
  // The level is still locked here, so the hard ball wins over the lock, and the symbol returns
  // from 0.155 to its usual height of 0.25.
  node_->UpdateItem(theme_, theme_->LevelAt(3));
  EXPECT_EQ(node_->background->Sprite(), "obj_levelball_hard");
  EXPECT_EQ(node_->symbol->Obj().LocalPosition(), glm::vec3(-0.02f, 0.25f, -1));
}

TEST_F(LevelNode, NumbersFromOneHundredAreSmaller) {
  for (int i = 0; i < 200; ++i) Level(i, true, 1);
  int seen99 = -1, seen100 = -1;
  // The levels are looked up by the number they display, so the test does not depend on how an
  // index maps to that number.
  for (int i = 0; i < 200 && (seen99 < 0 || seen100 < 0); ++i) {
    Data::Level* l = theme_->LevelAt(i);
    if (l->ViewIndex() == 99) seen99 = i;
    if (l->ViewIndex() == 100) seen100 = i;
  }
  ASSERT_GE(seen99, 0);
  node_->UpdateItem(theme_, theme_->LevelAt(seen99));
  const float small = node_->number->FontSize();
  node_->UpdateItem(theme_, theme_->LevelAt(seen100));
  // The first size belongs to 99 and is the larger: 12 / 9 is about 1.333. Only the ratio is
  // fixed, not the sizes themselves.
  EXPECT_NEAR(small / node_->number->FontSize(), 12.0f / 9.0f, 1e-4f);
}

TEST_F(LevelNode, TheSymbolTellsTheKindOfLevel) {
  struct Case {
    void (*set)(Data::Level&);
    const char* symbol;
  };
  const Case cases[] = {
      {[](Data::Level&) {}, "normal"},
      {[](Data::Level& l) { l.isCollectSinkerGame = true; }, "mug"},
      {[](Data::Level& l) { l.isClearHiddenPiece = true; }, "goldbar"},
      {[](Data::Level& l) { l.isClearUnderLayerGame = true; }, "choco"},
      {[](Data::Level& l) { l.isMovingMoleGame = true; }, "cocoa"},
      {[](Data::Level& l) { l.puzzleInfos.emplace(); }, "goldenticket"},
      {[](Data::Level& l) { l.isBossGame = true; }, "bigboss"},
  };
  // One level serves all the cases and no flag is taken back, so the order of the table is the
  // ranking. By the last row every flag is set and the boss symbol still wins.
  Data::Level* l = Level(10, false);
  for (const Case& c : cases) {  // each adds a kind that outranks the ones before
    c.set(*l);
    node_->UpdateItem(theme_, l);
    EXPECT_EQ(node_->symbol->Sprite(), std::string("img_levelsymbol_") + c.symbol);
  }
  EXPECT_FALSE(node_->number->Obj().ActiveSelf());
  EXPECT_TRUE(Shown(node_->boss));
  EXPECT_EQ(node_->boss->LocalPosition(), glm::vec3(-1.32f, 0.29f, 0));
  // Only the record changes; the level is still a boss level, yet its boss disappears once it is
  // cleared.
  l->record().Cleared = true;
  node_->UpdateItem(theme_, l);
  EXPECT_FALSE(Shown(node_->boss));
}

TEST_F(LevelNode, TheFirstTellingCellPicksTheMarker) {
  struct Case {
    std::vector<int> panels, pieces;
    int marker;
    bool chest;
  };
  // Cells are read in order. Panels 40, 41, 42, 44 and 45 give the marker 40 below their value,
  // panel 11 gives the chest and piece 31 gives marker 3. In the second row panel 41 and piece 31
  // share cell 1, and the panel wins.
  const Case cases[] = {
      {{0, 43, 0, 40, 41}, {}, 0, false},  // the fifth boss shows none, so the next one decides
      {{0, 41}, {31}, 1, false},
      {{42}, {}, 2, false},
      {{44}, {}, 4, false},
      {{45, 40}, {}, 5, false},
      {{0, 11, 40}, {}, -1, true},
      {{0, 0}, {0, 31}, 3, false},
      {{}, {}, -1, false},
  };
  Data::Level* l = Level(20, false);
  l->isBossGame = true;
  for (const Case& c : cases) {
    // An empty list in the table becomes a missing one, so the last row covers a boss level with
    // neither panels nor pieces. Both are assigned each time, so nothing carries over from the row
    // before.
    l->panels = c.panels.empty() ? std::nullopt : std::optional(c.panels);
    l->pieces = c.pieces.empty() ? std::nullopt : std::optional(c.pieces);
    node_->UpdateItem(theme_, l);
    EXPECT_EQ(ShownMarker(), c.marker);
    EXPECT_EQ(Shown(node_->chest), c.chest);
    if (c.chest) EXPECT_EQ(node_->chest->LocalPosition(), glm::vec3(-1.65f, 0.29f, 0));
  }
  // Global level 206 + 1 puts its chest on the right; level 6 uncleared is the tutorial's boss.
  Data::Level* far = Level(206, false);
  far->isBossGame = true;
  far->panels = std::vector<int>{11};
  node_->UpdateItem(theme_, far);
  EXPECT_EQ(node_->chest->LocalPosition(), glm::vec3(1.65f, 0.29f, 0));
  Data::Level* six = Level(5, false);
  six->isBossGame = true;
  six->panels = std::vector<int>{40};
  node_->UpdateItem(theme_, six);
  // Panel 40 alone would give marker 0, as in the table, but this level overrides it with marker
  // 6.
  EXPECT_EQ(ShownMarker(), 6);
}

TEST_F(LevelNode, MissingDataIsAsserted) {
  // Has to exist before the call, so that it is there when the errors are raised.
  test::ExpectErrors errors;
  node_->UpdateItem(nullptr, nullptr);
  // Both messages come from one call, so the missing theme does not end the checks before the
  // level is looked at.
  EXPECT_TRUE(errors.Saw("LevelItem.UpdateItem_:_theme_is_null"));
  EXPECT_TRUE(errors.Saw("LevelItem.UpdateItem_:_level_is_null"));
}

}  // namespace

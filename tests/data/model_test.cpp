/*
 * Tests how a root ties its themes, levels and episodes together, and the numbers it derives from
 * them. MakeSet builds a set from level counts and episode sizes and ends with Initialize, on
 * which numbering, neighbours and episode membership depend. The totals and the opened state are
 * then read from records, which the tests change in place. Theme records also go through the
 * fixture's store under the theme's key, so stored text has to be in place before the set is
 * built.
 */
#include "data/model.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "support/expect_errors.h"

namespace {

using ModelTest = test::DataTest;

/// A set of themes with the given level counts, each cut into episodes of the given sizes.
std::unique_ptr<Data::Root> MakeSet(const std::vector<std::pair<int, std::vector<std::string>>>& themes) {
  auto root = std::make_unique<Data::Root>();
  root->gameData = std::make_unique<Data::GameData>();
  root->gameData->key = "gameData";
  root->themes.emplace();
  for (size_t t = 0; t < themes.size(); ++t) {
    auto theme = std::make_unique<Data::Theme>();
    theme->key = "themes." + std::to_string(t);
    theme->levels.emplace();
    for (int i = 0; i < themes[t].first; ++i) {
      theme->levels->push_back(std::make_unique<Data::Level>());
      // The theme's key comes first, since each level's key extends it: the second level of the
      // first theme gets themes.0.levels.1.
      theme->levels->back()->key = *theme->key + ".levels." + std::to_string(i);
    }
    theme->episodes.emplace();
    for (const auto& c : themes[t].second) {
      theme->episodes->push_back(std::make_unique<Data::Episode>());
      theme->episodes->back()->count = c;
    }
    root->themes->push_back(std::move(theme));
  }
  // Has to come last, when keys, levels and episodes are all in place: it numbers them and also
  // saves the first theme's record under its key.
  root->Initialize();
  return root;
}

TEST_F(ModelTest, InitializeNumbersThemesAndLevelsAcrossTheSet) {
  auto root = MakeSet({{30, {"10", "10", "10"}}, {20, {"10", "10"}}});
  Data::Theme* second = root->ThemeAt(1);
  EXPECT_EQ(second->baseIndex, 30);
  // Counts the episodes before this theme, three here, as baseIndex counts the 30 levels before
  // it.
  EXPECT_EQ(second->baseBossIndex, 3);
  // Global numbers start at 1: 30 levels before the theme, position 0 in it, plus 1.
  EXPECT_EQ(second->LevelAt(0)->GlobalIndex(), 31);
  EXPECT_EQ(second->Index, 1);
  EXPECT_EQ(root->ThemeAt(0)->Next(), second);
  EXPECT_EQ(second->Next(), nullptr);
  EXPECT_EQ(second->LevelAt(19)->Next(), nullptr);  // never crosses into another theme
  EXPECT_EQ(root->ThemeAt(0)->LevelAt(29)->Next(), nullptr);
  EXPECT_EQ(root->TotalLevelCount(), 50);
  // Without a current theme this is 0, while the total above covers both themes.
  EXPECT_EQ(root->LevelCount(), 0);

  // Theme 0 holds the numbers 1 to 30 and theme 1 holds 31 to 50. A number below 1 falls back to
  // the first theme, but one past the end gives null, so callers must check the result.
  EXPECT_EQ(root->GetThemeFromIndex(30), root->ThemeAt(0));
  EXPECT_EQ(root->GetThemeFromIndex(31), second);
  EXPECT_EQ(root->GetThemeFromIndex(51), nullptr);
  EXPECT_EQ(root->GetThemeFromIndex(0), root->ThemeAt(0));
  EXPECT_EQ(root->GetThemeFromIndex(-4), root->ThemeAt(0));
  EXPECT_EQ(root->GetLevelFromIndex(31), second->LevelAt(0));

  // The second episode takes the levels at positions 10 to 19, after the ten of the first.
  // Episodes point at the theme's own levels and hold no copies.
  Data::Episode* e = root->ThemeAt(0)->episodes->at(1).get();
  ASSERT_EQ(e->levels.size(), 10u);
  EXPECT_EQ(e->levels.front(), root->ThemeAt(0)->LevelAt(10));
  EXPECT_EQ(root->GetEpisode(root->ThemeAt(0), root->ThemeAt(0)->LevelAt(15)), e);
  EXPECT_EQ(root->GetEpisode(nullptr, root->ThemeAt(0)->LevelAt(15)), nullptr);
  EXPECT_EQ(root->GetEpisode(second, root->ThemeAt(0)->LevelAt(15)), nullptr);
}

// The number shown is the global one less the episode ends reached so far, the level itself
// included. Position 8 shows 9; position 9 ends an episode and shows 10 - 1 = 9 again; position 10
// shows 11 - 1 = 10; position 19 shows 20 - 2 = 18.
TEST_F(ModelTest, ViewIndexRepeatsTheNumberAtEachEpisodeEnd) {
  auto root = MakeSet({{20, {"10", "10"}}, {5, {"5"}}});
  Data::Theme* t = root->ThemeAt(0);
  std::vector<int> shown;
  for (int i : {0, 8, 9, 10, 19}) shown.push_back(t->LevelAt(i)->ViewIndex());
  EXPECT_EQ(shown, (std::vector<int>{1, 9, 9, 10, 18}));
  // The two episodes of the first theme lower the second theme's numbers by two.
  EXPECT_EQ(root->ThemeAt(1)->LevelAt(0)->ViewIndex(), 19);
}

TEST_F(ModelTest, AnEpisodeOfCountZeroTakesNoLevels) {
  auto root = MakeSet({{6, {"3", "0", "3"}}});
  auto& eps = *root->ThemeAt(0)->episodes;
  EXPECT_TRUE(eps[1]->levels.empty());
  // The empty episode does not move the starting point, so the third one begins right after the
  // first, at position 3.
  EXPECT_EQ(eps[2]->levels.front(), root->ThemeAt(0)->LevelAt(3));
}

TEST_F(ModelTest, BadEpisodeCountsAndMissingListsAreLoggedAndHarmless) {
  // Mended: these had no orderly path.
  test::ExpectErrors expect;
  // Five levels for counts of 3, x and 9: the first episode takes three, the unreadable one none,
  // and the last gets the two that are left instead of nine.
  auto root = MakeSet({{5, {"3", "x", "9"}}});
  auto& eps = *root->ThemeAt(0)->episodes;
  EXPECT_TRUE(expect.Saw("\"x\", which is no number"));
  EXPECT_TRUE(expect.Saw("count more levels than its 5"));
  EXPECT_TRUE(eps[1]->levels.empty());
  EXPECT_EQ(eps[2]->levels.size(), 2u);                     // never past the theme's last level
  EXPECT_EQ(root->ThemeAt(0)->LevelAt(4)->ViewIndex(), 3);  // the bad episode counts as 0

  Data::Root bare;
  bare.themes.emplace();
  bare.themes->push_back(std::make_unique<Data::Theme>());
  bare.themes->back()->key = "t";
  bare.Initialize();
  EXPECT_TRUE(expect.Saw("theme t has no levels"));
  EXPECT_TRUE(expect.Saw("theme t has no episodes"));
  EXPECT_EQ(bare.TotalLevelCount(), 0);
}

// Shows which totals span the set and which stop at a theme. Stars add up over all the theme's
// levels, 3 + 2 + 1 = 6, but the cleared count is 2: the level at position 3 is marked cleared and
// yet not counted, because the one before it is not cleared.
TEST_F(ModelTest, TotalsComeFromTheRecords) {
  auto root = MakeSet({{4, {"4"}}, {2, {"2"}}});
  Data::Theme* t = root->ThemeAt(0);
  auto set = [](Data::Level* l, int grade, int score, bool cleared) {
    l->record().Grade = grade;
    l->record().Score = score;
    l->record().Cleared = cleared;
  };
  set(t->LevelAt(0), 3, 100, true);
  set(t->LevelAt(1), 2, 50, true);
  set(t->LevelAt(3), 1, 10, true);
  set(root->ThemeAt(1)->LevelAt(0), 1, 7, true);
  EXPECT_EQ(t->ClearedLevelCount(), 2);
  EXPECT_EQ(t->StarCount(), 6);
  EXPECT_EQ(root->TotalStarCount(), 7);
  EXPECT_EQ(root->TotalClearedLevelCount(), 3);
  EXPECT_EQ(root->Score(), 0);  // no current theme
  EXPECT_EQ(root->ClearedLevelCount(), 0);
  root->currentTheme = root->ThemeAt(1);
  // 100 + 50 + 10 from the first theme and 7 from the second. A current theme must be set, but it
  // does not limit the sum.
  EXPECT_EQ(root->Score(), 167);  // all themes, as the game has it
  EXPECT_EQ(root->StarCount(), 1);
  EXPECT_EQ(root->ClearedLevelCount(), 1);  // the current theme's alone
  EXPECT_EQ(root->LevelCount(), 2);

  // A level opens once the one before it is cleared: position 2 follows a cleared level, position
  // 3 follows position 2, which is not. The theme has to be open as well, as the last checks show.
  EXPECT_TRUE(t->LevelAt(2)->Opened());
  EXPECT_FALSE(t->LevelAt(3)->Opened());
  Data::Theme* closed = root->ThemeAt(1);
  EXPECT_FALSE(closed->record().IsOpened);
  EXPECT_FALSE(closed->LevelAt(0)->Opened());  // even though it is cleared
  EXPECT_FALSE(closed->LevelAt(1)->Opened());
}

TEST_F(ModelTest, TheFirstThemeIsOpenedAndSavedOnEveryInitialize) {
  Store().SetString("themes.0", R"({"IsOpened":false})");
  auto root = MakeSet({{1, {"1"}}});
  EXPECT_EQ(Store().GetString("themes.0"),
            R"({"IsOpened":true,"GainedRewardHalfStarCount":false,"GainedRewardFullStarCount":false})");
  // The theme is already open in memory by now, so the save must not depend on a change of state.
  Store().DeleteKey("themes.0");
  root->Initialize();
  EXPECT_TRUE(Store().HasKey("themes.0"));
}

TEST_F(ModelTest, CountsReadTheCodesAsTheyStand) {
  Data::Level l;
  EXPECT_EQ(l.backlayersCount(), 0);
  EXPECT_EQ(l.CakeCount(), 0);
  l.backlayers = std::vector<std::int32_t>{-1, 0, 2};
  // Each code adds itself plus one: -1 gives 0, 0 gives 1 and 2 gives 3, in all 4. An absent list
  // counts as 0.
  EXPECT_EQ(l.backlayersCount(), 4);
  l.panels = std::vector<std::int32_t>{18, 22, 7, 7, 26, 0};
  l.pieces = std::vector<std::int32_t>{14, 20, 20, 1};
  EXPECT_EQ(l.CakeCount(), 16);
  EXPECT_EQ(l.IncreaserCount(), 2);
  EXPECT_EQ(l.ColorMatchblockerCount(), 1);
  EXPECT_EQ(l.MoveBombCount(), 1);
  EXPECT_EQ(l.RandomChangerCount(), 2);
  l.backlayers = std::vector<std::int32_t>{INT32_MAX, 5};
  EXPECT_EQ(l.backlayersCount(), INT32_MAX);  // saturates instead of overflowing
}

}  // namespace

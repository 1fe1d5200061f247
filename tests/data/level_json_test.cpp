/*
 * Tests the JSON text form of levels and of whole sets, in both directions. Levels are written,
 * read back and compared; faulty texts must yield a list of problems, each with the place where it
 * was found. The reading functions return a variant whose alternative 0 is the result and
 * alternative 1 the problems, so the tests look at the index before they take either. Compacting
 * is tested for two effects at once, the shorter text and the changes it makes to the level passed
 * in.
 */
#include "data/level_json.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data_fixture.h"

namespace {

using LevelTextTest = test::DataTest;

// Turns each problem into a test failure and then returns null, so a test that expects sound text
// can use the result directly; with faulty text the pointer must not be dereferenced.
std::unique_ptr<Data::Level> Read(const std::string& text) {
  auto r = Data::ReadLevelText(text);
  if (r.index() != 0) {
    for (const auto& p : std::get<1>(r)) ADD_FAILURE() << p.Text();
    return nullptr;
  }
  return std::move(std::get<0>(r));
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(LevelTextTest, OneMemberALineAndOnlyAbsentOnesLeftOut) {
  Data::LevelParams l;
  l.panels = std::vector<std::int32_t>{1, 2};
  // An empty list is not an absent one: it is written as [], whereas colors, which is never set,
  // gets no line at all.
  l.startPieces = std::vector<bool>{};
  l.allowedMoves = 25;
  // 0.1f is not exactly 0.1, yet the text must show 0.1 rather than the longer digits of its
  // double value, and still read back to the same float.
  l.givenTime = 0.1f;
  l.panelInfos = std::vector<std::string>{"", "{\"a\":1}"};
  l.author = "me";
  std::string text = Data::WriteLevelText(l);
  // The 22 characters run from the opening brace to the quote that starts the second member, which
  // pins the tab, the list without spaces and the line break.
  EXPECT_EQ(text.substr(0, 22), "{\n\t\"panels\": [1,2],\n\t\"");
  EXPECT_TRUE(Has(text, "\n\t\"startPieces\": [],\n"));
  EXPECT_TRUE(Has(text, "\n\t\"allowedMoves\": 25,\n"));
  EXPECT_TRUE(Has(text, "\n\t\"isMaxMovesGame\": false,\n"));
  EXPECT_TRUE(Has(text, "\n\t\"givenTime\": 0.1,\n"));
  EXPECT_TRUE(Has(text, "\n\t\"panelInfos\": [\"\",\"{\\\"a\\\":1}\"],\n"));
  EXPECT_FALSE(Has(text, "\"colors\""));
  // The last member ends without a comma; one there would make the text invalid JSON.
  EXPECT_TRUE(text.ends_with(",\n\t\"author\": \"me\"\n}\n"));
  EXPECT_TRUE(Read(text)->Params() == l);
}

// A place is built from member names and zero-based indexes, as in blockerInfos[0].enable, and is
// empty when the fault concerns the text as a whole. 4294967296 is 2^32, a whole number that does
// not fit in 32 bits, so it gets another message than 1.5. A number too large for a float is
// likewise refused, not turned into infinity.
TEST_F(LevelTextTest, ProblemsNameTheMemberAndEntry) {
  struct Case {
    const char* text;
    const char* where;
    const char* what;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"panels": [1, "x"]})", "panels[1]", "whole number"},
           {R"({"allowedMoves": 1.5})", "allowedMoves", "whole number"},
           {R"({"allowedMoves": 4294967296})", "allowedMoves", "32-bit"},
           {R"({"blockerInfos": [{"enable": 1}]})", "blockerInfos[0].enable", "true or false"},
           {R"({"blockerInfos": [{"often": 1}]})", "blockerInfos[0].often", "no such setting"},
           {R"({"startPieces": "yes"})", "startPieces", "a list"},
           {R"({"givenTime": 1e300})", "givenTime", "float range"},
           {R"({"panelz": []})", "panelz", "no such level field"},
           {R"([1])", "", "a level object"},
           {R"({"key": )", "", "not valid JSON"},
           {R"({"panels": [1e999]})", "", "not valid JSON"},
       }) {
    SCOPED_TRACE(c.text);
    auto r = Data::ReadLevelText(c.text);
    ASSERT_EQ(r.index(), 1u);
    const auto& p = std::get<1>(r).front();
    EXPECT_EQ(p.where, c.where);
    EXPECT_TRUE(Has(p.what, c.what)) << p.what;
  }
  // Every problem is reported, not just the first.
  auto many = Data::ReadLevelText(R"({"colors": [true, 2, "3"], "pieces": 4})");
  // Two come from colors, entries 0 and 2, and one from pieces, which is no list at all; the sound
  // 2 between them adds none.
  EXPECT_EQ(std::get<1>(many).size(), 3u);
  // Null reads as absent; a null entry of a text list keeps its place.
  auto l = Read(R"({"panels": null, "pawsInfos": [null, "p"]})");
  EXPECT_FALSE(l->panels);
  EXPECT_EQ(l->pawsInfos, (std::vector<std::string>{"", "p"}));
}

// CompactLevelText works on the level it is given as well as returning the text, so the checks on
// l after the call look at changed values. A caller that still needs the full settings has to keep
// a copy.
TEST_F(LevelTextTest, CompactTextResetsSwitchedOffFeaturesAndDropsTheirLines) {
  Data::LevelParams l;
  l.allowedMoves = 20;
  l.isClearNormalBlockGame = true;
  l.numToGet = std::vector<std::int32_t>{5, 0, 0, 0, 0, 0};
  l.sinkers = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0};
  l.pieces = std::vector<std::int32_t>(81, 0);
  (*l.pieces)[40] = 20;  // a mystery piece keeps its conversion weights
  l.randomchangerConvertProbability = std::vector<std::int32_t>{1, 2};
  l.defaultFallBackTime = 5;
  l.defaultSpawnColumn = std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8};
  l.treasureSpawnColumn = std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7};
  l.blockerInfos = std::vector<Data::ImpressionInfo>(4);
  l.blockerSpawnColumn = std::vector<std::int32_t>{1};
  l.moveBombEnable = false;
  l.chameleonEnable = true;
  l.chameleonMinNumber = 1;
  // The first text holds a real line break and tab, the second a backslash followed by the letter
  // n. Compacting removes the former but must leave the latter, which is part of the content, as
  // well as the space after the colon.
  l.panelInfos = std::vector<std::string>{"{\n\t\"x\": 1}", "a\\n"};

  std::string text = Data::CompactLevelText(l);
  EXPECT_FALSE(l.sinkers);
  EXPECT_TRUE(l.randomchangerConvertProbability);
  // The time of 5 is reset in the level too, not just left out of the text, so level and text stay
  // in step.
  EXPECT_EQ(l.defaultFallBackTime, 0);
  EXPECT_FALSE(l.defaultSpawnColumn);
  EXPECT_FALSE(l.blockerInfos);
  EXPECT_FALSE(l.blockerSpawnColumn);
  EXPECT_EQ(l.bossAttackCount, 1);
  EXPECT_TRUE(Has(text, "\t\"numToGet\": [5,0,0,0,0,0],\n"));
  EXPECT_TRUE(Has(text, "\t\"allowedMoves\": 20,\n"));
  EXPECT_TRUE(Has(text, "\t\"isClearNormalBlockGame\": true,\n"));
  EXPECT_TRUE(Has(text, "\t\"chameleonMinNumber\": 1,\n"));  // switched on: its lines stay
  EXPECT_TRUE(Has(text, "\t\"chameleonEnable\": true,\n"));
  // Each name is searched with its quotes, so that a longer member name containing it would not
  // count as a match.
  for (const char* gone :
       {"\"isClearBlockerGame\"", "\"moveBombEnable\"", "\"moveBombMinNumber\"", "\"defaultFallBackTime\"",
        "\"isBossGame\"", "\"bossAttackCount\"", "\"isHardLevel\"", "\"sinkerMaxOnScreen\"",
        "\"isMaxMovesGame\"", "\"blockSpreaderGeneratePiece\"", "\"doubleLifeMinNumber\""})
    EXPECT_FALSE(Has(text, gone)) << gone;
  // Both texts are escaped once more as JSON strings: the inner quotes gain a backslash, and the
  // single backslash of the second text becomes two.
  EXPECT_TRUE(Has(text, "\"panelInfos\": [\"{\\\"x\\\": 1}\",\"a\\\\n\"]"));
  EXPECT_TRUE(Read(text) != nullptr);

  // Without the mystery piece and outside a boss level the weights go too; a boss level with the
  // boss panel keeps its time-bomb countdown.
  Data::LevelParams boss;
  // The same weights are given to both levels below, with no pieces in either, so it is the boss
  // setting that decides whether they stay.
  boss.randomchangerConvertProbability = std::vector<std::int32_t>{1};
  boss.isBossGame = true;
  boss.panels = std::vector<std::int32_t>{42};
  boss.defaultFallBackTime = 9;
  boss.defaultSpawnColumn = std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7};
  std::string bossText = Data::CompactLevelText(boss);
  EXPECT_TRUE(boss.randomchangerConvertProbability);
  EXPECT_TRUE(Has(bossText, "\t\"defaultFallBackTime\": 9,\n"));
  EXPECT_TRUE(boss.defaultSpawnColumn);
  Data::LevelParams plain;
  plain.randomchangerConvertProbability = std::vector<std::int32_t>{1};
  // Called for its effect on the level; the returned text is not needed.
  Data::CompactLevelText(plain);
  EXPECT_FALSE(plain.randomchangerConvertProbability);
}

// Writes a small set as text and reads it back. Keys follow from the position in the lists,
// counted from 0 at each level of nesting, so moving a level within its theme and assigning again
// would give it another key.
TEST_F(LevelTextTest, TheSetTextReadsBackWithPositionalKeys) {
  Data::Root root;
  root.gameData = std::make_unique<Data::GameData>();
  // The lists are optional and start absent, so each must be created before anything can be pushed
  // into it.
  root.themes.emplace();
  root.themes->push_back(std::make_unique<Data::Theme>());
  auto& t = *root.themes->back();
  t.name = "Brook";
  t.levels.emplace();
  t.levels->push_back(std::make_unique<Data::Level>());
  t.levels->back()->allowedMoves = 8;
  t.episodes.emplace();
  t.episodes->push_back(std::make_unique<Data::Episode>());
  t.episodes->back()->count = "1";
  Data::AssignPositionalKeys(root);
  EXPECT_EQ(t.levels->back()->key, "themes.0.levels.0");
  EXPECT_EQ(t.episodes->back()->key, "themes.0.episodes.0");
  auto back = Data::ReadRootText(Data::WriteRootText(root));
  ASSERT_EQ(back.index(), 0u);
  auto& r = *std::get<0>(back);
  EXPECT_EQ(r.gameData->key, "gameData");
  EXPECT_EQ(r.ThemeAt(0)->key, "themes.0");
  EXPECT_EQ(r.ThemeAt(0)->LevelAt(0)->allowedMoves, 8);
  EXPECT_EQ(r.ThemeAt(0)->episodes->at(0)->count, "1");

  // Three faults at different depths: an unknown member of the theme, a text in the level list
  // that is refused, and a wrong type inside the second level. Reading must go on after each one
  // for all three to be reported.
  auto bad =
      Data::ReadRootText(R"({"themes": [{"levels": ["split/404", {"allowedMoves": "x"}], "colour": 1}]})");
  ASSERT_EQ(bad.index(), 1u);
  std::vector<std::string> where;
  for (const auto& p : std::get<1>(bad)) where.push_back(p.where);
  std::sort(where.begin(), where.end());  // members are visited in name order
  EXPECT_EQ(where, (std::vector<std::string>{"themes[0].colour", "themes[0].levels[0]",
                                             "themes[0].levels[1].allowedMoves"}));
}

}  // namespace

/*
 * Checks how the records of levels, themes, episodes and the game are kept as JSON text in the
 * store, one entry under each holder's key. A holder gets its key first; the first call of
 * record() then loads the stored text or makes a record with defaults, and SaveContext writes the
 * whole record back. The tests compare the stored text exactly, since member names, order and
 * defaults are the save format, and they feed in broken, partial and mistyped texts. The last test
 * goes through the pool that lists the living holders and loads or saves them together.
 */
#include <gtest/gtest.h>

#include "data/model.h"
#include "data_fixture.h"
#include "support/expect_errors.h"

namespace {

using RecordTest = test::DataTest;

// The key must be set before the first record() call, because that call looks in the store under
// it. The same level comes back, so the result may be ignored.
Data::Level& Keyed(Data::Level& level, const char* key) {
  level.key = key;
  return level;
}

TEST_F(RecordTest, StoredTextsMatchTheFormatByteForByte) {
  Data::Level level;
  Keyed(level, "themes.0.levels.1");
  level.record().Grade = 3;
  level.record().Score = 41250;
  level.record().Cleared = true;
  level.record().NearlyWonCount = 1;
  level.SaveContext();
  EXPECT_EQ(Store().GetString("themes.0.levels.1"),
            R"({"Grade":3,"Score":41250,"Cleared":true,"StraightFailCount":0,"NearlyWonCount":1})");

  Data::Theme theme;
  theme.key = "themes.0";
  theme.record().IsOpened = true;
  theme.SaveContext();
  EXPECT_EQ(Store().GetString("themes.0"),
            R"({"IsOpened":true,"GainedRewardHalfStarCount":false,"GainedRewardFullStarCount":false})");

  Data::Episode episode;
  episode.key = "themes.0.episodes.0";
  // The result is dropped on purpose: the call itself makes the record, with its defaults, that
  // the save then writes.
  episode.record();
  episode.SaveContext();
  EXPECT_EQ(Store().GetString("themes.0.episodes.0"), R"({"IsOpened":false})");
}

TEST_F(RecordTest, AFreshGameRecordHasItsDefaultsAndLeavesOutAbsentLists) {
  Data::GameData game;
  game.key = "gameData";
  game.record();
  game.SaveContext();
  // Two defaults are not zero, UpdatedVersionComplete at 100 and LevelBoxNext at 30. The optional
  // lists hold nothing yet and leave no member in the text, not even a null.
  EXPECT_EQ(
      Store().GetString("gameData"),
      R"({"Rated":false,"BestCombo":0,"TotalClearedLevelCount":0,"ADFreeDailyExposeCount":0,)"
      R"("ADFreeTotalExposeCount":0,"StraightWinCount":0,"ExtraMoveUnlocked":false,"RainbowUnlocked":false,)"
      R"("BombLollipopUnlocked":false,"HammerUnlocked":false,"HoneyBrushUnlocked":false,)"
      R"("ChangeLollipopUnlocked":false,"RainbowLollipopCount":0,"BombLollipopCount":0,"BestScore":0,)"
      R"("Quest_DailyStartLevel":0,"Quest_DailyClearLevel":0,"Quest_RedPieceCount":0,)"
      R"("Quest_BluePieceCount":0,"Quest_YellowPieceCount":0,"Quest_UseLineBreakerCount":0,)"
      R"("Quest_UseBombBreakerCount":0,"Quest_UseRainbowBreakerCount":0,"Quest_UseXBreakerCount":0,)"
      R"("Quest_UseDarterCount":0,"Quest_UseBoostergaugeCount":0,"Quest_ConsecutiveClearCount":0,)"
      R"("Quest_UseBoostergaugeCount_Singular":0,"UpdatedVersionComplete":100,"isPlaying":false,)"
      R"("isFirstLevelChestOpen":false,"LevelBoxNext":30,"CurrentLevelChestBadgeCount":0,"CurrentClearLevel":0})");

  // A list that is set appears at its fixed place between two plain members, not at the end, so
  // the order of the text does not depend on when a member was filled.
  game.record().Quest_todayQuestIdxes = std::vector<std::int32_t>{3, 0, 10};
  game.SaveContext();
  EXPECT_NE(
      Store()
          .GetString("gameData")
          .find(
              R"("Quest_UseBoostergaugeCount_Singular":0,"Quest_todayQuestIdxes":[3,0,10],"UpdatedVersionComplete")"),
      std::string::npos);
}

TEST_F(RecordTest, ReadingKeepsDefaultsForWhatTheTextLeavesOut) {
  Store().SetString("lv", R"({"Grade":2})");
  Store().SetString(
      "game", R"({"Liked":true,"BestScore":900,"Quest_nextRefreshTime":[2026,12,29],"LevelBoxNext":60})");
  Data::Level level;
  Keyed(level, "lv");
  EXPECT_EQ(level.record().Grade, 2);
  EXPECT_EQ(level.record().Score, 0);
  EXPECT_FALSE(level.record().Cleared);

  Data::GameData game;
  game.key = "game";
  // The stored text says "Liked":true and the answer is still false, so a member of that name does
  // not feed Liked().
  EXPECT_FALSE(game.record().Liked());
  EXPECT_EQ(game.record().BestScore, 900);
  EXPECT_EQ(game.record().LevelBoxNext, 60);
  // The text leaves this member out, so the default of 100 stays and is not cleared to 0.
  EXPECT_EQ(game.record().UpdatedVersionComplete, 100);
  EXPECT_EQ(game.record().Quest_nextRefreshTime, (std::vector<std::int32_t>{2026, 12, 29}));
  // An absent list reads as nullopt, which keeps it apart from a list that is there but empty.
  EXPECT_EQ(game.record().Quest_todayQuestIdxes, std::nullopt);
}

TEST_F(RecordTest, NothingStoredGivesAFreshRecordAndWritesNothing) {
  Data::Level level;
  Keyed(level, "themes.0.levels.0");
  EXPECT_FALSE(level.LoadContext());
  EXPECT_EQ(level.record().Grade, 0);
  // Making the fresh record must not store it; an entry appears with the first save.
  EXPECT_FALSE(Store().HasKey("themes.0.levels.0"));
}

// The first text breaks off in the middle, while the other three are valid JSON but no objects.
// They are treated alike: one warning, then a fresh record that can be changed and saved.
TEST_F(RecordTest, UnreadableOrNullTextCountsAsNothingStored) {
  // Mended: such text used to fail every access, or leave no record at all.
  for (const char* stored : {"{\"Grade\":", "null", "[1,2]", "\"text\""}) {
    SCOPED_TRACE(stored);
    Store().SetString("lv", stored);
    // Made anew for each text, so the count of one warning below holds for that text alone.
    test::ExpectErrors expect;
    Data::Level level;
    Keyed(level, "lv");
    EXPECT_EQ(level.record().Grade, 0);
    EXPECT_TRUE(level.HasRecord());
    ASSERT_EQ(expect.Warnings().size(), 1u);
    EXPECT_NE(expect.Warnings()[0].find("\"lv\" is unreadable"), std::string::npos);
    EXPECT_TRUE(expect.Errors().empty());
    level.record().Grade = 1;
    level.SaveContext();
    // The ten characters compared are the brace, the quoted name, the colon and the 1, enough to
    // show that the unreadable text was replaced.
    EXPECT_EQ(Store().GetString("lv").substr(0, 10), R"({"Grade":1)");
  }
}

TEST_F(RecordTest, MembersOfTheWrongTypeOrRangeAreSkipped) {
  // A quoted number, a number of 2 to the power of 32 and a 1 in place of true are each passed
  // over. The good member after them is still read, so one bad member does not cost the rest.
  Store().SetString("lv", R"({"Grade":"3","Score":4294967296,"Cleared":1,"StraightFailCount":7})");
  Data::Level level;
  Keyed(level, "lv");
  EXPECT_EQ(level.record().Grade, 0);
  EXPECT_EQ(level.record().Score, 0);
  EXPECT_FALSE(level.record().Cleared);
  EXPECT_EQ(level.record().StraightFailCount, 7);
}

TEST_F(RecordTest, AKeylessHolderWarnsOnceAndIsNeverSaved) {
  test::ExpectErrors expect;
  Data::Level a, b;
  a.key = "";
  a.record().Grade = 3;
  // The record exists since the line before, so this access has nothing to load and does not warn
  // again.
  a.record().Grade = 2;
  EXPECT_EQ(expect.Warnings().size(), 1u);
  EXPECT_NE(expect.Warnings()[0].find("ContextHolder key is null for Type : Data.Level.Record"),
            std::string::npos);
  // Mended: the save used to go under the absent key, so all keyless holders shared one entry.
  a.SaveContext();
  b.record();
  b.SaveContext();
  // One error for each refused save, and the empty key gets no entry in the store.
  EXPECT_EQ(expect.Errors().size(), 2u);
  EXPECT_FALSE(Store().HasKey(""));
}

TEST_F(RecordTest, SavingSettersSaveEvenAnUnchangedValue) {
  Data::Level level;
  Keyed(level, "lv");
  // 0 is already the default, yet the whole record is written. The setters save by themselves,
  // with no SaveContext call after them.
  level.SetStraightFailCount(0);
  EXPECT_EQ(Store().GetString("lv"),
            R"({"Grade":0,"Score":0,"Cleared":false,"StraightFailCount":0,"NearlyWonCount":0})");
  level.SetNearlyWonCount(2);
  EXPECT_EQ(level.NearlyWonCount(), 2);

  Data::Root root;
  {
    test::ExpectErrors expect;
    // A root without game data has no record to change: the setter reports an error and returns,
    // and the same call works once gameData is there.
    root.SetStraightWinCount(4);
    EXPECT_TRUE(expect.Saw("no game record"));
  }
  root.gameData = std::make_unique<Data::GameData>();
  root.gameData->key = "gameData";
  root.SetStraightWinCount(4);
  EXPECT_EQ(root.StraightWinCount(), 4);
  EXPECT_NE(Store().GetString("gameData").find(R"("StraightWinCount":4)"), std::string::npos);
}

TEST_F(RecordTest, ThePoolListsLiveHoldersInOrder) {
  Data::ContextPool::Reset();
  auto a = std::make_unique<Data::Level>();
  Data::Episode b;
  Data::Theme c;
  // A holder leaves the pool when it is destroyed, and the two that remain keep the order in which
  // they were made.
  a.reset();
  ASSERT_EQ(Data::ContextPool::list().size(), 2u);
  EXPECT_EQ(Data::ContextPool::list()[0], &b);
  EXPECT_EQ(Data::ContextPool::list()[1], &c);
  b.key = "e";
  Store().SetString("e", R"({"IsOpened":true})");
  Data::ContextPoolAdapter::LoadAllContext();  // c has no key: warned, fresh record
  EXPECT_TRUE(b.record().IsOpened);

  // Saving them all writes each keyed holder's record as it now stands.
  c.key = "t";
  b.record().IsOpened = false;
  Data::ContextPoolAdapter::SaveAllContext();
  EXPECT_NE(Store().GetString("e").find(R"("IsOpened":false)"), std::string::npos);
  // The theme got its fresh record while it had no key; now that it has one, the same record can
  // be saved.
  EXPECT_FALSE(Store().GetString("t").empty());
}

}  // namespace

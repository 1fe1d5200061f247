/*
 * Checks which lesson the condition table offers for a stage and step, first with the default
 * table C, then with the alternative tables built by Make or put in use by Use. Done() on a row
 * writes a seen mark to the store under the row's id, and FirstAvailable lets that mark hold a
 * lesson back only when the row is a once row. Both the table in use and the store outlive a
 * single test, so each test starts from a reset table and an empty in-memory store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/store/prefs.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_condition.h"

namespace {

class TutorialConditionsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::Prefs::OpenInMemory();
    TutorialConditions::Reset();
  }
  // Some tests swap the table in use or mark lessons as seen, so both are undone here before the
  // engine goes down.
  void TearDown() override {
    TutorialConditions::Reset();
    rt::Prefs::Close();
    EngineTest::TearDown();
  }
};

TEST_F(TutorialConditionsTest, TableCAnswersLevelStartsOnlyAndInItsOwnOrderOfIds) {
  struct Case {
    int stage, step;
    std::optional<std::string> id;
  };
  // The stage number can't be read off the id: stage 17 gives tutorial_11_C while stage 32 gives
  // tutorial_11. The rows with no id cover stages without a lesson, a step other than 0 on stages
  // that have one (10 and 1), and stage 188, just past a stage that has one.
  const Case cases[] = {
      {1, 0, "tutorial_1_1"},   {2, 0, "tutorial_1_2"}, {10, 0, "tutorial_4_C"},
      {17, 0, "tutorial_11_C"}, {32, 0, "tutorial_11"}, {28, 0, "TutorialSwapLollipop"},
      {187, 0, "tutorial_181"}, {20, 0, std::nullopt},  {6, 0, std::nullopt},
      {10, 2, std::nullopt},    {1, 1, std::nullopt},   {188, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TutorialConditions::FirstAvailable(c.stage, c.step), c.id) << c.stage << "/" << c.step;
  EXPECT_EQ(TutorialConditions::Table().size(), 30u);
}

TEST_F(TutorialConditionsTest, OnlyTheOnceRowsReadTheirSeenKey) {
  // The first two ids belong to rows that may repeat and the other three to once rows. After all
  // five are marked as seen, stages 1 and 11 still answer while 10, 26 and 28 fall silent.
  for (const char* id :
       {"tutorial_1_1", "tutorial_5", "tutorial_4_C", "tutorial_20_C", "TutorialSwapLollipop"})
    TutorialConditions::Find(id)->Done();
  EXPECT_EQ(rt::Prefs::Get().GetInt("tutorial_1_1"), 1);
  EXPECT_EQ(TutorialConditions::FirstAvailable(1, 0), "tutorial_1_1");
  EXPECT_EQ(TutorialConditions::FirstAvailable(11, 0), "tutorial_5");
  EXPECT_EQ(TutorialConditions::FirstAvailable(10, 0), std::nullopt);
  EXPECT_EQ(TutorialConditions::FirstAvailable(26, 0), std::nullopt);
  EXPECT_EQ(TutorialConditions::FirstAvailable(28, 0), std::nullopt);
}

TEST_F(TutorialConditionsTest, TheAlternativeTablesKeepTheirDifferences) {
  const auto a = TutorialConditions::Make(TutorialConditions::TABLE::A);
  const auto b = TutorialConditions::Make(TutorialConditions::TABLE::B);
  const auto d = TutorialConditions::Make(TutorialConditions::TABLE::D);
  ASSERT_EQ(a.size(), 30u);
  ASSERT_EQ(d.size(), 27u);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].id, b[i].id);
  EXPECT_EQ(a[7].id, "tutorial_4_0_A");
  // The same stage is asked at two steps, because table A ties this lesson to step 2 where table C
  // starts its own at step 0.
  EXPECT_TRUE(a[7].Check(10, 2));
  EXPECT_FALSE(a[7].Check(10, 0));
  EXPECT_EQ(d[7].id, "tutorial_4_0");
  EXPECT_TRUE(a[14].isOnce);
  EXPECT_FALSE(d[14].isOnce);
  EXPECT_EQ(d[14].id, "tutorial_18");
}

TEST_F(TutorialConditionsTest, AnAlternativeTableInUseStartsItsOwnLessons) {
  TutorialConditions::Use(TutorialConditions::MakeConditionsA());
  EXPECT_EQ(TutorialConditions::FirstAvailable(10, 2), "tutorial_4_0_A");
  EXPECT_EQ(TutorialConditions::FirstAvailable(10, 0), std::nullopt);
  EXPECT_EQ(TutorialConditions::FirstAvailable(20, 0), "tutorial_14");
  TutorialConditions::Find("tutorial_14")->Done();
  EXPECT_EQ(TutorialConditions::FirstAvailable(20, 0), std::nullopt) << "once only in table A";
  // Table D repeats the honey brush lesson and names a lesson that has no script.
  TutorialConditions::Use(TutorialConditions::MakeConditionsD());
  // The mark changes nothing here, since this row is not a once row in table D, so stage 24 goes
  // on offering it.
  TutorialConditions::Find("tutorial_18")->Done();
  EXPECT_EQ(TutorialConditions::FirstAvailable(24, 0), "tutorial_18");
  EXPECT_EQ(TutorialConditions::FirstAvailable(10, 2), "tutorial_4_0");
  TutorialConditions::Reset();
  EXPECT_EQ(TutorialConditions::FirstAvailable(10, 0), "tutorial_4_C") << "a reset puts table C back";
}

}  // namespace

/*
 * Checks how lesson scripts are read, from one placement expression up to whole scripts.
 * TutorialPlacement::Parse splits a text into a number and a multiple of the dialog bound d;
 * TutorialScripts::Find looks up the shipped scripts, whose cells, hands and trigger rows are
 * compared with each other; TutorialScripts::Parse is fed values built in memory, some of them
 * faulty. A faulty script is left out and reported while the others are kept, so those tests check
 * both the resulting map and the errors caught by ExpectErrors.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "runtime/assets/resources.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"
#include "tutorial/tutorial_condition.h"
#include "tutorial/tutorial_script.h"

namespace {

using Pt = KXCommon::Point;

TEST(TutorialPlacement, ReadsNumbersAndSumsWithTheDialogBound) {
  struct Case {
    const char* text;
    std::optional<std::pair<float, float>> at;  // value, times d
  };
  // The pair is the plain number and the factor of d, so "0.8 - d" is 0.8 and -1, and a missing
  // part counts as 0. The refused texts are an empty one, two terms without a sign between them,
  // an unknown letter and a sign with nothing after it.
  const Case cases[] = {{"0.8 - d", {{0.8f, -1}}}, {"d + 2", {{2, 1}}},         {"-d", {{0, -1}}},
                        {"d", {{0, 1}}},           {"-1.5 - d", {{-1.5f, -1}}}, {"3", {{3, 0}}},
                        {"", std::nullopt},        {"2 d", std::nullopt},       {"x", std::nullopt},
                        {"1 -", std::nullopt}};
  for (const Case& c : cases) {
    auto p = TutorialPlacement::Parse(c.text);
    ASSERT_EQ(p.has_value(), c.at.has_value()) << c.text;
    if (!p) continue;
    EXPECT_FLOAT_EQ(p->value, c.at->first) << c.text;
    EXPECT_FLOAT_EQ(p->perBound, c.at->second) << c.text;
  }
  // At puts the bound in for d: 0.8 - 6 = -5.2.
  EXPECT_FLOAT_EQ(TutorialPlacement::Parse("0.8 - d")->At(6.0f), -5.2f);
}

// Reads the real script file through Find and resets the scripts afterwards, as they are static
// and would carry over into the next test.
class ShippedScripts : public test::EngineTest {
 protected:
  void TearDown() override {
    TutorialScripts::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(ShippedScripts, TheFirstTwoLessonsAreMoveLessonsOfTheirCells) {
  const TutorialScript* one = TutorialScripts::Find("tutorial_1_1");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->kind, TutorialScript::KIND::MOVE);
  ASSERT_EQ(one->phases.size(), 1u);
  const TutorialPhaseRow& p = one->phases[0];
  EXPECT_EQ(p.cells, (std::vector<Pt>{{2, 4}, {2, 5}, {3, 5}, {4, 5}}));
  // These are indexes into cells, not coordinates: 0 and 1 stand for (2,4) and (2,5), so a hand
  // moving up from the first lands on the second.
  EXPECT_EQ(p.movable, (std::vector<int>{0, 1}));
  EXPECT_EQ(p.hand, HAND_DIR::UP);
  EXPECT_EQ(p.textKey, "tutorial_01");
  EXPECT_EQ(p.fontSize, 7.0f);
  EXPECT_FALSE(p.bar.skip || p.bar.next || p.bar.done);
  // With a bound of 1, the number and its multiple of d are checked together as one sum.
  EXPECT_FLOAT_EQ(p.bar.y.At(1.0f), -0.2f);
  EXPECT_FLOAT_EQ(p.bar.offsetX, 4.7f);
  EXPECT_FLOAT_EQ(p.textY.At(1.0f), -2.5f);

  const TutorialScript* two = TutorialScripts::Find("tutorial_1_2");
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->phases.size(), 3u);
  EXPECT_EQ(two->phases[0].hand, HAND_DIR::RIGHT);
  EXPECT_EQ(two->phases[2].textKey, "tutorial_04");
  EXPECT_FALSE(two->phases[1].fontSize) << "the first phase's size carries on";
  EXPECT_EQ(two->phases[0].pivot, 0);
  EXPECT_EQ(two->phases[0].cells.size(), 5u);
  EXPECT_EQ(two->phases[0].textKey, "tutorial_02");
  // Every taught swap is between the two movable cells, which are neighbours, and the hand goes
  // from the pivot onto the other one.
  for (const TutorialScript* s : {one, two})
    for (const TutorialPhaseRow& row : s->phases) {
      // movable is optional, so this must hold before it is dereferenced below, and two entries
      // are what makes "the other one" well defined.
      ASSERT_TRUE(row.movable && row.movable->size() == 2u);
      const Pt from = row.cells[static_cast<std::size_t>(row.pivot)];
      // Takes whichever movable index is not the pivot: with movable {0, 1} and pivot 0 it is 1.
      const int other = (*row.movable)[0] == row.pivot ? (*row.movable)[1] : (*row.movable)[0];
      const Pt to = row.cells[static_cast<std::size_t>(other)];
      const Pt step{to.X - from.X, to.Y - from.Y};
      // Up is +1 in y on the board. Any hand other than up, down or right is taken as left.
      const Pt expected = row.hand == HAND_DIR::UP      ? Pt{0, 1}
                          : row.hand == HAND_DIR::DOWN  ? Pt{0, -1}
                          : row.hand == HAND_DIR::RIGHT ? Pt{1, 0}
                                                        : Pt{-1, 0};
      EXPECT_EQ(step, expected) << s->id;
    }
  EXPECT_EQ(TutorialScripts::Find("no_such_lesson"), nullptr);
}

// The list is written out by hand, so a new lesson has to be added here as well. Its 30 ids are as
// many as the rows that table C is expected to have.
TEST_F(ShippedScripts, EveryShippedScriptHasATriggerRow) {
  // A script no row names can never run; a typo in an id would leave a level without its lesson.
  for (const char* id :
       {"tutorial_1_1",  "tutorial_1_2",  "tutorial_1_3",  "tutorial_2_1", "tutorial_2_2",
        "tutorial_3_1",  "tutorial_3_2",  "tutorial_4_C",  "tutorial_5",   "tutorial_6",
        "tutorial_9",    "tutorial_11_C", "tutorial_12_C", "tutorial_15",  "tutorial_17_C",
        "tutorial_18_C", "tutorial_19",   "tutorial_20_C", "tutorial_21",  "tutorial_11",
        "tutorial_32",   "tutorial_41",   "tutorial_43",   "tutorial_50",  "tutorial_62",
        "tutorial_66",   "tutorial_81",   "tutorial_121",  "tutorial_181", "TutorialSwapLollipop"}) {
    EXPECT_NE(TutorialScripts::Find(id), nullptr) << id;
    EXPECT_NE(TutorialConditions::Find(id), nullptr) << id;
  }
  // The fixture resets only the scripts, so the conditions used here are put back by the test
  // itself.
  TutorialConditions::Reset();
}

TEST(TutorialScriptParse, ABadRowLeavesItsScriptOutAndNamesTheFault) {
  rt::Value file;
  // Wraps one phase in a move script, so that the cases below differ in nothing but that phase.
  auto row = [](rt::Value phase) {
    rt::Value s;
    s.Set("kind", "move");
    rt::Value phases;
    phases.Append(std::move(phase));
    s.Set("phases", std::move(phases));
    return s;
  };
  auto cells = [](std::initializer_list<int> v) {
    rt::Value l;
    for (int i : v) l.Append(i);
    return l;
  };
  rt::Value good;
  good.Set("cells", cells({1, 2, 1, 3}));
  good.Set("text", "k");
  file.Set("good", row(good));
  struct Bad {
    const char* id;
    const char* field;
    rt::Value value;
    const char* message;
  };
  // Each case spoils one field of the good phase: three numbers can't form x, y pairs, the cell
  // (1,9) lies outside the board, "sideways" is no hand direction, and a bar can't be a plain
  // number.
  const Bad bads[] = {{"odd", "cells", cells({1, 2, 3}), "x, y pairs"},
                      {"off", "cells", cells({1, 9}), "off the board"},
                      {"hand", "hand", "sideways", "hand is"},
                      {"bar", "bar", 3, "bar is a map"}};
  for (const Bad& b : bads) {
    // Works on a copy, so each script has just its own fault and the good phase stays as it was.
    rt::Value phase = good;
    phase.Set(b.field, b.value);
    file.Set(b.id, row(phase));
  }
  // Has to exist before Parse runs in order to catch the errors reported there.
  test::ExpectErrors errors;
  auto scripts = TutorialScripts::Parse(file);
  // Five scripts go in and one comes out: a fault costs only the script it is in.
  EXPECT_EQ(scripts.size(), 1u);
  EXPECT_TRUE(scripts.contains("good"));
  for (const Bad& b : bads) EXPECT_TRUE(errors.Saw(b.message)) << b.id;
}

TEST(TutorialScriptParse, TheFamilyShapesReadTheirSwitchesAndRefuseWhatTheyLack) {
  rt::Value file;
  rt::Value message;
  message.Set("kind", "message");
  message.Set("literal", "Hello there");
  message.Set("wait", 1.3);
  file.Set("message", message);
  rt::Value silent;
  silent.Set("kind", "message");
  file.Set("silent", silent);
  rt::Value reward;
  reward.Set("kind", "reward");
  rt::Value gift;
  for (auto [k, v] : {std::pair{"unlock", rt::Value("hammer")}, std::pair{"type", rt::Value(0)},
                      std::pair{"count", rt::Value(4)}, std::pair{"then", rt::Value("after")}})
    gift.Set(k, v);
  reward.Set("reward", gift);
  file.Set("reward", reward);
  // Has no content but the name of another script. It should come out with that script's reward
  // and still carry its own id.
  rt::Value copy;
  copy.Set("same", "reward");
  file.Set("copy", copy);
  rt::Value orphan;
  orphan.Set("same", "nothing_written");
  file.Set("orphan", orphan);
  rt::Value phase;
  rt::Value cells;
  // Two numbers make a single cell, (4,4).
  for (int i : {4, 4}) cells.Append(i);
  phase.Set("cells", cells);
  phase.Set("literal", "Tap it!");
  phase.Set("wait", 0.5);
  rt::Value phases;
  phases.Append(phase);
  rt::Value follow;
  follow.Set("kind", "booster");
  follow.Set("enter", false);
  follow.Set("phases", phases);
  file.Set("after", follow);
  // Differs from "after" only in enter, which makes the missing grant a fault: a booster lesson
  // that doesn't enter may go without one.
  rt::Value greedy = follow;
  greedy.Set("enter", true);
  file.Set("greedy", greedy);

  test::ExpectErrors errors;
  auto scripts = TutorialScripts::Parse(file);
  // Checked before the subscripts below, because on a standard map they would quietly add an empty
  // script under a missing id.
  ASSERT_TRUE(scripts.contains("message"));
  EXPECT_EQ(scripts["message"].kind, TutorialScript::KIND::MESSAGE);
  EXPECT_TRUE(scripts["message"].literal);
  EXPECT_FLOAT_EQ(scripts["message"].waitBefore, 1.3f);
  ASSERT_TRUE(scripts.contains("copy"));
  EXPECT_EQ(scripts["copy"].id, "copy");
  ASSERT_TRUE(scripts["copy"].reward);
  // The copy never wrote these values, so they can only have come from the script it names.
  EXPECT_EQ(scripts["copy"].reward->count, 4);
  EXPECT_EQ(scripts["copy"].reward->then, "after");
  ASSERT_TRUE(scripts.contains("after"));
  EXPECT_FALSE(scripts["after"].enter);
  EXPECT_FALSE(scripts["after"].grant);
  EXPECT_TRUE(scripts["after"].phases[0].literal);
  EXPECT_FLOAT_EQ(scripts["after"].phases[0].waitBefore, 0.5f);
  // A message without text, a copy of nothing and a booster lesson that enters without a grant.
  EXPECT_FALSE(scripts.contains("silent"));
  EXPECT_FALSE(scripts.contains("orphan"));
  EXPECT_FALSE(scripts.contains("greedy"));
  EXPECT_TRUE(errors.Saw("a message has a text key"));
  EXPECT_TRUE(errors.Saw("same names no script"));
  EXPECT_TRUE(errors.Saw("grants an item"));
}

}  // namespace

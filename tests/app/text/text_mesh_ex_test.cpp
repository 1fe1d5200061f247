// Counting labels on the real engine: the count is a tween stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/text/text_mesh_ex.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween_engine.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace TextMeshEx = Kestrune::TextMeshEx;

namespace {

class CountingLabel : public test::EngineTest {
 protected:
  // Makes a new object on each call and points label_ at its label, so Watch follows the label
  // shown last.
  rt::Label& Show(const std::string& text) {
    label_ = rt::Object::Create("Coins")->Add<rt::Label>();
    label_->SetText(text);
    return *label_;
  }
  /// Every text the label shows, one a frame, for `frames` frames.
  std::vector<std::string> Watch(int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      // The frame is stepped before the text is read, so the first entry is the text after one
      // frame, not the starting text.
      Step();
      seen.push_back(label_->Text());
    }
    return seen;
  }
  /// The numbers of shown texts, read back with the game's own reader.
  static std::vector<int> Numbers(const std::vector<std::string>& texts) {
    std::vector<int> out;
    // One spare label serves as the reader's input, because TrimToNumber takes a label rather than
    // a string; the label being watched is not touched.
    rt::Label probe;
    for (const std::string& t : texts) {
      probe.SetText(t);
      out.push_back(TextMeshEx::TrimToNumber(probe));
    }
    return out;
  }

  rt::Label* label_ = nullptr;
};

TEST_F(CountingLabel, TrimToNumberKeepsEveryDigitInOrder) {
  struct Case {
    const char* text;
    int number;
  };
  // Whatever is not a digit is dropped, signs and group commas included, so "-5" reads as 5. In
  // the markup case the digits 8, 8, 0, 0 of the colour run on into the 7, giving 88007.
  const Case cases[] = {
      {"1,250", 1250},
      {"x 20", 20},
      {"-5", 5},
      {"007", 7},
      {"2147483647", 2147483647},
      {"<color=#ff8800>7</color>", 88007},  // digits inside markup count too
  };
  for (const Case& c : cases) EXPECT_EQ(TextMeshEx::TrimToNumber(Show(c.text)), c.number) << c.text;
}

TEST_F(CountingLabel, TrimToNumberWithoutANumberLogsAndAnswersZero) {
  // 2147483648 is one more than an int holds, so it counts as no number, just like a text without
  // digits.
  for (const char* text : {"", "coins", "2147483648", "99999999999999999999"}) {
    // Declared inside the loop, so that the count of exactly one error is taken afresh for each
    // text.
    test::ExpectErrors seen;
    EXPECT_EQ(TextMeshEx::TrimToNumber(Show(text)), 0) << text;
    ASSERT_EQ(seen.Errors().size(), 1u) << text;
    EXPECT_TRUE(seen.Saw("Error : TrimToNumber")) << text;
  }
}

TEST_F(CountingLabel, CountsUpThroughGroupedValuesAndEndsOnTheGoal) {
  TextMeshEx::IncreaseNumberWithAnimation(Show("1,250"), 1300, 0.5f);
  // Thirty frames make half a second here, so 40 frames see the count through and leave some in
  // which the text must stay at the goal.
  std::vector<std::string> texts = Watch(40);
  std::vector<int> values = Numbers(texts);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_GT(std::count_if(values.begin(), values.end(), [](int v) { return v > 1250 && v < 1300; }), 10)
      << "it counts, it does not jump";
  EXPECT_EQ(texts.back(), "1,300");
  EXPECT_FALSE(rt::TweenEngine::IsTweening(label_->Obj().InstanceId())) << "the count ends at the goal";
}

TEST_F(CountingLabel, CountsDownToALowerGoal) {
  TextMeshEx::IncreaseNumberWithAnimation(Show("x 20"), 15, 0.5f);
  std::vector<std::string> texts = Watch(40);
  std::vector<int> values = Numbers(texts);
  // Sorted when read backwards means the values never rise; repeats are allowed, as 5 steps are
  // spread over about 30 frames.
  EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
  EXPECT_LE(values.front(), 20);
  EXPECT_GT(values.front(), 15);
  EXPECT_EQ(texts.back(), "15");
}

TEST_F(CountingLabel, CountsAtAnEvenPace) {
  // Halfway through the time, halfway through the numbers: an easing that slows down at the end
  // would be at three quarters by then.
  TextMeshEx::IncreaseNumberWithAnimation(Show("0"), 6000, 1.0f);
  std::vector<int> values = Numbers(Watch(30));
  // One frame is worth 6000 / 60 = 100, so the tolerance is two frames either way. An easing at
  // three quarters would show 4500 and fail.
  EXPECT_NEAR(values.back(), 3000, 200);
}

TEST_F(CountingLabel, ALabelWithoutDigitsCountsFromZero) {
  test::ExpectErrors seen;
  TextMeshEx::IncreaseNumberWithAnimation(Show("none yet"), 100, 0.5f);
  EXPECT_TRUE(seen.Saw("Error : TrimToNumber"));
  std::vector<int> values = Numbers(Watch(40));
  // 100 over 30 frames is a little over 3 a frame, so a first value below 10 shows a start from
  // zero.
  EXPECT_LT(values.front(), 10);
  EXPECT_EQ(values.back(), 100);
}

TEST_F(CountingLabel, ASecondCountTakesOverFromTheNumberShown) {
  TextMeshEx::IncreaseNumberWithAnimation(Show("0"), 1000, 1.0f);
  int shown = 0;
  // The first count is stopped part way, at about 1000 / 60 = 17 a frame. The limit of 120 frames
  // makes a stalled count fail the assertions below instead of looping forever.
  for (int frame = 0; frame < 120 && shown < 600; ++frame) shown = Numbers(Watch(1)).back();
  ASSERT_GE(shown, 600);
  ASSERT_LT(shown, 1000);

  // A quicker second count: were the first still running, it would write its lower values after
  // the second had finished.
  TextMeshEx::IncreaseNumberWithAnimation(*label_, 2000, 0.25f);
  // 90 frames outlast both the quick second count, about 15 frames, and what would be left of the
  // first.
  std::vector<int> values = Numbers(Watch(90));
  EXPECT_GE(values.front(), shown);
  // From 600 to 2000 in 15 frames is about 93 a frame, which fits below 200. A restart from zero
  // would show about 133 and fail the check before this one.
  EXPECT_LT(values.front(), shown + 200) << "it goes on from where the first count was";
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << "the first count no longer writes";
  EXPECT_EQ(values.back(), 2000);
}

TEST_F(CountingLabel, APostProcessorDressesEveryValueAndTheNextCountReadsThroughIt) {
  auto coins = [](std::string n) { return n + " coins"; };
  TextMeshEx::IncreaseNumberWithAnimation(Show("10"), 2500, 0.3f, coins);
  std::vector<std::string> texts = Watch(30);
  for (const std::string& t : texts) EXPECT_TRUE(t.ends_with(" coins")) << t;
  EXPECT_EQ(texts.back(), "2,500 coins");

  // The second count has to find its start in "2,500 coins"; the added word has no digits, so it
  // reads back as 2500.
  TextMeshEx::IncreaseNumberWithAnimation(*label_, 2600, 0.3f, coins);
  std::vector<int> values = Numbers(Watch(30));
  EXPECT_GE(values.front(), 2500);
  EXPECT_EQ(values.back(), 2600);
}

TEST_F(CountingLabel, LargeCountsEndExactlyOnTheGoal) {
  // The goal is the largest int. A float cannot hold it, the nearest being 2147483648, so the last
  // text shows whether the goal itself is written rather than a rounded value.
  TextMeshEx::IncreaseNumberWithAnimation(Show("0"), 2147483647, 0.5f);
  EXPECT_EQ(Watch(40).back(), "2,147,483,647");
}

TEST_F(CountingLabel, DestroyingTheLabelEndsTheCountQuietly) {
  TextMeshEx::IncreaseNumberWithAnimation(Show("0"), 500, 0.5f);
  Watch(5);
  // The id is taken while the label still exists, since label_ must not be used after the destroy.
  // For the same reason the frames are run with Step and not with Watch, which reads the label.
  int64_t id = label_->Obj().InstanceId();
  rt::Object::Destroy(&label_->Obj());
  Step(40);
  EXPECT_FALSE(rt::TweenEngine::IsTweening(id));
}

}  // namespace

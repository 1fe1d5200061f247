// Colour tags: nesting, alpha, and every malformed tag shown as the text it is; UTF-8 that is
// not well formed reads as replacement characters and never derails the tags after it.
#include <gtest/gtest.h>

#include <random>

#include "runtime/text/markup.h"

namespace {

using rt::Color;
using rt::text::ParseMarkup;

std::string Plain(const std::vector<rt::text::StyledChar>& chars) {
  std::string s;
  for (const auto& c : chars) rt::text::AppendUtf8(s, c.code);
  return s;
}

const Color kRed = Color::FromHex(0xff0000);
const Color kBlue = Color::FromHex(0x0000ff);

TEST(Markup, ColoursNestAndCloseInOrder) {
  auto chars = ParseMarkup("a<color=#ff0000>b<color=#0000FF>c</color>d</color>e");
  ASSERT_EQ(Plain(chars), "abcde");
  const Color expected[] = {Color::White(), kRed, kBlue, kRed, Color::White()};
  for (size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(chars[i].color, expected[i]) << "at " << i;

  auto faded = ParseMarkup("<color=#00ff0080>x");
  ASSERT_EQ(faded.size(), 1u);
  EXPECT_EQ(faded[0].color, Color::FromHex(0x00ff00, 128 / 255.0f)) << "an open tag colours to the end";

  auto based = ParseMarkup("q", kBlue);
  EXPECT_EQ(based[0].color, kBlue);
}

TEST(Markup, ShowsBrokenAndUnknownTagsAsText) {
  for (std::string text :
       {"<b>bold</b>", "<color=#12>x", "<color=#ff0000 x", "<color=red>x", "</color>x", "<color=#ff00001>x",
        "<COLOR=#ff0000>x", "a < b > c", "<", "<color=#", "x</color"}) {
    auto chars = ParseMarkup(text);
    EXPECT_EQ(Plain(chars), text);
    for (const auto& c : chars) EXPECT_EQ(c.color, Color::White()) << text;
  }
  auto closedTwice = ParseMarkup("<color=#ff0000>a</color></color>b");
  EXPECT_EQ(Plain(closedTwice), "a</color>b") << "a close with nothing open is text";
}

TEST(Markup, ReadsBadUtf8AsReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"\xe0\xb8\x81\xed\x95\x9c", U"\u0e01\ud55c"},  // Thai ko kai, Korean han
      {"a\xff"
       "b",
       U"a\ufffdb"},                                   // a byte that starts nothing
      {"\xe0\xb8", U"\ufffd\ufffd"},                   // cut short at the end
      {"\xc0\xaf", U"\ufffd\ufffd"},                   // an over-long slash
      {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},         // a surrogate
      {"\xe0\xb8<color=#ff0000>x", U"\ufffd\ufffdx"},  // the tag after it still reads
  };
  for (const Case& c : cases) {
    auto chars = ParseMarkup(c.bytes);
    std::u32string got;
    for (const auto& ch : chars) got += ch.code;
    EXPECT_EQ(got, c.expected) << c.bytes;
  }
  EXPECT_EQ(ParseMarkup("\xe0\xb8<color=#ff0000>x").back().color, kRed);
}

TEST(Markup, SurvivesAnyBytes) {
  std::mt19937 random(3);
  const std::string alphabet = "<>/#=colr0f9aA \xe0\xb8\x81\xff";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    auto chars = ParseMarkup(text);
    EXPECT_LE(chars.size(), text.size());
  }
}

}  // namespace

// Laying labels out with the real fonts: wrapping inside a box, Thai and Korean lines that break
// without spaces, fitting, alignment and anchoring, and that all of it answers headless.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "runtime/core/describe.h"
#include "runtime/text/clusters.h"
#include "runtime/text/glyph_atlas.h"
#include "runtime/text/markup.h"
#include "runtime/text/text_layout.h"
#include "text_fixture.h"

namespace {

using rt::Label;
using rt::TextAlign;
using rt::TextAnchor;

// Slack for float rounding when widths and heights are compared, in world units.
constexpr float kTolerance = 1e-4f;

/// The width one line of text takes on its own, as a label measures it.
float WidthOf(const std::string& text, float fontSize) {
  // A fresh label with no box, so the text is not wrapped or shrunk by a box and its size is the
  // natural one.
  auto* probe = rt::Object::Create("Probe")->Add<Label>();
  probe->SetText(text);
  probe->SetFontSize(fontSize);
  return probe->TextSize().x;
}

class LabelLayout : public test::TextTest {};

// Checks a greedy wrap from both sides: each line fits the box, and the line plus the next word
// does not.
TEST_F(LabelLayout, WrapsAtWordsInsideTheBox) {
  Label* label = MakeLabel("Match three sweets in a row to clear them from the board", 0.5f);
  const float oneLine = label->TextSize().x;
  EXPECT_EQ(label->LineCount(), 1) << "no box, no wrapping";
  for (float width : {oneLine * 0.7f, oneLine * 0.45f, oneLine * 0.25f}) {
    // A height of 0 leaves the box unlimited downwards, so width alone decides the breaks.
    label->SetBoxSize({width, 0});
    SCOPED_TRACE("box " + std::to_string(width));
    const auto lines = label->ShownLines();
    EXPECT_GT(label->LineCount(), 1);
    EXPECT_LE(label->TextSize().x, width + kTolerance);
    // Each line takes exactly the font size in height, so three lines at 0.5 are 1.5 tall.
    EXPECT_NEAR(label->TextSize().y, 0.5f * static_cast<float>(lines.size()), kTolerance);
    std::string rebuilt;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(WidthOf(lines[i], 0.5f), width + kTolerance) << lines[i];
      EXPECT_NE(lines[i].front(), ' ');
      EXPECT_NE(lines[i].back(), ' ');
      // Puts one space back at each break; the comparison below then fails if a word was lost,
      // doubled or split.
      rebuilt += (i ? " " : "") + lines[i];
      // The next word would not have fitted on this line: the break is as late as it can be.
      if (i + 1 < lines.size()) {
        // When the next line is a single word, find gives npos and substr takes the whole line.
        const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GT(WidthOf(lines[i] + " " + next, 0.5f), width) << lines[i] << " | " << next;
      }
    }
    EXPECT_EQ(rebuilt, label->Text()) << "only spaces are lost where lines break";
  }
  label->SetWrap(false);
  EXPECT_EQ(label->LineCount(), 1) << "wrapping off keeps one line";
}

// Breaks each text into the smallest pieces a line may end on, then consumes the shown lines piece
// by piece. A line that ends inside a piece fails at starts_with.
TEST_F(LabelLayout, BreaksKoreanAnywhereAndThaiOnlyAtItsWordMarks) {
  constexpr std::string_view kWordMark = "\u200b";
  for (const std::string& text : {test::kThaiMarked, test::kKoreanNoSpaces}) {
    Label* label = MakeLabel(text, 0.5f);
    const float oneLine = label->TextSize().x;
    label->SetBoxSize({oneLine * 0.3f, 0});
    const auto lines = label->ShownLines();
    SCOPED_TRACE(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_LE(label->TextSize().x, oneLine * 0.3f + kTolerance);
    // Each line is whole words of the text, in order (the marks themselves take no room).
    std::vector<std::string> words;
    for (size_t at = 0; at <= text.size();) {
      // For the last word find gives npos, which min turns into the end of the text; at then
      // passes that end and stops the loop.
      const size_t mark = std::min(text.find(kWordMark, at), text.size());
      words.push_back(text.substr(at, mark - at));
      at = mark + kWordMark.size();
    }
    // Korean has no marks, so the split above gave one single word. It is redone in steps of three
    // bytes, which holds as long as the sample is nothing but Hangul syllables.
    if (text == test::kKoreanNoSpaces) {
      words.clear();  // every syllable may end a line
      for (size_t at = 0; at < text.size(); at += 3) words.push_back(text.substr(at, 3));
    }
    size_t word = 0;
    // Taken by value, because the loop eats the line from the front.
    for (std::string line : lines) {
      // The marks were left out of the words, so they are removed from the line as well, wherever
      // the layout kept them.
      for (size_t at; (at = line.find(kWordMark)) != std::string::npos;) line.erase(at, kWordMark.size());
      while (!line.empty()) {
        ASSERT_LT(word, words.size());
        ASSERT_TRUE(line.starts_with(words[word])) << "a line breaks inside a word: " << line;
        line.erase(0, words[word++].size());
      }
    }
    // All words are used up, so no text is missing after the last line.
    EXPECT_EQ(word, words.size());
  }

  // Korean breaks between syllables as late as the line allows, with no need to shrink: each line
  // is full (its next syllable would not have fitted), and a label that fits its text to the box
  // keeps the size it was given.
  constexpr size_t kSyllable = 3;  // bytes of a Hangul syllable in UTF-8
  Label* korean = MakeLabel(test::kKoreanNoSpaces, 0.5f);
  const float width = korean->TextSize().x * 0.3f;
  korean->SetBoxSize({width, 0});
  // With no height limit, text that can break between syllables has no reason to shrink. A smaller
  // size would mean the whole run was treated as one unbreakable word.
  korean->SetFit(true);
  EXPECT_FLOAT_EQ(korean->ShownFontSize(), 0.5f) << "Korean was cut as a word too long for its line";
  const auto lines = korean->ShownLines();
  ASSERT_GE(lines.size(), 3u);
  // The last line is left out, as it may be short and has no next syllable.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_LE(WidthOf(lines[i], 0.5f), width + kTolerance) << lines[i];
    EXPECT_GT(WidthOf(lines[i] + lines[i + 1].substr(0, kSyllable), 0.5f), width)
        << lines[i] << " | " << lines[i + 1];
  }

  // Unmarked Thai is one word: a box too narrow for it shrinks it rather than cut it.
  Label* label = MakeLabel(test::kThaiNoSpaces, 0.5f);
  const float oneLine = label->TextSize().x;
  label->SetBoxSize({oneLine * 0.5f, 0});
  label->SetFit(true);
  EXPECT_EQ(label->LineCount(), 1);
  // Half the width needs about half the size, 0.25; the limit of 0.275 leaves room for rounding
  // but not for a label that hardly shrank.
  EXPECT_LT(label->ShownFontSize(), 0.5f * 0.55f);
}

// The same label goes through three states: fitting off and overflowing, fitted, and held up by
// its minimum.
TEST_F(LabelLayout, FitsByShrinkingButNotBelowTheMinimum) {
  Label* label = MakeLabel("Collect 24 red hearts and 6 snow blocks", 0.6f);
  label->SetBoxSize({3.0f, 0.9f});
  EXPECT_FLOAT_EQ(label->ShownFontSize(), 0.6f) << "fitting is off";
  EXPECT_GT(label->TextSize().y, 0.9f);

  label->SetFit(true);
  // Low enough not to stop the shrinking, so the box alone decides the fitted size.
  label->SetMinFontSize(0.05f);
  const float fitted = label->ShownFontSize();
  EXPECT_LT(fitted, 0.6f);
  EXPECT_LE(label->TextSize().x, 3.0f + kTolerance);
  EXPECT_LE(label->TextSize().y, 0.9f + kTolerance);
  // Fitting shrinks by a constant factor, so dividing by it gives the size tried just before. That
  // size must overflow in width or height, or the fit went further than needed.
  Label* larger = MakeLabel(label->Text(), fitted / rt::text::kFitStep);
  larger->SetBoxSize({3.0f, 0.9f});
  EXPECT_TRUE(larger->TextSize().x > 3.0f || larger->TextSize().y > 0.9f) << "one step larger would not fit";

  label->SetMinFontSize(0.4f);
  // 0.4 has to be larger than the size fitted above for this to show that the minimum wins over
  // the box.
  EXPECT_FLOAT_EQ(label->ShownFontSize(), 0.4f) << "the minimum holds even when the text overflows";

  Label* longWord = MakeLabel("Unbelievable", 0.6f);
  longWord->SetBoxSize({1.0f, 0});
  longWord->SetFit(true);
  longWord->SetMinFontSize(0.05f);
  EXPECT_EQ(longWord->LineCount(), 1) << "a word is shrunk rather than split";
  EXPECT_LE(longWord->TextSize().x, 1.0f + kTolerance);
}

// Without a box, align and anchor say which point of the text sits on the origin: left and top put
// its top-left corner at (0, 0), right and bottom put that corner at (-size.x, size.y).
TEST_F(LabelLayout, AlignsAndAnchorsInsideTheBoxOrAroundTheOrigin) {
  Label* label = MakeLabel("Moves", 0.5f);
  const glm::vec2 size = label->TextSize();
  struct Case {
    glm::vec2 box;
    TextAlign align;
    TextAnchor anchor;
    float left, top;  // the text's top-left corner
  };
  const Case cases[] = {
      {{0, 0}, TextAlign::Center, TextAnchor::Middle, -size.x / 2, size.y / 2},
      {{0, 0}, TextAlign::Left, TextAnchor::Top, 0, 0},
      {{0, 0}, TextAlign::Right, TextAnchor::Bottom, -size.x, size.y},
      {{4, 2}, TextAlign::Left, TextAnchor::Top, -2, 1},
      {{4, 2}, TextAlign::Right, TextAnchor::Bottom, 2 - size.x, -1 + size.y},
      {{4, 2}, TextAlign::Center, TextAnchor::Middle, -size.x / 2, size.y / 2},
  };
  for (const Case& c : cases) {
    label->SetBoxSize(c.box);
    label->SetAlign(c.align);
    label->SetAnchor(c.anchor);
    const rt::Bounds b = label->LocalBounds();
    const glm::vec3 lo = b.Min(), hi = b.Max();
    SCOPED_TRACE(std::to_string(static_cast<int>(c.align)) + "/" +
                 std::to_string(static_cast<int>(c.anchor)));
    // With a box the bounds start at the box's edges whatever the alignment: for 4 by 2 the left
    // is -2 and the top is 1.
    if (c.box.x > 0) {
      EXPECT_NEAR(lo.x, -c.box.x / 2, kTolerance) << "the bounds hold the box";
      EXPECT_NEAR(hi.y, c.box.y / 2, kTolerance);
    } else {
      EXPECT_NEAR(lo.x, c.left, kTolerance);
      EXPECT_NEAR(hi.y, c.top, kTolerance);
      EXPECT_NEAR(hi.x - lo.x, size.x, kTolerance);
    }
  }
}

TEST_F(LabelLayout, ReadsSceneFieldsWrittenDirectly) {
  Label* label = MakeLabel("One", 0.5f);
  EXPECT_EQ(label->LineCount(), 1);
  const rt::ComponentType& type = Label::StaticType();
  const rt::ReadContext context;
  // read answers an empty string on success and a message otherwise. The ASSERT leaves just this
  // lambda, so after a missing field the test goes on with the next line.
  const auto write = [&](const char* name, const rt::Value& v) {
    const rt::FieldInfo* field = type.FindField(name);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->read(*label, v, context), "") << name;
  };
  write("text", "One\nTwo\nThree");
  // No setter has run, so the label has to notice by itself that its text differs from what it
  // last laid out.
  EXPECT_EQ(label->LineCount(), 3) << "a field written as a scene file does is seen at once";
  write("fontSize", 0.25);
  // Three lines of 0.25 each.
  EXPECT_NEAR(label->TextSize().y, 0.75f, kTolerance);
  write("align", "Left");
  write("anchor", "Top");
  // There is still no box, so left and top put the text's corner on the origin.
  EXPECT_NEAR(label->LocalBounds().Max().y, 0, kTolerance);
  EXPECT_NEAR(label->LocalBounds().Min().x, 0, kTolerance);
  // Three lines at 0.25 are 0.75 tall and the box allows 0.5, so fitting must go to about 0.167 or
  // less; the minimum of 0.01 permits that.
  write("box", rt::Value::List{2.0, 0.5});
  write("fit", true);
  write("minFontSize", 0.01);
  EXPECT_LE(label->TextSize().y, 0.5f + kTolerance);
  for (const char* name : {"wrap", "outlineColor", "outlineWidth", "color", "sortingOrder"})
    EXPECT_NE(type.FindField(name), nullptr) << name;
  // An unknown name for an enum value must be reported, not silently accepted.
  EXPECT_NE(type.FindField("align")->read(*label, rt::Value("Sideways"), context), "");
}

TEST_F(LabelLayout, MeasuresHeadlessWithoutDrawingAGlyph) {
  // The atlas is shared with other tests, so it is emptied first; otherwise the zero counts at the
  // end would say nothing about this one.
  rt::text::GlyphAtlas::Instance().Clear();
  for (const std::string& text : {test::kEnglish, test::kThai, test::kKorean}) {
    Label* label = MakeLabel(text, 0.5f);
    label->SetBoxSize({2.5f, 3});
    // Fitting may lay the text out at several sizes, and none of those tries may draw a glyph
    // either.
    label->SetFit(true);
    EXPECT_GT(label->TextSize().x, 0) << text;
    EXPECT_GT(label->LineCount(), 1) << text;
    EXPECT_GT(label->LocalBounds().size.x, 0) << text;
  }
  EXPECT_EQ(rt::text::GlyphAtlas::Instance().GlyphCount(), 0u);
  EXPECT_EQ(rt::text::GlyphAtlas::Instance().PageCount(), 0);
}

TEST_F(LabelLayout, APreferredFaceTakesTheLettersItHasAndLeavesTheRestToTheOthers) {
  Label* label = MakeLabel(test::kEnglish, 0.5f);
  const float inMain = label->TextSize().x;
  label->SetFace(rt::FontFace::Thai);
  const float inThai = label->TextSize().x;
  // Assumes the two fonts give Latin letters different widths; an equal width would mean the
  // preferred face was ignored.
  EXPECT_GT(std::abs(inThai - inMain), kTolerance) << "the Latin letters now come from the Thai font";
  // Korean is not in the Thai font: it still comes from its own, and nothing is left out.
  Label* korean = MakeLabel(test::kKorean, 0.5f);
  const std::vector<std::string> koreanInMain = korean->ShownLines();
  korean->SetFace(rt::FontFace::Thai);
  // Lines are compared as text, so a syllable dropped for want of a glyph in the Thai face would
  // show up here.
  EXPECT_EQ(korean->ShownLines(), koreanInMain);
  EXPECT_GT(korean->TextSize().x, 0);
  label->SetFace(rt::FontFace::Main);
  // Going back must restore the first width, so no measurement made with the Thai face may linger.
  EXPECT_NEAR(label->TextSize().x, inMain, kTolerance);
}

}  // namespace

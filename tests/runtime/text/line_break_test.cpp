// Line breaking on clusters of known widths, and the rules for where Thai, Korean and
// punctuation may break.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "runtime/text/clusters.h"
#include "runtime/text/markup.h"
#include "runtime/text/text_layout.h"

namespace {

using rt::text::BreakLines;
using rt::text::CanBreakBetween;
using rt::text::Cluster;
using rt::text::ClusterKind;

/// Clusters from a picture of the text: a letter is one em wide, a space half an em, '|' a place
/// where a break is allowed without a space (as between Thai characters), '\n' a line break.
std::vector<Cluster> Clusters(const std::string& picture) {
  std::vector<Cluster> out;
  bool breakNext = false;
  for (char ch : picture) {
    if (ch == '|') {
      breakNext = true;
      continue;
    }
    Cluster c;
    c.utf8 = std::string(1, ch);
    c.base = static_cast<unsigned char>(ch);
    c.kind = ch == ' ' ? ClusterKind::Space : ch == '\n' ? ClusterKind::Newline : ClusterKind::Glyph;
    c.advance = ch == ' ' ? 0.5f : ch == '\n' ? 0.0f : 1.0f;
    c.breakBefore = breakNext || (!out.empty() && out.back().kind == ClusterKind::Space && ch != ' ');
    breakNext = false;
    out.push_back(c);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& picture, float width, bool* split = nullptr) {
  auto clusters = Clusters(picture);
  auto breaks = BreakLines(clusters, width);
  if (split) *split = breaks.splitWord;
  std::vector<std::string> out;
  for (const auto& line : breaks.lines) {
    std::string s;
    for (size_t i = line.begin; i < line.end; ++i) s += clusters[i].utf8;
    out.push_back(s);
    float expectedWidth = 0, x = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      x += clusters[i].advance;
      if (clusters[i].kind != ClusterKind::Space) expectedWidth = x;
    }
    EXPECT_FLOAT_EQ(line.width, expectedWidth) << "'" << s << "' is measured without its hanging spaces";
  }
  return out;
}

using Strings = std::vector<std::string>;

TEST(BreakLines, WrapsAtTheLastAllowedBreakThatFits) {
  struct Case {
    std::string picture;
    float width;
    Strings lines;
    bool split;
  };
  const Case cases[] = {
      {"aaa bb cc", 100, {"aaa bb cc"}, false},
      {"aaa bb cc", 6, {"aaa bb ", "cc"}, false},  // 'aaa bb' is 5.5 wide; the space hangs
      {"aaa bb cc", 5.5f, {"aaa bb ", "cc"}, false},
      {"aaa bb cc", 5.4f, {"aaa ", "bb cc"}, false},
      {"aaa   bb", 3, {"aaa   ", "bb"}, false},  // spaces never start a line
      {"aaaaaa bb", 4, {"aaaa", "aa ", "bb"}, true},
      {"ab|cd|ef", 4, {"abcd", "ef"}, false},  // breaks between characters of a spaceless script
      {"ab|cd|ef", 1, {"a", "b", "c", "d", "e", "f"}, true},
      {"ab\ncd", 100, {"ab", "cd"}, false},
      {"ab\n\ncd\n", 100, {"ab", "", "cd", ""}, false},
      {"a\nbb cc", 2, {"a", "bb ", "cc"}, false},
      {"", 10, {}, false},
  };
  for (const Case& c : cases) {
    bool split = false;
    EXPECT_EQ(Lines(c.picture, c.width, &split), c.lines) << "'" << c.picture << "' in " << c.width;
    EXPECT_EQ(split, c.split) << "'" << c.picture << "' in " << c.width;
  }
}

TEST(BreakLines, KeepsAClusterWiderThanTheLineOnALineOfItsOwn) {
  EXPECT_EQ(Lines("ab cd", 0.5f), (Strings{"a", "b ", "c", "d"}));
}

TEST(CanBreakBetween, FollowsTheRulesOfEachScript) {
  struct Case {
    char32_t before, after;
    bool allowed;
    const char* why;
  };
  const Case cases[] = {
      {U' ', U'a', true, "after a space"},
      {U'a', U' ', false, "a space never starts a line"},
      {U'a', U'b', false, "inside a word"},
      {U'a', U'-', false, "before a hyphen"},
      {0x0E01, 0x0E02, false, "inside a Thai word: its text marks where it ends"},
      {0x0E01, 0x200B, false, "before a zero-width space"},
      {0x200B, 0x0E01, true, "after a zero-width space, where a Thai word begins"},
      {0x0E40, 0x0E01, false, "after a Thai leading vowel"},
      {0x0E01, 0x0E40, false, "before a Thai leading vowel with no word mark"},
      {0x0E01, U'a', true, "where Thai ends"},
      {0x0E01, U'!', false, "before closing punctuation after Thai"},
      {0x0E01, 0x0E32, false, "before SARA AA"},
      {0x0E01, 0x0E30, false, "before SARA A"},
      {0x0E01, 0x0E46, false, "before MAIYAMOK"},
      {U' ', 0x0E46, false, "before MAIYAMOK, though a space stands before it"},
      {0x200B, 0x0E46, false, "before MAIYAMOK, though a word mark stands before it"},
      {0xD55C, 0xAD6D, true, "between Hangul syllables"},
      {0xD55C, U'!', false, "before closing punctuation"},
      {0xC694, U'.', false, "before a full stop"},
      {U'(', 0xD55C, false, "after an opening bracket"},
      {U'a', 0x0E01, true, "where Thai begins"},
      {0x4E00, 0x4E8C, true, "between ideographs"},
      {0x200B, U'a', true, "after a zero-width space"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanBreakBetween(c.before, c.after), c.allowed)
        << c.why << " (U+" << std::hex << static_cast<uint32_t>(c.before) << ", U+"
        << static_cast<uint32_t>(c.after) << ")";
}

/// The clusters of a word written with its cuts marked: '|' where a syllable surely ends, '/' where
/// the word may be cut, nothing where it must not be.
struct MarkedWord {
  std::vector<Cluster> clusters;
  std::vector<char> cuts;  // before clusters[1], clusters[2], ...: '|', '/' or ' '
};

MarkedWord Mark(std::string_view picture) {
  std::string word;
  std::vector<std::pair<size_t, char>> marks;  // byte offset in the word, mark
  for (char ch : picture)
    if (ch == '|' || ch == '/')
      marks.emplace_back(word.size(), ch);
    else
      word += ch;
  MarkedWord out{rt::text::MakeClusters(rt::text::ParseMarkup(word)), {}};
  size_t offset = 0;
  for (size_t i = 0; i + 1 < out.clusters.size(); ++i) {
    offset += out.clusters[i].utf8.size();
    char cut = ' ';
    for (auto [at, mark] : marks)
      if (at == offset) cut = mark;
    out.cuts.push_back(cut);
  }
  return out;
}

std::vector<std::string> Pieces(const MarkedWord& w, const rt::text::LineBreaks& breaks) {
  std::vector<std::string> out;
  for (const auto& line : breaks.lines) {
    out.emplace_back();
    for (size_t i = line.begin; i < line.end; ++i) out.back() += w.clusters[i].utf8;
  }
  return out;
}

// Words in clusters (a Thai consonant with its marks), with where a word too long for its line may
// be cut: never after a leading vowel, before SARA A, SARA AA or MAIYAMOK, nor after MAI HAN-AKAT
// or MAITAIKHU, whose final consonant follows; a syllable's sure end is the best place.
const char* const kThaiCuts[] = {
    "เล่/น|เก/ม",  // len, kem: never after SARA E
    "มา/กๆ",      // mak mak: never before SARA AA nor MAIYAMOK
    "กัน|เอ/ง",    // kan, eng: the final after MAI HAN-AKAT stays
    "ทำ|ไม",      // tham, mai: SARA AM ends a syllable, SARA AI starts one
    "เก็บ",        // kep: after SARA E, and the final after MAITAIKHU
    "นะ|ค/รับ",    // na, khrap: never before SARA A
    "ส/วัส/ดี",     // sa-wat-di
    "ข/อ/บ/คุ/ณ",  // khop khun: consonants only, any cut is allowed
    "แม/ว|โล/ก",  // maeo, lok: after SARA AE and SARA O
    "ใจ|ไป",      // jai, pai: after SARA AI MAIMUAN and SARA AI MAIMALAI
    "a/b/c!",     // a word with spaces around it is cut anywhere, but not before a closing mark
};

TEST(CanSplitWordBetween, NeverCutsAThaiSyllableWhereItsLettersBelongTogether) {
  for (const std::string word : kThaiCuts) {
    const MarkedWord w = Mark(word);
    ASSERT_EQ(w.cuts.size() + 1, w.clusters.size()) << word;
    for (size_t i = 0; i < w.cuts.size(); ++i) {
      const std::string& before = w.clusters[i].utf8;
      const std::string& after = w.clusters[i + 1].utf8;
      EXPECT_EQ(rt::text::CanSplitWordBetween(before, after), w.cuts[i] != ' ')
          << word << ": " << before << " / " << after;
      EXPECT_EQ(rt::text::EndsSyllableBetween(before, after), w.cuts[i] == '|')
          << word << ": " << before << " / " << after;
    }
  }
}

TEST(BreakLines, CutsALongThaiWordOnlyWhereItMayBeCut) {
  // Unmarked Thai runs as one word: too long for the line, it is cut, at a syllable's end where one
  // keeps half the line, never between letters that belong together.
  struct Case {
    const char* picture;
    float width;
    Strings lines;
  };
  const Case cases[] = {
      {"เล่/น|เก/ม", 4, {"เล่น", "เกม"}},     // not after SARA E, where the line would be full
      {"เล่/น|เก/ม", 5, {"เล่น", "เกม"}},     // a syllable's end before a cut inside one
      {"นะ|ค/รับ/ผ/ม", 5, {"นะครับ", "ผม"}},  // unless it keeps less than half the line
      {"มา/กๆ", 3, {"มา", "กๆ"}},           // neither before MAIYAMOK nor before SARA AA
      {"กัน|เอ/ง", 3, {"กัน", "เอง"}},        // nor between MAI HAN-AKAT and its final
      {"เก็บ", 2, {"เก็", "บ"}},              // no place at all: the last resort, where it overflows
  };
  for (const Case& c : cases) {
    MarkedWord w = Mark(c.picture);
    for (auto& cl : w.clusters) cl.advance = 1;
    const auto breaks = BreakLines(w.clusters, c.width);
    EXPECT_EQ(Pieces(w, breaks), c.lines) << c.picture << " in " << c.width;
    EXPECT_TRUE(breaks.splitWord) << c.picture;
  }
}

TEST(MakeClusters, KeepsThaiMarksOnTheirConsonant) {
  // ko kai + sara i + mai ek, then ko kai + sara am, then a lone mark after a space.
  auto clusters = rt::text::MakeClusters(rt::text::ParseMarkup("\u0e01\u0e34\u0e48\u0e01\u0e33 \u0e48\ttab"));
  std::vector<std::string> parts;
  for (const auto& c : clusters) parts.push_back(c.utf8);
  EXPECT_EQ(parts, (Strings{"\u0e01\u0e34\u0e48", "\u0e01\u0e33", " ", "\u0e48", " ", "t", "a", "b"}));
  EXPECT_EQ(clusters[4].kind, ClusterKind::Space) << "a tab is a space";
}

}  // namespace

namespace {

using rt::text::Arrange;
using rt::text::LayoutParams;

/// The pen of the first glyph of each line.
std::vector<glm::vec2> LineStarts(const rt::text::Arrangement& a) {
  std::vector<glm::vec2> out;
  for (const auto& line : a.lines)
    for (const auto& g : a.glyphs)
      if (g.cluster == line.begin) out.push_back(g.pen);
  return out;
}

TEST(Arrange, AlignsEachLineAndPutsBaselinesALineApart) {
  auto clusters = Clusters("aaaa\nbb");
  LayoutParams p;
  p.fontSize = 1.0f;  // a line is one unit, an em is 0.8 units
  p.lineHeightEm = 1.25f;
  p.ascentEm = 1.0f;
  p.box = {6, 4};
  struct Case {
    rt::TextAlign align;
    float first, second;
  };
  for (Case c : {Case{rt::TextAlign::Left, -3, -3}, Case{rt::TextAlign::Right, 3 - 3.2f, 3 - 1.6f},
                 Case{rt::TextAlign::Center, -1.6f, -0.8f}}) {
    p.align = c.align;
    p.anchor = rt::TextAnchor::Top;
    auto a = Arrange(clusters, p);
    auto starts = LineStarts(a);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0].x, c.first, 1e-5) << static_cast<int>(c.align);
    EXPECT_NEAR(starts[1].x, c.second, 1e-5) << static_cast<int>(c.align);
    EXPECT_NEAR(starts[0].y, 2 - 0.8f, 1e-5) << "the box's top less the ascent";
    EXPECT_NEAR(starts[1].y, 1 - 0.8f, 1e-5);
    EXPECT_NEAR(a.size.x, 3.2f, 1e-5);
    EXPECT_NEAR(a.size.y, 2, 1e-5);
  }
}

TEST(Arrange, ShrinksInStepsUntilTheBoxHoldsTheText) {
  auto clusters = Clusters("aaaa bbbb cccc");  // 13 ems
  LayoutParams p;
  p.fontSize = 1.0f;
  p.lineHeightEm = 1.0f;
  p.fit = true;
  p.minFontSize = 0.1f;
  const auto fits = [&](float size, glm::vec2 box, bool wrap) {
    LayoutParams q = p;
    q.fontSize = size;
    q.fit = false;
    q.box = box;
    q.wrap = wrap;
    auto a = Arrange(clusters, q);
    return a.size.x <= box.x + 1e-4f && (box.y <= 0 || a.size.y <= box.y + 1e-4f);
  };
  struct Case {
    glm::vec2 box;
    bool wrap;
    size_t lines;
  };
  for (Case c : {Case{{5, 0}, false, 1}, Case{{5, 1}, true, 2}, Case{{5, 3}, true, 3}}) {
    p.box = c.box;
    p.wrap = c.wrap;
    auto a = Arrange(clusters, p);
    SCOPED_TRACE(std::to_string(c.box.y));
    EXPECT_EQ(a.lines.size(), c.lines);
    EXPECT_TRUE(fits(a.fontSize, c.box, c.wrap));
    if (a.fontSize < 1.0f)
      EXPECT_FALSE(fits(a.fontSize / rt::text::kFitStep, c.box, c.wrap)) << "the first step that fits";
  }
  EXPECT_FLOAT_EQ(Arrange(clusters, p).fontSize, 1.0f) << "three lines fit at full size";

  p.box = {5, 0};
  p.wrap = false;
  p.minFontSize = 0.5f;
  EXPECT_FLOAT_EQ(Arrange(clusters, p).fontSize, 0.5f);
  p.fit = false;
  EXPECT_FLOAT_EQ(Arrange(clusters, p).fontSize, 1.0f);
}

}  // namespace

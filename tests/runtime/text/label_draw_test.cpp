// What a label hands to the drawing backend: outline quads behind glyph quads, each quad's UVs
// on its glyph's ink in the shared atlas, colours from tags and tint, a resolution that follows
// the screen, and a picture of English, Thai and Korean drawn through it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "canvas.h"
#include "runtime/core/describe.h"
#include "runtime/draw/draw_list.h"
#include "runtime/text/glyph_atlas.h"
#include "runtime/text/markup.h"
#include "text_fixture.h"

namespace {

using rt::Color;
using rt::DrawList;
using rt::Label;
using rt::text::GlyphAtlas;

// Default scale for submitted lists and for the picture, so one world unit is 100 pixels.
constexpr float kPixelsPerUnit = 100;

// One quad reduced to its rectangle. uvMin is the top-left corner in the page, while min is the
// bottom-left corner in the world, and item is the index of the draw item it came from, which
// gives its place in the submission order.
struct QuadView {
  glm::vec2 min, max;      // world
  glm::vec2 uvMin, uvMax;  // y down
  Color color;
  rt::TextureId texture;
  size_t item;
};

// Flattens all items into one list in drawing order. Six indices make a quad, and the first and
// third of them name opposite corners, which is enough for an axis-aligned rectangle.
std::vector<QuadView> Quads(const DrawList& list) {
  std::vector<QuadView> out;
  const auto& v = list.Vertices();
  const auto& idx = list.Indices();
  for (size_t it = 0; it < list.Items().size(); ++it) {
    const auto& item = list.Items()[it];
    for (uint32_t i = item.firstIndex; i + 6 <= item.firstIndex + item.indexCount; i += 6) {
      const auto& bl = v[idx[i]];
      const auto& tr = v[idx[i + 2]];
      // The UV corners mix both vertices because v runs down the page: the top-left takes u from
      // bl and v from tr.
      out.push_back({{bl.position.x, bl.position.y},
                     {tr.position.x, tr.position.y},
                     {bl.uv.x, tr.uv.y},
                     {tr.uv.x, bl.uv.y},
                     bl.color,
                     item.texture,
                     it});
    }
  }
  return out;
}

// The scale has to be set before Submit, because the label picks the pixel size of its glyphs from
// it. Each call starts with an empty list, so results of several calls can be compared.
DrawList Submitted(const Label& label, float pixelsPerUnit = kPixelsPerUnit) {
  DrawList list;
  list.SetPixelsPerUnit(pixelsPerUnit);
  label.Submit(list);
  return list;
}

int PageOf(rt::TextureId id) {
  auto& atlas = GlyphAtlas::Instance();
  for (int p = 0; p < atlas.PageCount(); ++p)
    if (atlas.PageTexture(p) == id) return p;
  return -1;
}

/// The highest alpha inside the quad's UV rectangle, and on its border.
std::pair<int, int> InkAndBorder(const QuadView& q) {
  constexpr int kSize = GlyphAtlas::kPageSize;
  const auto& page = GlyphAtlas::Instance().PagePixels(PageOf(q.texture));
  // Rounding recovers whole texel edges from UVs that went through float division; truncating
  // could move an edge by one texel.
  const int x0 = static_cast<int>(std::lround(q.uvMin.x * kSize)),
            x1 = static_cast<int>(std::lround(q.uvMax.x * kSize));
  const int y0 = static_cast<int>(std::lround(q.uvMin.y * kSize)),
            y1 = static_cast<int>(std::lround(q.uvMax.y * kSize));
  int ink = 0, border = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const int a = page[(static_cast<size_t>(y) * kSize + x) * 4 + 3];
      ink = std::max(ink, a);
      // The border is the outermost ring of texels inside the rectangle, the ones that bilinear
      // filtering would mix with a neighbouring glyph.
      if (x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1) border = std::max(border, a);
    }
  return {ink, border};
}

class LabelDraw : public test::TextTest {};

// Relies on the layout of the list: the first half of the quads are outlines and the second half
// glyphs in the same order, so quad i - half is the outline of glyph i.
TEST_F(LabelDraw, PutsEveryOutlineBehindEveryGlyph) {
  for (const std::string& text : {test::kEnglish, test::kThai, test::kKorean}) {
    SCOPED_TRACE(text);
    Label* label = MakeLabel(text, 0.6f);
    label->Obj().SetLocalPosition({1, -2, 3});
    label->SetSortingOrder(7);
    label->SetOutline(Color::FromHex(0x6a1030), 0.08f);
    const DrawList list = Submitted(*label);
    const auto quads = Quads(list);

    ASSERT_FALSE(quads.empty());
    ASSERT_EQ(quads.size() % 2, 0u) << "one outline for each glyph";
    const size_t half = quads.size() / 2;
    for (size_t i = 0; i < quads.size(); ++i) {
      const bool outline = i < half;
      EXPECT_EQ(quads[i].color, outline ? Color::FromHex(0x6a1030) : Color::White()) << i;
      if (i >= half) {
        EXPECT_LT(quads[i - half].min.x, quads[i].min.x) << "an outline is larger than its glyph";
        EXPECT_GT(quads[i - half].max.y, quads[i].max.y);
        // Less or equal, because an outline and its glyph may share one draw item; inside an item
        // the quad order decides.
        EXPECT_LE(quads[i - half].item, quads[i].item) << "and is submitted before it";
      }
      const auto [ink, border] = InkAndBorder(quads[i]);
      // Alpha is 0 to 255 here, so above 200 means a nearly solid part of the glyph lies in the
      // rectangle, not just a soft edge of it.
      EXPECT_GT(ink, 200) << "the UVs sit on the glyph's ink";
      EXPECT_EQ(border, 0) << "with a clear margin, so filtering takes nothing from a neighbour";
    }
    for (const auto& item : list.Items()) {
      // The item takes its depth from the object's z, set to 3 above, and its order from the
      // sorting order.
      EXPECT_FLOAT_EQ(item.z, 3);
      EXPECT_EQ(item.order, 7);
      EXPECT_GE(PageOf(item.texture), 0) << "drawn from the glyph atlas";
    }
    const rt::Bounds bounds = label->WorldBounds();
    // Quads carry a transparent margin, and marks may rise a little past the line.
    const float slack = 0.05f;
    for (const auto& q : quads) {
      EXPECT_GE(q.min.x, bounds.Min().x - slack);
      EXPECT_LE(q.max.x, bounds.Max().x + slack);
      EXPECT_GE(q.min.y, bounds.Min().y - slack);
      EXPECT_LE(q.max.y, bounds.Max().y + slack);
    }
  }
}

// Three letters give six quads, outlines 0 to 2 and glyphs 3 to 5. The nested tag has alpha 0x80,
// or 128 of 255, and the renderer 0.5, so both the outline and the glyph of G end up at about
// 0.251.
TEST_F(LabelDraw, ColoursGlyphsByTagAndTintsThemByTheRenderer) {
  Label* label = MakeLabel("<color=#ff0000>R<color=#00ff0080>G</color></color>B", 0.5f);
  label->SetColor(Color{1, 1, 1, 0.5f});
  label->SetOutline(Color::Black(), 0.05f);
  const auto quads = Quads(Submitted(*label));
  ASSERT_EQ(quads.size(), 6u);
  EXPECT_EQ(quads[0].color, (Color{0, 0, 0, 0.5f})) << "outlines fade with the renderer";
  EXPECT_NEAR(quads[1].color.a, 0.5f * 128 / 255.0f, 1e-5) << "and with their glyph's own alpha";
  EXPECT_EQ(quads[3].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(quads[4].color, (Color{0, 1, 0, 0.5f * 128 / 255.0f}));
  EXPECT_EQ(quads[5].color, (Color{1, 1, 1, 0.5f}));
  EXPECT_LT(quads[3].max.x, quads[4].min.x + 0.01f) << "left to right";

  // A scene file or automation writes the field itself.
  const rt::FieldInfo* field = Label::StaticType().FindField("outlineColor");
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->read(*label, rt::Value("#0000ff"), {}), "");
  EXPECT_EQ(Quads(Submitted(*label))[0].color, (Color{0, 0, 1, 0.5f}));
}

// The top colour is (1, 1, 0) and the bottom one (0, 0, 1), so going down the line red and green
// fall while blue rises. The first T is tagged red, which leaves just the red channel of that
// blend.
TEST_F(LabelDraw, AGradientRunsFromTheTopColourToTheFootOfEachLineAndSparesOutlines) {
  Label* label = MakeLabel("<color=#ff0000>T</color>\nT", 0.5f);
  label->SetOutline(Color::Black(), 0.05f);
  label->SetColor(Color::FromHex(0xffff00));
  label->SetGradient(true);
  label->SetBottomColor(Color::FromHex(0x0000ff));
  DrawList list = Submitted(*label);
  const auto& v = list.Vertices();
  ASSERT_EQ(v.size(), 16u);  // two outlines, then two glyphs, four corners each
  for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i].color, Color::Black()) << i;
  for (int glyph : {2, 3}) {
    SCOPED_TRACE(glyph);
    // Glyph 2 starts at vertex 8 and glyph 3 at vertex 12, after the eight outline vertices.
    const rt::DrawVertex* q = &v[static_cast<size_t>(glyph) * 4];
    // Corners 0 and 2 are diagonal, so comparing their heights tells which is the foot.
    const auto& foot = q[0].position.y < q[2].position.y ? q[0] : q[2];
    const auto& head = q[0].position.y < q[2].position.y ? q[2] : q[0];
    // A capital reaches from the baseline to near the top of the line: mostly the top colour
    // at its head, a mix at its foot; the red tag tints both ends.
    EXPECT_GT(head.color.r, foot.color.r);
    EXPECT_GT(head.color.r, 0.8f);
    if (glyph == 2) {
      EXPECT_EQ(head.color.g, 0.0f) << "the red tag multiplies the gradient";
      EXPECT_EQ(foot.color.b, 0.0f);
    } else {
      EXPECT_GT(head.color.g, foot.color.g);
      EXPECT_LT(head.color.b, foot.color.b);
    }
  }
  // Both lines are graded alike, each from its own baseline.
  EXPECT_NEAR(v[8].color.r, v[12].color.r, 1e-4);
  label->SetGradient(false);
  // Vertex 12 belongs to the untagged T, so with the gradient off it shows the plain label colour
  // again.
  EXPECT_EQ(Submitted(*label).Vertices()[12].color, Color::FromHex(0xffff00));
}

TEST_F(LabelDraw, DrawsGlyphsAtTheSizeTheScreenShowsThem) {
  struct Case {
    float pixelsPerEm;
    int drawn;
  };
  // The wanted size is rounded up to one of a set of steps, so nearby sizes share glyphs: 12.5
  // gives 16 and 41 gives 48. Sizes below 12 are drawn at 12 and sizes beyond 160 at 160, to be
  // scaled up by the quad.
  for (Case c : {Case{1, 12}, Case{12, 12}, Case{12.5f, 16}, Case{41, 48}, Case{100, 128}, Case{900, 160}})
    EXPECT_EQ(rt::text::DrawnPixelsFor(c.pixelsPerEm), c.drawn) << c.pixelsPerEm;

  Label* label = MakeLabel("Shiny", 0.5f);
  // The quads are copied out before the scale changes, since all three lists come from the same
  // label.
  const auto small = Quads(Submitted(*label, 100));
  const auto large = Quads(Submitted(*label, 300));
  label->Obj().SetLocalScale({2, 2, 1});
  const auto scaled = Quads(Submitted(*label, 150));
  ASSERT_EQ(small.size(), large.size());
  ASSERT_EQ(small.size(), scaled.size());
  for (size_t i = 0; i < small.size(); ++i) {
    const float texelsSmall = (small[i].uvMax.y - small[i].uvMin.y) * GlyphAtlas::kPageSize;
    const float texelsLarge = (large[i].uvMax.y - large[i].uvMin.y) * GlyphAtlas::kPageSize;
    const float texelsScaled = (scaled[i].uvMax.y - scaled[i].uvMin.y) * GlyphAtlas::kPageSize;
    const float world = small[i].max.y - small[i].min.y;
    // 0.5 units a line is 0.4 per em: 40 pixels at 100 a unit, 120 at 300, 120 at 150 and twice the size.
    EXPECT_NEAR(texelsSmall / world, 40 / 0.4f, 40 / 0.4f * 0.05f) << "drawn at 40";
    EXPECT_NEAR(texelsLarge / (large[i].max.y - large[i].min.y), 128 / 0.4f, 128 / 0.4f * 0.05f)
        << "drawn at 128 for 120";
    // Texel counts are compared directly here, because the scaled quad is twice as large in the
    // world and its density would be half.
    EXPECT_NEAR(texelsScaled, texelsLarge, 1) << "scale counts as screen size";
    EXPECT_NEAR(large[i].max.y - large[i].min.y, world, 0.02f) << "at the same place in the world";
    EXPECT_NEAR(large[i].min.x, small[i].min.x, 0.02f);
  }
}

// The atlas is shared by all labels and is emptied when its pages are full, so a glyph position
// remembered from before may point at other ink. The generation number tells that this has
// happened.
TEST_F(LabelDraw, FindsItsGlyphsAgainWhenTheAtlasStartsOver) {
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  // Starts from empty pages, so what earlier tests drew does not decide when they fill up.
  atlas.Clear();
  Label* first = MakeLabel(test::kKorean, 2.0f);
  first->SetOutline(Color::Black(), 0.1f);
  ASSERT_FALSE(Quads(Submitted(*first)).empty());
  const uint32_t generation = atlas.Generation();
  // Enough different large syllables, with outlines, to fill every page.
  std::string many;
  // Ninety consecutive syllables from U+AC00. At size 2 an em is 1.6 units, or 160 pixels, the
  // largest size glyphs are drawn at.
  for (char32_t c = 0xAC00; c < 0xAC00 + 90; ++c) rt::text::AppendUtf8(many, c);
  Label* flood = MakeLabel(many, 2.0f);
  flood->SetOutline(Color::Black(), 0.1f);
  // The returned list is dropped; the call matters for the glyphs it puts into the atlas.
  Submitted(*flood);
  // Fatal, because without a restart the rest of the test would pass without checking anything.
  ASSERT_NE(atlas.Generation(), generation) << "the pages filled up";
  EXPECT_LE(atlas.PageCount(), GlyphAtlas::kMaxPages);

  // Submitting again has to look the glyphs up anew. Stale UVs would likely show empty texels or
  // cut through another glyph.
  const auto quads = Quads(Submitted(*first));
  ASSERT_FALSE(quads.empty());
  for (const auto& q : quads)
    EXPECT_GT(InkAndBorder(q).first, 200) << "each quad shows a glyph of the new atlas";
}

TEST_F(LabelDraw, ShowsEnglishThaiAndKoreanSharpWithAnOutline) {
  const Color background = Color::FromHex(0x2b6fb5);
  const Color outline = Color::FromHex(0x7a1838);
  // At 100 pixels a unit this covers 10.8 by 7.6 units, so y from -3.8 to 3.8 is visible and all
  // the lines below fall inside it.
  test::Canvas canvas(1080, 760, kPixelsPerUnit, background);
  struct Line {
    const std::string text;
    float size, y;
  };
  const Line lines[] = {
      {"Level <color=#ffd34d>24</color> complete!", 0.9f, 2.6f},
      {test::kThai, 0.8f, 1.2f},
      {test::kKorean, 0.8f, -0.2f},
      {"Small print: " + test::kThaiNoSpaces, 0.3f, -1.3f},
      {"<color=#ffd34d>작은 글씨</color> " + test::kEnglish, 0.3f, -1.9f},
      {"Wrapped and fitted into a box: " + test::kKoreanNoSpaces + " " + test::kThaiNoSpaces, 0.5f, -2.9f},
  };
  int fill = 0, rim = 0;
  for (const Line& line : lines) {
    Label* label = MakeLabel(line.text, line.size);
    label->Obj().SetLocalPosition({0, line.y, 0});
    label->SetOutline(outline, 0.09f);
    // True just for the last line, at -2.9, which is too long for the picture and is wrapped and
    // shrunk into its box.
    if (line.y < -2.5f) {
      label->SetBoxSize({9.5f, 0.8f});
      label->SetFit(true);
    }
    // Drawn at once, while the pages still hold the glyphs this list points to; a later label
    // could restart the atlas.
    canvas.Draw(Submitted(*label));
  }
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const Color c = canvas.At(x, y);
      // Neither the blue background nor the yellow tagged words reach 0.95 in all three channels,
      // so these are the insides of white letters.
      if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) ++fill;
      if (std::abs(c.r - outline.r) < 0.05f && std::abs(c.g - outline.g) < 0.05f &&
          std::abs(c.b - outline.b) < 0.05f)
        ++rim;
    }
  // The picture has 820800 pixels, so this asks for about 2.4 percent of it in solid white.
  // Blurred or missing lines would lower the count.
  EXPECT_GT(fill, 20000) << "white glyphs";
  EXPECT_GT(rim, fill / 3) << "in a visible outline";
  // The picture is written just when the variable names a path, so an ordinary run leaves no file
  // behind.
  if (const char* path = std::getenv("PEBBLO_TEXT_PICTURE")) EXPECT_TRUE(canvas.Save(path)) << path;
}

}  // namespace

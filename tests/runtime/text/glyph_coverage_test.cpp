// Every character the game writes in English, Thai and Korean has a glyph in some font, each
// cluster is drawn from a face that has all of its characters, and what no font has is left out
// with a warning rather than drawn as a box.
#include <gtest/gtest.h>

#include "runtime/text/clusters.h"
#include "runtime/text/markup.h"
#include "runtime/text/text_layout.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"
#include "text_fixture.h"

namespace {

using rt::FontFace;
using rt::Fonts;

class GlyphCoverage : public test::TextTest {};

// Runs each sample through parsing, clustering and measuring, as separate steps, so that a failure
// shows which one lost a character.
TEST_F(GlyphCoverage, EverySampleCharacterHasAFaceThatDrawsItsWholeCluster) {
  struct Case {
    const std::string* text;
    FontFace face;  // the face of the script's letters
  };
  for (Case c : {Case{&test::kEnglish, FontFace::Main}, Case{&test::kThai, FontFace::Thai},
                 Case{&test::kThaiNoSpaces, FontFace::Thai}, Case{&test::kKorean, FontFace::Korean},
                 Case{&test::kKoreanNoSpaces, FontFace::Korean}}) {
    auto chars = rt::text::ParseMarkup(*c.text);
    for (const auto& ch : chars)
      EXPECT_TRUE(Fonts::FaceFor(ch.code).has_value()) << "U+" << std::hex << static_cast<uint32_t>(ch.code);
    auto clusters = rt::text::MakeClusters(chars);
    // MeasureClusters edits the list in place and removes what no font can draw, so the count has
    // to be taken before it.
    const size_t before = clusters.size();
    rt::text::MeasureClusters(clusters);
    EXPECT_EQ(clusters.size(), before) << "nothing was dropped from " << *c.text;
    bool sawScript = false;
    for (const auto& cl : clusters) {
      if (cl.kind != rt::text::ClusterKind::Glyph) continue;
      // DecodeUtf8 moves pos forward past the character it reads, which is why the loop has no
      // step of its own.
      for (size_t pos = 0; pos < cl.utf8.size();) {
        const char32_t code = rt::text::DecodeUtf8(cl.utf8, pos);
        EXPECT_TRUE(Fonts::Provides(cl.face, code))
            << cl.utf8 << " U+" << std::hex << static_cast<uint32_t>(code);
      }
      EXPECT_GT(cl.advance, 0) << cl.utf8;
      // One cluster in the script's own face is enough, since a sample may mix in characters drawn
      // from other faces.
      sawScript = sawScript || cl.face == c.face;
    }
    EXPECT_TRUE(sawScript) << *c.text;
  }
  // Shows that the main font lacks these letters, so the Thai and Korean cases above really
  // exercise the other faces.
  EXPECT_FALSE(Fonts::Provides(FontFace::Main, U'\u0e01'))
      << "Thai comes from its fallback, not the main font";
  EXPECT_FALSE(Fonts::Provides(FontFace::Main, U'\ud55c'));
}

TEST_F(GlyphCoverage, LeavesOutWhatNoFontHasWithAWarning) {
  test::ExpectErrors seen;
  auto clusters = rt::text::MakeClusters(rt::text::ParseMarkup("ok \U0001F600 \U0001F600!"));
  rt::text::MeasureClusters(clusters);
  std::string kept;
  for (const auto& c : clusters) kept += c.utf8;
  // Both emoji go but the spaces around them stay, which leaves two spaces before the exclamation
  // mark.
  EXPECT_EQ(kept, "ok  !");
  ASSERT_EQ(seen.Warnings().size(), 1u) << "one warning for the character, however often it comes";
  EXPECT_NE(seen.Warnings()[0].find("U+1F600"), std::string::npos);
  EXPECT_TRUE(seen.Errors().empty());
}

class FontFiles : public test::EngineTest {};

TEST_F(FontFiles, AMissingFontIsOneErrorNamingIt) {
  test::ExpectErrors seen;
  rt::Fonts::SetRoot("/nonexistent-assets");
  EXPECT_FALSE(rt::Fonts::Load());
  // The second failed load must add no further error, as the count below checks.
  EXPECT_FALSE(rt::Fonts::Load());
  EXPECT_FALSE(rt::Fonts::FaceFor(U'a').has_value());
  ASSERT_EQ(seen.Errors().size(), 1u);
  EXPECT_NE(seen.Errors()[0].find("main.ttf"), std::string::npos) << seen.Errors()[0];
  auto* label = rt::Object::Create("Label")->Add<rt::Label>();
  label->SetText("Nothing to draw with");
  // With no font loaded, layout has to come back empty rather than fail.
  EXPECT_EQ(label->LineCount(), 0);
  // The folder and the loaded state belong to Fonts as a whole, not to this test, so both are
  // reset. It also shows that an earlier failure does not block a later Load.
  rt::Fonts::Unload();
  rt::Fonts::SetRoot("");
  EXPECT_TRUE(rt::Fonts::Load()) << "no folder given: the game's own assets";
  rt::Fonts::Unload();
}

}  // namespace

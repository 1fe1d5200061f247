#pragma once
/// Labels on a fresh engine, with the fonts that the build copied into its assets folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/core/object.h"
#include "runtime/text/fonts.h"
#include "runtime/text/label.h"
#include "support/engine_fixture.h"

namespace test {

class TextTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const char* assets = std::getenv("PEBBLO_ASSETS");
    ASSERT_NE(assets, nullptr) << "ctest sets PEBBLO_ASSETS to the build's assets folder";
    rt::Fonts::SetRoot(assets);
    ASSERT_TRUE(rt::Fonts::Load());
  }

  static rt::Label* MakeLabel(const std::string& text, float fontSize = 0.5f) {
    auto* label = rt::Object::Create("Label")->Add<rt::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
  }
};

// Sample lines in the game's three scripts.
inline const std::string kEnglish = "Level complete! Tap to go on";
inline const std::string kThai = "ยินดีด้วย คุณผ่านด่านนี้แล้ว";  // "well done, you passed this level"
inline const std::string kThaiNoSpaces = "ขอบคุณที่เล่นเกมของเรามากๆเลยนะครับ";
// The same with its words marked by zero-width spaces, as the game's Thai texts are written.
inline const std::string kThaiMarked =
    "ขอบคุณ\u200bที่\u200bเล่น\u200bเกม\u200bของ\u200bเรา\u200bมากๆ\u200bเลย\u200bนะ\u200bครับ";
inline const std::string kKorean = "축하합니다! 레벨을 완료했습니다";
inline const std::string kKoreanNoSpaces = "다음레벨로넘어가려면화면을눌러주세요";

}  // namespace test

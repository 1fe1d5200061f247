// The words of the lessons: every text key a lesson or a help page shows is written in each of the
// game's five languages, and only the lessons whose English wording is fixed show text as written.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "runtime/assets/resources.h"
#include "runtime/core/value.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_script.h"

namespace {

constexpr const char* kLanguages[] = {"en", "br", "id", "th", "vn"};

/// The lessons whose texts are fixed English sentences, shown as written in every language. Every
/// other lesson speaks through text keys, so that a player reads it in the game's language.
const std::set<std::string> kFixedEnglish = {
    "tutorial_1_2_B", "tutorial_1_3_B", "tutorial_2_A", "tutorial_2_D", "tutorial_3", "tutorial_3_C",
    "tutorial_3_D", "tutorial_4_0_B", "tutorial_4_1", "tutorial_6_A", "tutorial_6_C", "tutorial_7",
    "tutorial_8", "tutorial_12_B", "tutorial_13_A", "tutorial_13_B", "tutorial_16_C", "tutorial_97_A",
    "tutorial_129", "tutorial_144", "tutorial_166", "tutorial_187_B", "tutorial_208", "tutorial_250_B",
    "tutorial_313_A", "TutorialChange_lollipop", "TutorialItemHammer", "TutorialSpreader_brush",
    "tutorialspreader_brush",
    // Copies of the lessons above under other ids.
    "tutorial_523_A", "tutorial_523_B", "tutorial_49_A", "tutorial_586_B", "tutorial_229_B"};

/// The help pages and the lesson overlay (its buttons), which show localized texts.
constexpr const char* kPages[] = {"templates/popups/HowToPlayPopup.yaml",
                                  "templates/overlays/TutorialOverlay.yaml"};

class LessonTexts : public test::EngineTest {
 protected:
  static std::set<std::string> Keys(const std::string& language) {
    std::set<std::string> keys;
    const rt::Value* doc = rt::Resources::LoadValue("Localization/localization_" + language + ".json");
    if (doc && doc->AsList())
      for (const rt::Value& entry : *doc->AsList())
        if (const rt::Value* key = entry.Find("key")) keys.insert(key->AsString().value_or(""));
    return keys;
  }

  static std::map<std::string, TutorialScript> AllScripts() {
    const rt::Value* inUse = rt::Resources::LoadValue(TutorialScripts::kFile);
    const rt::Value* others = rt::Resources::LoadValue(TutorialScripts::kOtherFile);
    if (!inUse || !others) return {};
    auto all = TutorialScripts::Parse(*inUse);
    all.merge(TutorialScripts::Parse(*others, all));
    return all;
  }

  /// The keys of every `LocalizationText` in a template, however deep.
  static void PageKeys(const rt::Value& v, std::set<std::string>& out) {
    if (const auto* list = v.AsList())
      for (const rt::Value& item : *list) PageKeys(item, out);
    if (const auto* map = v.AsMap()) {
      const rt::Value* type = v.Find("type");
      const rt::Value* key = v.Find("key");
      if (type && key && type->AsString() == "LocalizationText") out.insert(key->AsString().value_or(""));
      for (const auto& [name, item] : *map) PageKeys(item, out);
    }
  }
};

TEST_F(LessonTexts, EveryKeyALessonOrPageShowsIsWrittenInAllFiveLanguages) {
  const auto scripts = AllScripts();
  ASSERT_GE(scripts.size(), 122u);
  std::map<std::string, std::string> used;  // key, where it is shown
  for (const auto& [id, s] : scripts) {
    if (s.kind == TutorialScript::KIND::MESSAGE && !s.literal) used.emplace(s.message, id);
    for (const TutorialPhaseRow& row : s.phases)
      if (!row.literal) used.emplace(row.textKey, id);
  }
  for (const char* page : kPages) {
    const rt::Value* doc = rt::Resources::LoadValue(page);
    ASSERT_NE(doc, nullptr) << page;
    std::set<std::string> keys;
    PageKeys(*doc, keys);
    for (const std::string& key : keys) used.emplace(key, page);
  }
  ASSERT_TRUE(used.contains("howto_page5") && used.contains("tutorial_01") && used.contains("lesson_80_1"));
  for (const char* language : kLanguages) {
    const std::set<std::string> keys = Keys(language);
    for (const auto& [key, where] : used)
      EXPECT_TRUE(keys.contains(key)) << language << " lacks " << key << " (" << where << ")";
  }
}

TEST_F(LessonTexts, OnlyTheLessonsOfFixedEnglishShowTextAsWritten) {
  const auto scripts = AllScripts();
  ASSERT_GE(scripts.size(), 122u);
  for (const auto& [id, s] : scripts) {
    bool anyLiteral = s.kind == TutorialScript::KIND::MESSAGE && s.literal;
    for (const TutorialPhaseRow& row : s.phases) anyLiteral = anyLiteral || row.literal;
    if (kFixedEnglish.contains(id)) continue;
    EXPECT_FALSE(anyLiteral) << id << " shows a text that no language file holds";
  }
  for (const std::string& id : kFixedEnglish) EXPECT_TRUE(scripts.contains(id)) << id;
}

}  // namespace

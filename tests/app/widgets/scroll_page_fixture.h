#pragma once
/// A pager on the real engine, built from a scene entry as a screen would write it: a sideways
/// scroll area 9 units wide (the page camera's view), its background item, a listener that writes
/// down what it hears, and the pages under the area's content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/widgets/scroll_page_listener.h"
#include "app/widgets/spr_ui_scroll_page.h"
#include "support/engine_fixture.h"

namespace rt {
class UiItem;
}

/// Hears the pager; shows every level button whose number is even.
class PageSpy : public rt::Component, public IScrollPage, public IScrollLevel {
  RT_COMPONENT(PageSpy)
 public:
  struct Level {
    rt::Object* level;
    int page, number;
  };
  std::vector<int> changed;
  std::vector<std::pair<std::string, int>> updated;  // page object's name, page number
  std::vector<Level> levels;
  std::vector<int> swipes;

  void OnChangedPage(SprUIScrollPage&, rt::Object*, int pageIndex) override { changed.push_back(pageIndex); }
  void OnUpdatePage(SprUIScrollPage&, rt::Object* page, int pageIndex) override;
  void OnUpdateLevel(SprUIScrollPage&, rt::Object* level, int pageIndex, int levelIndex,
                     bool& enable) override;
  void OnCompleteSwipe(int left) { swipes.push_back(left); }
};

class ScrollPageTest : public test::EngineTest {
 protected:
  static constexpr float kPageWidth = 9;  // a camera of half height 8 on the 9 : 16 screen

  /// Builds the pager with `fields` added to its component, and `pages` (YAML list items) under
  /// the content. Answers null when the pager did not come up.
  SprUIScrollPage* Build(const std::string& fields, const std::string& pages = "");
  /// `n` designed pages named D0, D1, ...
  static std::string Designed(int n);

  /// A press, the content moved by `diff` of the scroll, `steps` frames held, and the release.
  void Drag(float diff, int steps);
  /// Steps until the glide is over; answers how many steps it took.
  int Glide(int limit = 120);

  SprUIScrollPage* pager = nullptr;
  PageSpy* spy = nullptr;
  rt::UiItem* item = nullptr;
  rt::Object* root = nullptr;
};

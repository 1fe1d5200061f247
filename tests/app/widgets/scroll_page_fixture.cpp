/*
 * Builds a pager from scene text and drives it as a finger would. Build fills the template, has
 * the loader make the objects and keeps pointers to the pager, its listener and its background
 * item. Drag and Glide then use those pointers, so they need a Build that succeeded.
 */
#include "scroll_page_fixture.h"

#include <fmt/format.h>

#include "runtime/assets/scene_loader.h"
#include "runtime/assets/value_io.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/ui/ui_item.h"

RT_DESCRIBE(PageSpy, rt::Component) { d.Message("OnCompleteSwipe", &PageSpy::OnCompleteSwipe); }

void PageSpy::OnUpdatePage(SprUIScrollPage&, rt::Object* page, int pageIndex) {
  updated.emplace_back(page->Name(), pageIndex);
}

void PageSpy::OnUpdateLevel(SprUIScrollPage&, rt::Object* level, int pageIndex, int levelIndex,
                            bool& enable) {
  levels.push_back({level, pageIndex, levelIndex});
  // Answers through the reference: levels 0, 2 and 4 are shown, 1 and 3 hidden, so a test can tell
  // that the pager obeys.
  enable = levelIndex % 2 == 0;
}

SprUIScrollPage* ScrollPageTest::Build(const std::string& fields, const std::string& pages) {
  // Doubled braces come out of fmt as single ones. Extra fields get a leading comma only if there
  // are some, and an empty page list becomes [] so that the YAML stays valid.
  std::string text = fmt::format(R"(
name: Pager
components:
  - {{type: UiScrollArea, content: Content, horizontal: true, vertical: false, inertia: false,
     elastic: false, viewSize: [9, 6], contentSize: [9, 6]}}
  - {{type: BoxCollider, size: [9, 6]}}
  - {{type: UiItem}}
  - {{type: SprUIScrollPage, pageCamera: Cam, eventListener: Listener{}{}}}
children:
  - name: Cam
    components: [{{type: Camera, orthographicSize: 8}}]
  - name: Listener
    components: [{{type: PageSpy}}]
  - name: Content
    children: {}
)",
                                 fields.empty() ? "" : ", ", fields, pages.empty() ? "[]" : "\n" + pages);
  rt::ParseResult parsed = rt::ParseYaml(text, "pager.yaml");
  EXPECT_TRUE(parsed.value) << parsed.error;
  // The expectation above does not end the function, so this return keeps a failed parse from
  // being dereferenced.
  if (!parsed.value) return nullptr;
  root = rt::SceneLoader::BuildObject(*parsed.value);
  if (!root) return nullptr;
  pager = root->Get<SprUIScrollPage>();
  spy = root->Find("Listener")->Get<PageSpy>();
  item = root->Get<rt::UiItem>();
  return pager;
}

std::string ScrollPageTest::Designed(int n) {
  std::string out;
  // The six spaces place each entry under Content's children in the template; other indentation
  // would change the structure of the YAML.
  for (int i = 0; i < n; ++i) out += fmt::format("      - name: D{}\n", i);
  return out;
}

void ScrollPageTest::Drag(float diff, int steps) {
  // Raises the item's events directly, without pointer input. The scroll moves between press and
  // release, and the number of held frames sets how fast the swipe looks.
  item->onDown.Raise(*item);
  pager->SetValue(pager->Value() + diff);
  Step(steps);
  item->onRelease.Raise(*item);
}

int ScrollPageTest::Glide(int limit) {
  int steps = 0;
  // The limit keeps a glide that never ends from hanging the test. A result equal to it can mean
  // that the pager was still moving.
  while (pager->IsTweening() && steps < limit) {
    Step();
    ++steps;
  }
  return steps;
}

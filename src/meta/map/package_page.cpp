/*
 * Builds and places a grid of level buttons from the sizes the pager gives. Reset stores the grid
 * size, adds missing buttons and then positions them through the index operator, which answers
 * null for a button that is not there.
 */
#include "meta/map/package_page.h"

#include "app/widgets/spr_ui_scroll_page.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(PackagePage, LevelPackage) { d.Field("levels", &PackagePage::levels_); }

namespace {
constexpr float kButtonZ = -1;
}

void PackagePage::Reset(SprUIScrollPage& scrollPage) {
  packageWidth_ = scrollPage.PackageWidth();
  packageHeight_ = scrollPage.PackageHeight();
  const int w = packageWidth_, h = packageHeight_;
  if (rt::Object* levelTemplate = scrollPage.LevelTemplate()) {
    // Only the shortfall is made, so a repeated Reset reuses the buttons and just moves them.
    while (static_cast<int>(levels_.size()) < w * h)
      levels_.emplace_back(rt::Object::Instantiate(*levelTemplate, &Obj()));
  }
  if (h == 0) return;
  const glm::vec2 size = scrollPage.LevelSize(), margin = scrollPage.PackageMargin(),
                  offset = scrollPage.PackageOffset();
  // Margins lie between buttons only: three of width 100 with margin 10 take 320, which puts their
  // centres at -110, 0 and 110.
  const float width = size.x * static_cast<float>(w) + margin.x * static_cast<float>(w - 1);
  const float height = size.y * static_cast<float>(h) + margin.y * static_cast<float>(h - 1);
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      rt::Object* level = (*this)[static_cast<size_t>(j + w * i)];
      if (!level) continue;
      float x = offset.x + size.x * 0.5f + (margin.x + size.x) * static_cast<float>(j) - width * 0.5f;
      float y = offset.y + height * 0.5f - (margin.y + size.y) * static_cast<float>(i) - size.y * 0.5f;
      level->SetLocalPosition({x, y, kButtonZ});
    }
  }
}

rt::Object* PackagePage::operator[](size_t index) const {
  if (levels_.empty() || index >= levels_.size()) return nullptr;
  return levels_[index].Get();
}

#pragma once
/// `PackagePage`: the level buttons on one page of the map's paged scroll, laid out as a grid.
///
/// The pager adds it to its page template when the template has none, and asks each page copy to
/// `Reset` for its grid. The buttons are copies of the pager's level template, made under the page
/// as needed and never removed, so a smaller grid leaves the spare buttons where they were.
#include <vector>

#include "app/widgets/level_package.h"
#include "runtime/core/ref.h"

namespace rt {
class Object;
}

class PackagePage : public LevelPackage {
  RT_COMPONENT(PackagePage)
 public:
  /// Takes the grid size from `scrollPage`, makes buttons until there are width x height, and places
  /// button j + width x i (row i from the top, column j from the left) so that the grid is centred
  /// on the page, shifted by the pager's package offset, at z -1. A pager without a level template
  /// makes no buttons; a grid of height 0 places none.
  void Reset(SprUIScrollPage& scrollPage) override;
  /// The button at `index`; null when the page holds no buttons or `index` is not below their count.
  rt::Object* operator[](size_t index) const override;

  const std::vector<rt::Ref<rt::Object>>& Levels() const { return levels_; }
  int PackageWidth() const { return packageWidth_; }
  int PackageHeight() const { return packageHeight_; }

 private:
  int packageWidth_ = 0;
  int packageHeight_ = 0;
  std::vector<rt::Ref<rt::Object>> levels_;
};

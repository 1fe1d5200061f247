#pragma once
/// `WorldMapTheme`: marks the root object of one theme's part of the path map. The scene sets the
/// theme's index and the heights where that part begins and ends; `Init` finds the theme itself in
/// the level set.
#include "runtime/core/component.h"

namespace Data {
class Theme;
}

class WorldMapTheme : public rt::Component {
  RT_COMPONENT(WorldMapTheme)
 public:
  /// `theme` = the level set's theme at `themeIndex`; none without a level set or such a theme.
  void Init();

  int themeIndex = 0;
  float topPosition = 0;
  float bottomPosition = 0;
  Data::Theme* theme = nullptr;
};

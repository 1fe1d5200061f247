#pragma once
/// `BottomSlideTap`: the world overlay's tab bar. Each tab has a plain icon and a lit one; the tab of
/// the current page shows its lit icon, the others their plain one.
///
/// The first highlight after the bar is made waits one frame (the pages settle their first layout in
/// that frame); every later one takes effect at once.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Object;
}

class BottomSlideTap : public rt::Component {
  RT_COMPONENT(BottomSlideTap)
 public:
  /// One entry per tab, in page order.
  std::vector<rt::Ref<rt::Object>> buttons;
  std::vector<rt::Ref<rt::Object>> selectIcons;
  std::vector<rt::Ref<rt::Object>> icons;
  /// Set one frame after the first highlight request, and true from then on.
  bool setting = false;

  /// Lights the tab of `name`: "BtnShop" 0, "BtnMain" 1, "BtnDailyQuest" 2, any other name 0.
  void SlideHover(std::string name);
  /// The tab index of a tab name, as `SlideHover` reads it.
  static int TabIndex(std::string_view name);

 private:
  rt::Task CoDeferredHover(std::string name);
  rt::TaskHandle deferred_;
};

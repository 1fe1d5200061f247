/*
 * Lights one tab by switching every tab's plain and lit icon. The first request goes through a
 * one-frame task that sets `setting` and calls `SlideHover` again; later requests run directly.
 */
#include "meta/overlay/bottom_slide_tap.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(BottomSlideTap, rt::Component) {
  d.Field("buttons", &BottomSlideTap::buttons);
  d.Field("selectIcons", &BottomSlideTap::selectIcons);
  d.Field("icons", &BottomSlideTap::icons);
  d.Field("setting", &BottomSlideTap::setting);
}

int BottomSlideTap::TabIndex(std::string_view name) {
  if (name == "BtnMain") return 1;
  if (name == "BtnDailyQuest") return 2;
  return 0;
}

void BottomSlideTap::SlideHover(std::string name) {
  if (!setting) {
    // A further request within the same frame replaces the waiting one, so the last name asked for
    // is lit.
    deferred_.Stop();
    deferred_ = StartTask(CoDeferredHover(std::move(name)));
    return;
  }
  const size_t lit = static_cast<size_t>(TabIndex(name));
  auto show = [](const std::vector<rt::Ref<rt::Object>>& list, size_t i, bool on) {
    if (i < list.size())
      if (rt::Object* o = list[i].Get()) o->SetActive(on);
  };
  for (size_t i = 0; i < buttons.size(); ++i) {
    show(selectIcons, i, false);
    show(icons, i, false);
    if (i == lit)
      show(selectIcons, i, true);
    else
      show(icons, i, true);
  }
}

rt::Task BottomSlideTap::CoDeferredHover(std::string name) {
  co_await rt::NextFrame();
  // Set before the call, or `SlideHover` would defer once more.
  setting = true;
  SlideHover(std::move(name));
}

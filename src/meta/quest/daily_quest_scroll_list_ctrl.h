#pragma once
/// `DailyQuestScrollListCtrl`: sizes the quest page's scroll area to its rows when it is enabled:
/// no scrolling while all rows fit (`maxViewItem`), otherwise `deltaContentLength` more for each
/// row beyond them.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Object;
class UiScrollArea;
}  // namespace rt

class DailyQuestScrollListCtrl : public rt::Component {
  RT_COMPONENT(DailyQuestScrollListCtrl)
 public:
  rt::Ref<rt::UiScrollArea> uiScrollScript;
  /// Holds the rows.
  rt::Ref<rt::Object> contentRoot;
  int maxViewItem = 3;
  float startContentLength = 0;
  float deltaContentLength = 0;

  /// Counts the active rows under `contentRoot` and sets the scroll area's content length.
  void RefreshContentLength();

 protected:
  void OnEnable() override { RefreshContentLength(); }
};

#pragma once
/// `HowToPlayPopupHandler`: the popup "HowToPlayPopup", a picture guide of five pages that the pause
/// popup's help button and the settings' how-to-play button open. Next turns the page; on the last
/// page OK takes its place; OK, the close button and the back key close the popup. Every opening
/// starts on the first page. It hands back no result.
#include <any>

#include "app/scene/handlers.h"
#include "app/widgets/scroll_page_listener.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

class SprUIScrollPage;
namespace rt {
class Label;
class UiItem;
}  // namespace rt

class HowToPlayPopupHandler : public rt::Component, public IPopupWnd, public IScrollPage {
  RT_COMPONENT(HowToPlayPopupHandler)
 public:
  static constexpr const char* kPopupName = "HowToPlayPopup";
  /// Fixed whatever the pager holds; the last page has index 4.
  static constexpr int kPageCount = 5;

  rt::Ref<rt::Object> cam, curtain;
  rt::Ref<SprUIScrollPage> _scrollPage;
  rt::Ref<rt::Label> pageNum;
  rt::Ref<rt::Object> btnNext, btnOk;

  void DoDataExchange() override {}
  /// First page at once, Next shown, OK hidden; the parameter is not read.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  void OnEscape();
  /// Next unless on the last page, OK only there, and the counter "n/5".
  void OnChangedPage(SprUIScrollPage& scrollPage, rt::Object* page, int pageIndex) override;
  void OnUpdatePage(SprUIScrollPage& scrollPage, rt::Object* page, int pageIndex) override {}
  void OnClickClose(rt::UiItem* item);
  void OnClickNext();
  void OnClickOk();
};

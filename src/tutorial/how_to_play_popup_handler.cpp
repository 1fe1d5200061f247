/*
 * Drives the guide popup by keeping its buttons and counter in step with the pager. OnClickNext
 * only asks the pager to turn; the visible state follows in OnChangedPage, which gets the new
 * index. The close button and OK play a click and then leave through OnEscape, the one place that
 * closes the popup. References are checked before use, so a missing widget is skipped.
 */
#include "tutorial/how_to_play_popup_handler.h"

#include <fmt/format.h>

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/widgets/spr_ui_scroll_page.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"

RT_DESCRIBE(HowToPlayPopupHandler, rt::Component) {
  d.Field("cam", &HowToPlayPopupHandler::cam);
  d.Field("curtain", &HowToPlayPopupHandler::curtain);
  d.Field("_scrollPage", &HowToPlayPopupHandler::_scrollPage);
  d.Field("pageNum", &HowToPlayPopupHandler::pageNum);
  d.Field("btnNext", &HowToPlayPopupHandler::btnNext);
  d.Field("btnOk", &HowToPlayPopupHandler::btnOk);
  d.Message("DoDataExchange", &HowToPlayPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &HowToPlayPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &HowToPlayPopupHandler::OnLeavePopup);
  d.Message("OnEscape", &HowToPlayPopupHandler::OnEscape);
  d.Message("OnClickClose", &HowToPlayPopupHandler::OnClickClose);
  d.Message("OnClickNext", &HowToPlayPopupHandler::OnClickNext);
  d.Message("OnClickOk", &HowToPlayPopupHandler::OnClickOk);
}

namespace {

constexpr float kFirstPageSeconds = 0.5f;
constexpr const char* kClick = "button_click";

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void HowToPlayPopupHandler::OnEnterPopup(const std::any&) {
  if (SprUIScrollPage* pager = _scrollPage.Get()) pager->ChangePage(0, false, kFirstPageSeconds);
  // Set here directly too, so the buttons suit page 0 even if the pager reports no change, after
  // an opening that ended on the last page.
  Show(btnNext, true);
  Show(btnOk, false);
}

void HowToPlayPopupHandler::OnEscape() { Scene::ClosePopup(kPopupName); }

void HowToPlayPopupHandler::OnChangedPage(SprUIScrollPage&, rt::Object*, int pageIndex) {
  // Indices count from 0: index 0 shows Next and "1/5", index 4 shows OK and "5/5".
  const bool last = pageIndex == kPageCount - 1;
  Show(btnNext, !last);
  Show(btnOk, last);
  if (rt::Label* l = pageNum.Get()) l->SetText(fmt::format("{}/{}", pageIndex + 1, kPageCount));
}

void HowToPlayPopupHandler::OnClickClose(rt::UiItem*) {
  KXSoundHelper::Play(kClick);
  OnEscape();
}

void HowToPlayPopupHandler::OnClickNext() {
  KXSoundHelper::Play(kClick);
  if (SprUIScrollPage* pager = _scrollPage.Get()) pager->GoToNextPage();
}

void HowToPlayPopupHandler::OnClickOk() {
  KXSoundHelper::Play(kClick);
  OnEscape();
}

/*
 * Fills the notice popup and carries out its button. `OnEnterPopup` keeps the notice's quit flag,
 * which picks the visible button word and later decides in `OnEscape` whether the game ends or the
 * popup closes.
 */
#include "boot/store_notice_popup_handler.h"

#include <utility>

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/runtime.h"
#include "runtime/text/label.h"

namespace {
constexpr const char* kClick = "button_click";
}

RT_DESCRIBE(StoreNoticePopupHandler, rt::Component) {
  d.Field("message", &StoreNoticePopupHandler::message_);
  d.Field("okLabel", &StoreNoticePopupHandler::okLabel_);
  d.Field("quitLabel", &StoreNoticePopupHandler::quitLabel_);
  d.Message("DoDataExchange", &StoreNoticePopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &StoreNoticePopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &StoreNoticePopupHandler::OnLeavePopup);
  d.Message("OnClickOk", &StoreNoticePopupHandler::OnClickOk);
  d.Message("OnEscape", &StoreNoticePopupHandler::OnEscape);
}

void StoreNoticePopupHandler::Show(StoreNotice notice) { Scene::QueuePopup(kPopupName, std::move(notice)); }

void StoreNoticePopupHandler::OnEnterPopup(const std::any& param) {
  // The pointer form of `any_cast` gives null for an empty or differently typed param instead of
  // throwing; the popup then shows an empty message and the OK word.
  const auto* notice = std::any_cast<StoreNotice>(&param);
  quitOnClose_ = notice && notice->quitOnClose;
  if (rt::Label* label = message_.Get()) label->SetText(notice ? notice->message : std::string());
  if (rt::Object* ok = okLabel_.Get()) ok->SetActive(!quitOnClose_);
  if (rt::Object* quit = quitLabel_.Get()) quit->SetActive(quitOnClose_);
}

void StoreNoticePopupHandler::OnClickOk() {
  KXSoundHelper::Play(kClick);
  OnEscape();
}

void StoreNoticePopupHandler::OnEscape() {
  if (quitOnClose_) {
    // Returns without closing the popup, so the notice is not taken down before the quit request
    // is acted on.
    rt::Runtime::RequestQuit();
    return;
  }
  Scene::ClosePopup(kPopupName);
}

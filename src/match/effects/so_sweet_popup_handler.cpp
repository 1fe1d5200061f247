/*
 * Runs a popup that closes by timer or by tap. Entering starts the celebration task and allows the
 * skip; once the popup has come in, a delayed call is set to close it. A tap stops both and closes
 * at once, and `isAvailableSkip` makes only the first tap count.
 */
#include "match/effects/so_sweet_popup_handler.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(SoSweetPopupHandler, rt::Component) {
  d.Field("background", &SoSweetPopupHandler::background);
  d.Message("DoDataExchange", &SoSweetPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &SoSweetPopupHandler::OnEnterPopup);
  d.Message("OnDidEnterPopup", &SoSweetPopupHandler::OnDidEnterPopup);
  d.Message("OnLeavePopup", &SoSweetPopupHandler::OnLeavePopup);
  d.Message("OnClickSkip", &SoSweetPopupHandler::OnClickSkip);
}

void SoSweetPopupHandler::OnEnterPopup(const std::any& /*param*/) {
  KXSoundHelper::Play("clear");
  InitUI();
  effect_ = StartTask(CoCompleteEffect());
  isAvailableSkip = true;
}

void SoSweetPopupHandler::OnDidEnterPopup() {
  static constexpr float kCloseAfter = 3.4f;
  // The delayed call holds a reference that it checks when it fires, so a popup destroyed in the
  // meantime is not touched.
  rt::Ref<SoSweetPopupHandler> self(this);
  close_.Kill();
  close_ = rt::tween::DelayedCall(kCloseAfter, [self] {
    if (SoSweetPopupHandler* me = self.Get()) me->ClosePopup();
  });
}

void SoSweetPopupHandler::InitUI() {
  static constexpr float kShade = 0.78f;
  if (rt::SpriteRenderer* bg = background.Get()) bg->SetColor(rt::Color::Black().WithAlpha(kShade));
}

void SoSweetPopupHandler::ClosePopup() { Scene::ClosePopup(kPopupName); }

rt::Task SoSweetPopupHandler::CoCompleteEffect() {
  static constexpr float kCelebration = 1.75f;
  co_await rt::Seconds(kCelebration);
}

void SoSweetPopupHandler::OnClickSkip() {
  if (!isAvailableSkip) return;
  isAvailableSkip = false;
  effect_.Stop();
  // Without this the timer would ask for a second close later.
  close_.Kill();
  ClosePopup();
}

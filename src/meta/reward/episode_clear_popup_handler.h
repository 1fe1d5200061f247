#pragma once
/// `EpisodeClearPopupHandler`: the popup "EpisodeClearPopup" shown when an episode is cleared: a
/// camp fire with the theme's crystal ball after the theme's last level, else a hidden treasure, with
/// the episode's coins ("+{n}"). It grants nothing itself; OK closes it once it has fully entered.
///
/// Opened with a dictionary of "isLastLevel" (bool), "fromTheme" (`Data::Theme*`) and "fEpisode"
/// (`Data::Episode*`); a missing parameter fails "EpisodeClearPopupHandler.OnEnterPopup : Param is
/// wrong." The lobby queues it when the path map finishes an episode.
#include <any>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

class EpisodeClearPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(EpisodeClearPopupHandler)
 public:
  static constexpr const char* kPopupName = "EpisodeClearPopup";

  rt::Ref<rt::Label> title;
  rt::Ref<rt::Label> description;
  rt::Ref<rt::Label> buttonLabel;
  rt::Ref<rt::Label> coinLabel;
  rt::Ref<rt::Object> coin;
  rt::Ref<rt::Object> claim;
  rt::Ref<rt::Object> campFire;
  rt::Ref<rt::SpriteRenderer> crystalBall;
  rt::Ref<rt::Object> treasure;
  rt::Ref<rt::Object> bossFigure;
  rt::Ref<rt::Object> marshFigure;

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnDidEnterPopup() { entered_ = true; }
  void OnLeavePopup() override {}
  void OnClickOK();
  void OnEscape() {}

 private:
  bool entered_ = false;
};

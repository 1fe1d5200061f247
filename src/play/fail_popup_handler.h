#pragma once
/// `FailPopupHandler`: "FailPopup", opened when a lost level is not continued. It shows the level
/// number and an encouragement by goal type, takes the life of the failed attempt on entry (not while
/// lives are unlimited or the cheat switch is on; with none left nothing is taken), and offers a
/// replay, which needs a life ("HeartRefillPopup" opens instead when there is none), or the way back
/// to the map. Results: `FAIL_RESULT`.
///
/// The parameter is a `FailInfo`; anything else is a failed assertion
/// ("FailPopupHandler.OnEnterPopup : Param is wrong.") and nothing is taken or shown.
#include <any>
#include <vector>

#include "app/scene/handlers.h"
#include "play/level_result_info.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Data {
class Level;
}
namespace rt {
class Label;
class Object;
}  // namespace rt

class FailPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(FailPopupHandler)
 public:
  static constexpr const char* kPopupName = "FailPopup";

  /// "Level {0}".
  rt::Ref<rt::Label> title;
  /// The encouragement.
  rt::Ref<rt::Label> missiontitleName;
  /// One picture per goal type; a level with none of the goal flags shows picture 1.
  std::vector<rt::Ref<rt::Object>> MissionImage;

  void DoDataExchange() override {}
  /// Title, "gameover" and "popup", the encouragement, and the life taken.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  /// CLOSE, without a sound.
  void OnEscape();

  /// The encouragement text and picture of the level's goal type.
  void DisplaymissionTitle(Data::Level& level);
  /// REPLAY when a life is held or lives are unlimited; else "HeartRefillPopup" and the popup stays.
  void OnClickReplay(const std::any& item);
  /// CLOSE, with "button_click".
  void OnClickLevel(const std::any& item);

 private:
  FailInfo info;
};

#pragma once
/// `RibbonPopupHandler`: the level-start ribbon "RibbonPopup", shown over the board just before play
/// starts with the decoration of the level's goal type. It closes itself one second after its show
/// animation has finished, handing back nothing; the play screen starts play when it closes. It has
/// no controls and ignores the back key.
///
/// The parameter is the `Data::Level*`; anything else is a failed assertion
/// ("RibbonPopupHandler.OnEnterPopup : Param is wrong.") and no title is shown. When the framework
/// refuses the close (another popup closing or showing), the ribbon stays; nothing retries.
#include <any>
#include <vector>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Data {
class Level;
}
namespace rt {
class Object;
}

class RibbonPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(RibbonPopupHandler)
 public:
  static constexpr const char* kPopupName = "RibbonPopup";
  /// Seconds between the end of the show animation and the close.
  static constexpr float kShowSeconds = 1.0f;

  /// One decoration per goal type.
  std::vector<rt::Ref<rt::Object>> missionTypeTitle;
  /// The goal type of the level last shown.
  int missionTypeIndex = 0;

  void DoDataExchange() override {}
  /// Plays "popup" and shows the level's goal-type decoration.
  void OnEnterPopup(const std::any& param) override;
  /// The show animation has finished: the close follows a second later.
  void OnDidEnterPopup();
  void OnLeavePopup() override {}
  /// Closes "RibbonPopup" with no result.
  void ClosePopup();
  /// Shows the decoration of the level's goal type, hides the others and keeps the index.
  void DisplaymissionTitle(Data::Level& level);
};

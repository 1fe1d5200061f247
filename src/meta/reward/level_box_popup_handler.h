#pragma once
/// `LevelBoxPopupHandler`: the popup "LevelBoxPopup" of the lobby's level box (see `ChestPopupHandler`).
/// Its parameter above 0 is the level still needed; 0 or below means the lobby has used one earned
/// box, and the open face shows its prizes: one coin prize and item prizes, one per slot (see
/// `ChestRewards`).
///
/// The close button plays "button_click", closes and may queue the having-fun prompt.
#include "meta/reward/chest_popup_handler.h"

class LevelBoxPopupHandler : public ChestPopupHandler {
  RT_COMPONENT(LevelBoxPopupHandler)
 public:
  static constexpr const char* kPopupName = "LevelBoxPopup";

  /// The closed face, the open face and the closed face's label.
  rt::Ref<rt::Object> NeedLevelPopup;
  rt::Ref<rt::Object> OpenLevelPopup;
  rt::Ref<rt::Label> TextLevelBox_Need;

  void OnClickClose();

 protected:
  Faces GetFaces() const override {
    return {"LevelBoxPopupHandler", kPopupName, &NeedLevelPopup, &OpenLevelPopup, &TextLevelBox_Need};
  }
  std::string NeedMessage(int need) const override;
};

#pragma once
/// `StarBoxPopupHandler`: the popup "StarBoxPopup" of the lobby's star clam (see `ChestPopupHandler`).
/// Its parameter above 0 is the stars still needed; 0 or below means the lobby has spent the stars,
/// and the open face shows the prizes.
///
/// The first star clam a player opens holds exactly 10 coins and 30 minutes of unlimited lives, in
/// two slots centred in the row, the other slots hidden; it then marks the game record
/// (`isFirstLevelChestOpen`). Every later one is drawn like the level box (see `ChestRewards`).
///
/// The claim button plays "button_click", closes and may queue the having-fun prompt; OK plays the
/// click and closes; the close button closes without a sound.
#include <vector>

#include <glm/vec3.hpp>

#include "meta/reward/chest_popup_handler.h"

class StarBoxPopupHandler : public ChestPopupHandler {
  RT_COMPONENT(StarBoxPopupHandler)
 public:
  static constexpr const char* kPopupName = "StarBoxPopup";

  rt::Ref<rt::Object> NeedStarPopup;
  rt::Ref<rt::Object> OpenStarPopup;
  rt::Ref<rt::Label> TextStarBox_Need;

  void OnClickClaim();
  void OnClickOK();
  void OnClickClose();
  void LevelLimitGainBox(int) {}

 protected:
  Faces GetFaces() const override {
    return {"StarBoxPopupHandler", kPopupName, &NeedStarPopup, &OpenStarPopup, &TextStarBox_Need};
  }
  std::string NeedMessage(int need) const override;
  void Open(const Reward::ChestSlots& slots) override;
  void AfterSave() override;

 private:
  /// The slots' places as the scene author set them, taken at the first opening.
  std::vector<glm::vec3> slotPlaces_;
  bool first_ = false;
};

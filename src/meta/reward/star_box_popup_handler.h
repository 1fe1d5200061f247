#pragma once
/// `StarBoxPopupHandler`: the popup "StarBoxPopup" of the lobby's star clam. Opened with a boxed
/// int: above 0 it is the stars still needed and the closed face says so; 0 or below means the lobby
/// has spent the stars, and the open face shows the prizes, which go into the wallet, saved at once.
///
/// The first star clam a player opens holds exactly 10 coins and 30 minutes of unlimited lives, in
/// the first two slots, the other slots hidden; it then marks the game record
/// (`isFirstLevelChestOpen`). Every later one is drawn like the level box (see `ChestRewards`).
///
/// Leaving tells the world overlay to count its coins up ("SetCurrentCoin"). The claim button plays
/// "button_click", closes and may queue the having-fun prompt; OK plays the click and closes; the
/// close button and the back key close without a sound.
#include <any>
#include <vector>

#include "app/scene/handlers.h"
#include "meta/reward/chest_rewards.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

class StarBoxPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(StarBoxPopupHandler)
 public:
  static constexpr const char* kPopupName = "StarBoxPopup";

  std::vector<rt::Ref<rt::SpriteRenderer>> items;
  std::vector<rt::Ref<rt::Label>> itemCounts;
  std::vector<rt::Ref<rt::Label>> infinityHeartTime;
  rt::Ref<rt::Object> NeedStarPopup;
  rt::Ref<rt::Object> OpenStarPopup;
  rt::Ref<rt::Label> TextStarBox_Need;

  std::vector<Reward::Item> currentItems;

  void DoDataExchange() override {}
  /// A parameter that is no int fails an assertion and shows neither face.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override;
  void OnEscape();
  void OnClickClaim();
  void OnClickOK();
  void OnClickClose();
  void OnClickOpen() {}
  void LevelLimitGainBox(int) {}
};

#pragma once
/// `All3StarPopupHandler`: the popup "All3StarPopup", a theme's star box for collecting every star:
/// the half box (`starBoxIndex` 0, the stars of the theme's first episode) or the full box (any other
/// index, the stars of the whole theme). It shows how far the player is ("20/45", a bar, and a
/// disabled open button until the stars are all there).
///
/// Opening the half box reveals its two rewards one claim at a time (35 coins, then a bomb lollipop),
/// each put into the wallet with the reason "All3StarHalf" and saved at once; the claim after the
/// second marks the theme record (`GainedRewardHalfStarCount`) and closes with true. Opening the full
/// box closes with true at once ("RewardAll3StarPopup" gives its rewards). Close closes with false;
/// the back key too, only before the first reward. Each reward is given once, however fast the
/// buttons are pressed.
///
/// Opened with a dictionary of "themeIndex" (int), "starBoxIndex" (int) and "starBoxPos" (a
/// `glm::vec3`); anything else fails "All3StarPopupHandler param type is error" and shows nothing.
/// No screen of the lobby opens it: it is there to be opened by name.
#include <any>
#include <string_view>

#include <glm/vec3.hpp>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class BoxCollider;
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

class All3StarPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(All3StarPopupHandler)
 public:
  static constexpr const char* kPopupName = "All3StarPopup";
  /// The width of the bar's mask when no star is collected.
  static constexpr float maxX = 6.9f;

  /// The icon scale that a reward sprite is drawn with (times 1.5 here); 1, after a failed
  /// assertion, for a sprite outside the table.
  static float IconScale(std::string_view sprite);

  rt::Ref<rt::Object> rewardPanel;
  rt::Ref<rt::Object> rewardPrize;
  rt::Ref<rt::SpriteRenderer> rewardIcon;
  rt::Ref<rt::Label> rewardCount;
  rt::Ref<rt::Object> claimButton;
  rt::Ref<rt::Object> disabledCover;
  rt::Ref<rt::BoxCollider> openButtonCollider;
  rt::Ref<rt::Object> progressMask;
  rt::Ref<rt::Label> countLabel;
  rt::Ref<rt::Label> message;

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  void OnClickOpen();
  void OnClickClaim();
  void OnClickClose();
  void OnEscape();

 private:
  void GiveReward(int step);

  int themeIndex_ = 0;
  int starBoxIndex_ = 0;
  glm::vec3 starBoxPos_{0};
  bool valid_ = false;
  /// The rewards given so far in this opening.
  int rewardStep_ = 0;
  bool closing_ = false;
};

#pragma once
/// `LevelReadyPopupHandler`: the pre-level popup "LevelReadyPopup". It shows the level's number and
/// goal-type title, offers the three pre-level boosters (rainbow, extra moves, bomb lollipop) in
/// three slots that open by level, teaches each booster once (global levels 16, 31 and 36, with a
/// gift of two), offers one free booster for a rewarded video to a player who lost the level one to
/// five times in a row (from global level 36 on), and on PLAY spends the chosen boosters, marks them
/// as the engine's start boosters and closes with `READY_RESULT::PLAY`.
///
/// It changes no scene itself: the lobby queues it before a level and the play screen opens it for a
/// replay and the next level; each acts on the result. The parameter is the `Data::Level*`; anything
/// else is a failed assertion ("LevelReadyPopupHandler.OnEnterPopup : Param is wrong.") and the
/// entry stops there. While a booster lesson runs, or PLAY is in progress, the popup refuses to
/// close; after a lesson it can be left only through PLAY. Main thread only.
#include <any>
#include <vector>

#include "app/scene/handlers.h"
#include "economy/reward_item.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/tween/tween.h"

namespace Data {
class Level;
}
namespace rt {
class Camera;
class Label;
class Object;
}  // namespace rt
class BoosterItem;

class LevelReadyPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(LevelReadyPopupHandler)
 public:
  static constexpr const char* kPopupName = "LevelReadyPopup";
  /// The free-booster video is offered above this global index only.
  static constexpr int kRewardVideoFromLevel = 35;

  // Set on the popup --------------------------------------------------------------------------------
  /// The popup's camera; `OnClickPlay` hides its object.
  rt::Ref<rt::Camera> cam;
  /// "Level {0}".
  rt::Ref<rt::Label> title;
  /// The three booster slots, left to right.
  std::vector<rt::Ref<BoosterItem>> items;
  /// The booster lesson: its root, the sliding message panel, the message, the mask whose tap
  /// presses slot 0, and the pointing hand.
  rt::Ref<rt::Object> tutorialRoot;
  rt::Ref<rt::Object> tutorial;
  rt::Ref<rt::Label> msg;
  rt::Ref<rt::Object> itemMask;
  rt::Ref<rt::Object> hand;
  rt::Ref<rt::Object> playButton;
  /// The frame of levels that are not hard.
  rt::Ref<rt::Object> popupFrame;
  /// The group with the free-booster video button, shown in place of the play button.
  rt::Ref<rt::Object> adRewardBtnGroup;
  /// One title decoration per goal type.
  std::vector<rt::Ref<rt::Object>> missionTypeTitle;
  rt::Ref<rt::Label> missiontitleName;
  /// The lobby's play button, when the lobby has one in this popup's scene: hidden while the popup
  /// is open, shown again when it closes without playing.
  rt::Ref<rt::Object> WorldMapPlayBtn;

  // Popup contract ----------------------------------------------------------------------------------
  void DoDataExchange() override {}
  /// Title, goal arrays brought to their fixed lengths, frame, play or video button, slots and the
  /// lesson of this level if one is due; plays "popup".
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  /// Closes with CLOSE, without a sound, unless closing is refused.
  void OnEscape();

  // Controls ----------------------------------------------------------------------------------------
  /// "button_click", then closes as `OnEscape`.
  void OnClickClose(const std::any& item);
  /// The PLAY step: spends the chosen boosters, equips them and closes with PLAY.
  void OnClickRePlay(const std::any& item);
  /// The PLAY step, called by name.
  void EndFadeIn_NextAct();
  /// Hides the popup camera's object and plays "ice_crush_click"; neither equips nor closes.
  void OnClickPlay(const std::any& item);
  /// The free-booster video.
  void OnClickAd(const std::any& item);
  void OnClickRewardVideoButton();
  /// A tap on the lesson's mask: the hand goes and slot 0 is pressed.
  void OnClickMask(const std::any& item);

  // Operations --------------------------------------------------------------------------------------
  bool IsAvailableRewardVideo() const { return isAvailableRewardVideo; }
  /// Stores the value and swaps the play button and the video group accordingly.
  void SetIsAvailableRewardVideo(bool value);
  void InvalidateRewardVideoActive();
  /// Internet, a fail streak of 1 to 5, a pre-level booster unlocked and a video at hand.
  bool IsAvailableRewardVideoAds(Data::Level& level) const;
  /// The lesson of this global index if one is due (the flag set, two given, the panel slid in),
  /// then the slot layout; else the slot layout alone.
  void ShowTutorial(int stage);
  /// Opens the slots from the left by global index (16, 31, 36), setting their unlock flags.
  void ArrangeBoosterItem(int levelNum);
  /// Every slot unselected, closed and named "item_lock0" + its position.
  void ResetBoosterItem();
  /// The goal-type decoration and title text.
  void DisplaymissionTitle(Data::Level& level);
  /// Draws the slot that the free booster fills (by the unlock flags); -1 is never drawn.
  int GetRewardBoosterIndex();
  /// The booster that slot `index` holds when `ReadyBoosterSize` slots are open; an invalid slot is
  /// a failed assertion and gives EXTRA_MOVE.
  REWARD_ITEM_TYPE GetRewardItemTypeByIndex(int index) const;
  /// Only asserts that the level is set.
  void SetMissionImage(Data::Level* level);
  void fadeIn() {}
  void fadeOut() {}

  /// The slot that draw `r` (0 to 99) lights when `size` slots are open: with three, r < 50 slot 2,
  /// r < 80 slot 1, else slot 0; with two, r < 50 slot 1, else slot 0; otherwise slot 0.
  static int RewardSlotForDraw(int r, int size);
  bool IsLocked() const { return isLocked; }
  int ShownLevel() const { return _level; }

 private:
  /// Without internet nothing; else the video, and on success the reward popup and the slot lit.
  void ShowVideoAd();
  void PlayStep();
  void CloseWithoutPlaying();

  bool isLocked = false;
  int _level = 0;
  bool isAvailableRewardVideo = false;
  bool isShownVideoAd = false;
  int ReadyBoosterSize = 1;
  rt::Tween handTween_;
  rt::Tween tutorialSeq_;
};

#pragma once
/// `ClearPopupHandler`: "ClearPopup", opened when a level is won. It shows the goal-type decoration,
/// the score and the star grade with a star animation, adds the grade to the wallet's stars (on
/// every clear, replays too), pays coins for the stars that are new on this level, and offers the
/// way back to the map, the next level at once, or a replay, each handed back as a `CLEAR_RESULT`
/// (the back key gives NEXT_LEVEL; "Next" on global level 36 gives NEXT_THX).
///
/// The coins for new stars are paid exactly once per opening: by the star animation's event
/// (`CoStartEffect`), or, when that has not come, as the popup leaves. Star numbers above the old
/// grade pay 2, 3, 5 each (5, 10, 15 on a boss or hard level). The parameter is a `ClearInfo`;
/// anything else is a failed assertion ("ClearPopupHandler.OnEnterPopup : Param is wrong.") and
/// nothing is shown. A close that the framework refuses leaves the popup open to be pressed again.
#include <any>
#include <array>
#include <vector>

#include "app/scene/handlers.h"
#include "economy/popup_results.h"
#include "play/level_result_info.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"

namespace Data {
class Level;
}
namespace rt {
class Animator;
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

class ClearPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(ClearPopupHandler)
 public:
  static constexpr const char* kPopupName = "ClearPopup";
  /// Coins per star number (index = star - 1), and on boss and hard levels.
  static constexpr std::array<int, 3> REWARD_COIN{2, 3, 5};
  static constexpr std::array<int, 3> REWARD_COIN_HARD{5, 10, 15};
  /// Seconds before the star animation, as the popup enters.
  static constexpr float kStarDelay = 1.2f;

  /// "Score: {0:#,###0}".
  rt::Ref<rt::Label> scoreText;
  /// The three star boxes.
  std::vector<rt::Ref<rt::SpriteRenderer>> starBds;
  /// Hidden on entry.
  std::vector<rt::Ref<rt::Object>> particles;
  /// The frame of levels that are not hard.
  rt::Ref<rt::Object> basicLevelFrame;
  std::vector<rt::Ref<rt::Object>> missionTypeTitle;
  /// The star animation with the states "1Star", "2Star", "3Star"; it calls
  /// `SndEffectCall_star01` to `03` and `CoStartEffect` by name.
  rt::Ref<rt::Animator> ClearStarAni;

  void DoDataExchange() override {}
  /// Decoration, stars to the wallet, frame, score, the star animation after 1.2 s, the gauge
  /// character's win (when a live gauge exists), "bonus_time" stopped and "popup".
  void OnEnterPopup(const std::any& param) override;
  /// Kills the star sequence; pays the coins for new stars when the animation has not.
  void OnLeavePopup() override;
  /// Closes with NEXT_LEVEL.
  void OnEscape();

  void DisplaymissionTitle(Data::Level& level);
  /// Stars to the wallet (saved), frame and star boxes, score.
  void InitUI();
  /// The star sequence: the animation state of the grade after `delay` + 0.6 - 0.1 x stars.
  void ShowStarEffect(float delay, int starCount);
  void SndEffectCall_star01();
  void SndEffectCall_star02();
  void SndEffectCall_star03();
  /// The animation's event: the coins for new stars, then 0.2 s.
  rt::Task CoStartEffect();
  /// Pays the coins for new stars ("coin2", saved) once per opening.
  void SetUI();
  rt::Task ShowCoinGainingEffect(int coinCount);
  rt::Task SetActiveFalse(rt::Ref<rt::Object> target, float waitTime);
  void ShakeCoinText(int) {}
  /// Closes with `result` when `canPopupClose`.
  void Close(CLEAR_RESULT result);
  /// CLOSE, with "button_click".
  void OnClickLevel(const std::any& item);
  /// DIRECT_NEXT_LEVEL (NEXT_THX on global level 36), with "ice_crush_click".
  void OnClickNext(const std::any& item);
  /// REPLAY, with "button_click".
  void OnClickReplay(const std::any& item);

  /// The coins that the new stars of this opening pay (0 for a grade not above the old one).
  int CoinsForNewStars() const;
  /// The animation's event "CoStartEffect": starts that task on the popup.
  void OnCoStartEffect();
  bool CanPopupClose() const { return canPopupClose; }

 protected:
  void OnDisable() override;

 private:
  ClearInfo info;
  Data::Level* currentLevel = nullptr;
  /// The star sequence; killed when the popup leaves.
  rt::Tween seq;
  bool canPopupClose = false;
  /// The coins of this opening were paid.
  bool coinsPaid_ = false;
};

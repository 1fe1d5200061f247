#pragma once
/// `DailySpinPopupHandler`: the popup "DailySpinPopup", the daily prize wheel. One turn is free
/// every 18 hours (the preference "dailyRewardDate" holds, as local "yyyy/MM/dd HH:mm:ss", the moment
/// the next one is free; absent or unreadable, a turn is free now), and one more turn is offered for a
/// rewarded video once a prize has been claimed since the world overlay was set up.
///
/// States: available (the wheel idles, the lights blink, stop and close shown), spinning (no
/// buttons; the wheel slows down over `_TotalTime` seconds onto a segment drawn by the wheel's
/// weights, see `DailySpinRules`), revealed (the prize panel pops up, the claim button follows after
/// 0.8 s), countdown (the time to the next free turn, the close button), and the video turn (the
/// video and close buttons over an idle wheel). The player's very first turn lands on segment 0, 30
/// minutes of unlimited lives.
///
/// When the wheel stops the prize goes into the wallet ("dailyspin"), the wallet is saved and the
/// next free moment stored in the same frame, so a kill at any moment neither loses a prize nor gives
/// one twice; a press that comes while a turn runs or after it is ignored.
///
/// Opened with a boxed bool (a gold-spin flag that changes nothing); a missing one fails the
/// assertion "DailySpinPopup param is null". Leaving tells the world overlay to count up its coins.
#include <any>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "meta/reward/daily_spin_rules.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"

namespace rt {
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt
class DailyItem;
class WorldOverlayHandler;

class DailySpinPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(DailySpinPopupHandler)
 public:
  static constexpr const char* kPopupName = "DailySpinPopup";
  static constexpr const char* kOddsPopup = "OddsPopup";
  static constexpr int MAX_COUNT = Reward::DailySpinRules::MAX_COUNT;
  /// Hours from one free turn to the next.
  static constexpr std::chrono::hours kSpinInterval{18};

  enum class SpinState { Available, VideoTurn, Countdown, Spinning, Revealed };

  // Set by the scene author --------------------------------------------------------------------------
  std::vector<rt::Ref<rt::SpriteRenderer>> lights;
  /// One segment widget per segment, in segment order.
  std::vector<rt::Ref<DailyItem>> items;
  rt::Ref<rt::Object> wheel;
  rt::Ref<rt::Object> pin;
  rt::Ref<rt::Object> timer;
  rt::Ref<rt::Label> timerText;
  rt::Ref<rt::Object> stopBtn;
  rt::Ref<rt::Object> claimBtn;
  rt::Ref<rt::Object> closeBtn;
  rt::Ref<rt::Object> RewardBtn;
  rt::Ref<rt::Object> rewardRoot;
  rt::Ref<rt::Object> rewardAni;
  rt::Ref<rt::SpriteRenderer> itemIcon;
  rt::Ref<rt::Label> itemCount;
  rt::Ref<WorldOverlayHandler> _worldOverlayHandler;
  float _SpeedUpTime = 0.0f;
  float _Friction = 2.6f;
  float _TotalTime = 10.0f;

  /// Whether the map should flag a free turn: cleared while the popup shows one, set while it
  /// counts down and after every turn.
  static inline bool isAlarm = true;

  // Runtime -------------------------------------------------------------------------------------------
  /// The drawn segment of the running turn; -1 when none.
  int mForceReward = -1;
  bool isAvailableSpin = false;
  bool isRewardBtnDis = false;
  std::optional<std::chrono::system_clock::time_point> rewardTime;
  /// The segments of this opening, in segment order (see `DailySpinRules::SegmentsFor`).
  std::array<int, MAX_COUNT> probabilities{};
  std::array<int, MAX_COUNT> itemCounts{};
  std::array<std::string, MAX_COUNT> itemSpriteNames{};
  std::array<std::string, MAX_COUNT> itemids{};

  SpinState State() const { return state_; }

  // Popup contract -----------------------------------------------------------------------------------
  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override;
  /// Closes the popup only while its close button shows.
  void OnEscape();

  // Buttons ---------------------------------------------------------------------------------------------
  void OnClickStop();
  /// Shows a rewarded video; a completed one starts a turn, a failed one changes nothing.
  void OnClickReward();
  void OnClickClaim();
  void OnClosePopup();
  void OnClickOdds();

  /// Picks the state from "dailyRewardDate"; also run when the countdown runs out.
  void SetDailySpinState();
  /// Draws the segment of the coming turn (segment 0 for a player's first) and answers its angle.
  float GetRandomElement();
  static float GetIconScale(const std::string&) { return kIconScale; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  static constexpr float kIconScale = 0.8f;

  void StartRound();
  void FinishAnimation();
  void StartLights();
  void StopLights();
  void StartIdle();
  void StopIdle();
  rt::Task CoSpin(float target);
  rt::Task CoCountdown();
  rt::Task CoLights();
  bool closing_ = false;

  SpinState state_ = SpinState::Countdown;
  bool isGoldSpin_ = false;
  rt::Tween idle_;
  rt::TaskHandle spin_, countdown_, lights_;
};

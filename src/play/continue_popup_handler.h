#pragma once
/// `ContinuePopupHandler`: "ContinuePopup", opened when a level is lost. It tells why, shows the
/// coins and a 15-second countdown (which changes nothing when it runs out), and offers to go on for
/// 30 coins or, while no continue was taken in this play of the level, for a rewarded video. Either
/// way it equips the continue's extra moves in the engine and closes with
/// `CONTINUE_RESULT::CONTINUE`; declining closes with CLOSE. Without enough coins the coin shop opens
/// and the popup stays.
///
/// Once a close is asked for (`closedPopup`), every later tap, the back key and a video result that
/// arrives after the popup has closed are ignored. The booster-gauge character plays along only when
/// the level has a live gauge. The parameter is the lost `Data::Level*`; anything else is a failed
/// assertion ("ContinuePopupHandler.OnEnterPopup : Param is wrong."). Main thread only.
#include <any>
#include <string>

#include "app/scene/handlers.h"
#include "match/engine/game_enums.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace Data {
class Level;
}
namespace Kestrune {
struct InventoryItem;
}
namespace rt {
class Label;
class Object;
}  // namespace rt

class ContinuePopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(ContinuePopupHandler)
 public:
  static constexpr const char* kPopupName = "ContinuePopup";
  static constexpr int kCountdownSeconds = 15;

  /// The reason; its font size is set with it.
  rt::Ref<rt::Label> title;
  rt::Ref<rt::Label> coin;
  rt::Ref<rt::Label> timerText;
  rt::Ref<rt::Object> adButton;
  /// Shown when the video is offered (coin continue and video), and when it is not.
  rt::Ref<rt::Object> RewardBtnGrp;
  rt::Ref<rt::Object> OnlyContinueBtn;
  /// Coins for one continue; may be set on the popup.
  int continuePrice = 30;

  void DoDataExchange() override {}
  /// Countdown, video offer, coins, reason, "outofmove" and the gauge character's sad face.
  void OnEnterPopup(const std::any& param) override;
  /// Leaves the wallet's change event.
  void OnLeavePopup() override;
  /// Declines, without a sound.
  void OnEscape();

  /// Counts the coin label to the wallet's coins over half a second.
  void SetCurrentCoin();
  /// The reason's text, setting the title's font size: "Out Of Moves!" (8), "No More To Match"
  /// (6.5), "The Bomb Burst!" (7); any other reason "Out Of Moves!" with the size unchanged and the
  /// log line "Unknown GameOver Reason". The sizes are relative: 8 is the size the title was given
  /// on the popup, so the other two shrink it in proportion.
  std::string GetTileByFailReason(GAMEOVER_REASON reason);
  /// Whether the video may be offered.
  bool GetRemainMission(Data::Level& level) const;
  rt::Task CoTimer();
  /// Pays and closes a second later, or opens the coin shop when the coins do not reach the price.
  void OnClickContinue(const std::any& item);
  /// The video; a completed one closes at once.
  void OnClickAdButton(const std::any& item);
  /// Closes with CONTINUE.
  void ClosePopup();
  /// Declines with "button_click".
  void OnClickQuit(const std::any& item);
  /// The wallet's change event while the popup is open; does nothing.
  void OnChangedItem(const Kestrune::InventoryItem& item, int delta) {}

  int Timer() const { return timer; }
  bool IsClosing() const { return closedPopup; }

 private:
  /// The gauge character's animation, only when the level has a live gauge.
  void GaugeCharacter(const char* animation);

  int timer = kCountdownSeconds;
  bool closedPopup = false;
  /// Counts the openings, so that a video answer can tell that its opening is over.
  int opening_ = 0;
  int walletListener_ = -1;
  Data::Level* level_ = nullptr;
  /// The title's size as set on the popup, read once; it stands for size 8.
  float titleBaseSize_ = 0.0f;
  rt::TaskHandle timerTask_;
};

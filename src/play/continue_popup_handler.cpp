/*
 * Runs the offer to continue a lost level. Entry resets the countdown, subscribes to the wallet
 * and picks the button group; from then on a tap, the back key or a video answer decides the
 * result. `closedPopup` is the shared latch: each deciding path tests it, then sets it before
 * closing, so one opening gives one outcome. The coin path closes after a delay and the video path
 * at once, both through `EquipContinue` and `ClosePopup`. `opening_` ties a late video answer to
 * the opening that asked for it.
 */
#include "play/continue_popup_handler.h"

#include <string>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/text/text_mesh_ex.h"
#include "data/model.h"
#include "economy/inventory_item.h"
#include "economy/popup_results.h"
#include "economy/screen_params.h"
#include "economy/wallet.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "match/engine/special_offer_manager.h"
#include "platform/ads/reward_ad.h"
#include "play/live_gauge.h"
#include "play/popup_support.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/services/formats.h"
#include "runtime/text/label.h"

RT_DESCRIBE(ContinuePopupHandler, rt::Component) {
  d.Field("title", &ContinuePopupHandler::title);
  d.Field("coin", &ContinuePopupHandler::coin);
  d.Field("timerText", &ContinuePopupHandler::timerText);
  d.Field("adButton", &ContinuePopupHandler::adButton);
  d.Field("RewardBtnGrp", &ContinuePopupHandler::RewardBtnGrp);
  d.Field("OnlyContinueBtn", &ContinuePopupHandler::OnlyContinueBtn);
  d.Field("continuePrice", &ContinuePopupHandler::continuePrice);
  d.Message("DoDataExchange", &ContinuePopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &ContinuePopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &ContinuePopupHandler::OnLeavePopup);
  d.Message("OnEscape", &ContinuePopupHandler::OnEscape);
  d.Message("SetCurrentCoin", &ContinuePopupHandler::SetCurrentCoin);
  d.Message("OnClickContinue", &ContinuePopupHandler::OnClickContinue);
  d.Message("OnClickAdButton", &ContinuePopupHandler::OnClickAdButton);
  d.Message("ClosePopup", &ContinuePopupHandler::ClosePopup);
  d.Message("OnClickQuit", &ContinuePopupHandler::OnClickQuit);
}
RT_CONTENT_NAMES(Popup, "ContinuePopupHandler", {"StorePopup"});

namespace {

using Kestrune::Diagnostics::Debugger;
using play_popups::Show;

constexpr const char* kCoin = "coin";
constexpr const char* kClick = "button_click";
constexpr float kCoinCountSeconds = 0.5f;
constexpr float kCloseDelay = 1.0f;
// The reasons' sizes are given against this one, the size the title has on the popup.
constexpr float kFullTitleSize = 8.0f;
// Below this many colours a multi-colour blocker cannot be cleared.
constexpr int kMinColoursForMultiColourBlocker = 5;

// Holds a `Ref` and resolves it after the wait, because the popup may be gone by then.
rt::Task CloseLater(rt::Ref<ContinuePopupHandler> popup, float seconds) {
  co_await rt::Seconds(seconds);
  if (ContinuePopupHandler* p = popup.Get()) p->ClosePopup();
}

// Shared by the coin and video paths, so both grant the same thing.
void EquipContinue() { GameManager::EquipItems(false, true, false, true); }

}  // namespace

// A null level does not end the entry: the popup still opens, without the video offer and without
// the colour check.
void ContinuePopupHandler::OnEnterPopup(const std::any& param) {
  Data::Level* level = play_popups::LevelParam(param);
  Debugger::Assert(level != nullptr, "ContinuePopupHandler.OnEnterPopup : Param is wrong.");
  level_ = level;
  ++opening_;
  // A listener left from an entry without a matching leave is dropped first, so at most one
  // subscription is held; -1 means none.
  if (walletListener_ >= 0) Kestrune::Wallet::itemChangedCallback().Unsubscribe(walletListener_);
  walletListener_ = Kestrune::Wallet::itemChangedCallback().Subscribe(
      this, [this](const Kestrune::InventoryItem& item, int delta) { OnChangedItem(item, delta); });

  timer = kCountdownSeconds;
  if (rt::Label* t = timerText.Get()) t->SetText(std::to_string(timer));
  // The old countdown must stop before the new one starts, or two tasks would both decrement
  // `timer` and it would run at double speed.
  timerTask_.Stop();
  timerTask_ = StartTask(CoTimer());

  GameManager* gm = QRVUtils::GM;
  // A missing engine counts as no continue taken. With a count of 1 the video is withheld even if
  // an ad is available, and `OnlyContinueBtn` takes the place of the group.
  bool video = (gm ? gm->CountinueCount : 0) == 0 && level && GetRemainMission(*level);
  Show(RewardBtnGrp, video);
  Show(adButton, video);
  Show(OnlyContinueBtn, !video);

  if (rt::Label* c = coin.Get())
    c->SetText(rt::formats::FormatGrouped(Kestrune::Wallet::GetItemCount(kCoin)));
  if (rt::Label* t = title.Get())
    t->SetText(GetTileByFailReason(gm ? gm->GameoverReason : GAMEOVER_REASON::NONE));
  if (level && gm && level->isClearMultiColorBlocker && gm->ColorCount() < kMinColoursForMultiColourBlocker)
    Debugger::Assert(false, "colorpie error - lv : " + std::to_string(level->GlobalIndex()));

  KXSoundHelper::Play("outofmove");
  closedPopup = false;
  GaugeCharacter("_05sadenss");
}

void ContinuePopupHandler::OnLeavePopup() {
  if (walletListener_ >= 0) Kestrune::Wallet::itemChangedCallback().Unsubscribe(walletListener_);
  // Back to "none", so a second leave or the next entry does not unsubscribe the same id again.
  walletListener_ = -1;
}

void ContinuePopupHandler::GaugeCharacter(const char* animation) {
  if (SpecialOfferManager* gauge = play_popups::LiveGauge(level_))
    gauge->ChgAnimation(animation, true, false);
}

// Reads the wallet at the call, so it must come after the coins have changed: `OnClickContinue`
// calls it after `Use`, and the shop's callback once the shop reports back.
void ContinuePopupHandler::SetCurrentCoin() {
  if (rt::Label* c = coin.Get())
    Kestrune::TextMeshEx::IncreaseNumberWithAnimation(*c, Kestrune::Wallet::GetItemCount(kCoin),
                                                      kCoinCountSeconds);
}

std::string ContinuePopupHandler::GetTileByFailReason(GAMEOVER_REASON reason) {
  struct Reason {
    const char* text;
    float size;
  };
  std::optional<Reason> r;
  switch (reason) {
    case GAMEOVER_REASON::MOVE:
      r = Reason{"Out Of Moves!", 8.0f};
      break;
    case GAMEOVER_REASON::NO_MORE_TO_MATCH:
      r = Reason{"No More To Match", 6.5f};
      break;
    case GAMEOVER_REASON::TIMEBOMB:
      r = Reason{"The Bomb Burst!", 7.0f};
      break;
    default:
      break;
  }
  if (!r) {
    rt::log::Info("Unknown GameOver Reason");
    return "Out Of Moves!";
  }
  if (rt::Label* t = title.Get()) {
    // Read only once, because later the label holds an already scaled size. With a base of 40, "No
    // More To Match" gets 40 x 6.5 / 8 = 32.5; taking that as the base would then give "The Bomb
    // Burst!" about 28.4 instead of 35.
    if (titleBaseSize_ <= 0.0f) titleBaseSize_ = t->FontSize();
    t->SetFontSize(titleBaseSize_ * r->size / kFullTitleSize);
  }
  return r->text;
}

// The level is not consulted; the answer rests on the ad service alone, asked under this popup's
// name.
bool ContinuePopupHandler::GetRemainMission(Data::Level&) const {
  return RewardAd::IsAdInterstitialReward(kPopupName);
}

rt::Task ContinuePopupHandler::CoTimer() {
  // The first change comes after a full second, so the label reads 15, then 14, and reaches 0
  // after fifteen waits.
  while (timer > 0) {
    co_await rt::Seconds(1.0);
    --timer;
    if (rt::Label* t = timerText.Get()) t->SetText(std::to_string(timer));
  }
}

void ContinuePopupHandler::OnClickContinue(const std::any&) {
  if (closedPopup) return;
  // Coins equal to the price are enough: at 30, a player with 30 pays and one with 29 gets the
  // shop. The latch stays open on the shop path, so the button can be pressed again afterwards.
  if (Kestrune::Wallet::GetItemCount(kCoin) < continuePrice) {
    rt::Ref<ContinuePopupHandler> self(this);
    Scene::ShowPopup(Economy::kStorePopup, {}, [self](const std::any&) {
      if (ContinuePopupHandler* p = self.Get()) p->SetCurrentCoin();
    });
  } else {
    Kestrune::Wallet::Use(kCoin, continuePrice);
    Kestrune::Wallet::Save();
    SetCurrentCoin();
    EquipContinue();
    KXSoundHelper::Play("coin");
    // Must be set before the delayed close starts; during that second another tap would otherwise
    // charge the price again.
    closedPopup = true;
    GaugeCharacter("_01normal");
    StartTask(CloseLater(rt::Ref<ContinuePopupHandler>(this), kCloseDelay));
  }
  KXSoundHelper::Play(kClick);
}

void ContinuePopupHandler::OnClickAdButton(const std::any&) {
  if (closedPopup) return;
  rt::Ref<ContinuePopupHandler> self(this);
  // Copied by value, so the answer compares the number from the time of the tap with the current
  // one.
  int opening = opening_;
  RewardAd::ShowVideoAds(kPopupName, [self, opening](bool completed) {
    ContinuePopupHandler* p = self.Get();
    // An answer that comes after this opening was closed, or for an earlier one, grants nothing.
    if (!completed || !p || p->closedPopup || p->opening_ != opening || !Scene::IsPopupOpen(kPopupName))
      return;
    p->closedPopup = true;
    EquipContinue();
    p->ClosePopup();
    p->GaugeCharacter("_01normal");
  });
}

// Does not test `closedPopup`, since both continue paths have already set it when they get here; a
// test would keep the popup open.
void ContinuePopupHandler::ClosePopup() { Scene::ClosePopup(kPopupName, CONTINUE_RESULT::CONTINUE); }

void ContinuePopupHandler::OnClickQuit(const std::any&) {
  if (closedPopup) return;
  closedPopup = true;
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName, CONTINUE_RESULT::CLOSE);
}

void ContinuePopupHandler::OnEscape() {
  if (closedPopup) return;
  closedPopup = true;
  Scene::ClosePopup(kPopupName, CONTINUE_RESULT::CLOSE);
}

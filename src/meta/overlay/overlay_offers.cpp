// The world overlay's timed offers: which button an entry shows, their countdowns and popups.
#include <chrono>

#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/wallet.h"
#include "meta/offers/offer_schedule.h"
#include "meta/overlay/world_overlay_handler.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"

namespace {

constexpr const char* kClick = "button_click";
/// With more coins than this after the starter pack, the special offer is shown, else the coins sale.
constexpr int kSpecialOfferCoins = 50;
constexpr double kTimerSeconds = 1.0;
/// The button's label once its offer has run out (the stored form of the overlay's countdown).
constexpr const char* kRunOut = "00:00:00:00";
/// The end a countdown assumes for an offer that has none stored.
constexpr std::chrono::days kDefaultWindow{3};

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void WorldOverlayHandler::OpenOfferPopup(const char* name) { Scene::ShowPopup(name); }

void WorldOverlayHandler::SetSaleButton() {
  // The special bundle counts into the same key, so buying either one ends the starter pack phase.
  if (Offers::ReadCount(Offers::kStarterPack.buyCount) <= 0) {
    SetStarterPackButton();
    return;
  }
  // Marks the starter pack popup as already shown, which keeps `OnEnterUIOveray` from opening it
  // after the purchase.
  DirectorStatics::VisStarterPackPopup = true;
  // Exactly 50 coins lead to the coins sale, 51 to the special offer. The choice is not stored, so
  // each entry decides anew from the balance.
  if (Kestrune::Wallet::GetItemCount("coin") > kSpecialOfferCoins)
    SetSpecialOfferButton();
  else
    SetCoinsSaleButton();
}

bool WorldOverlayHandler::SetStarterPackButton() {
  // The window rule goes first: a new window also sets the showing time that availability reads.
  const bool shown = Offers::IsRemainStarterPackButton() && Offers::IsAvailableStarterPack();
  Show(StarterPackButton, shown);
  if (shown) {
    // The starter pack and the coins sale hide each other's button when they show;
    // `SetCoinsSaleButton` does the reverse.
    Show(CoinsSaleButton, false);
    StartOfferTimer(starterPackTimer_, Offers::kStarterPack, StarterPackTime, StarterPackButton);
  }
  return shown;
}

bool WorldOverlayHandler::SetSpecialOfferButton() {
  const bool shown = Offers::IsRemainSpeicalofferSaleButton();
  Show(SpeicalofferSaleButton, shown);
  if (!shown) return false;
  StartOfferTimer(speicalofferSaleTimer_, Offers::kSpecialOffer, SpeicalofferSaleTime,
                  SpeicalofferSaleButton);
  // The flag is static and outlasts the overlay, so a second entry in the same run shows only the
  // button. `OnEnterUIOveray` also sets it when the starter pack popup opens by itself.
  if (!DirectorStatics::VisSpecialOfferPackPopup) {
    DirectorStatics::VisSpecialOfferPackPopup = true;
    OpenOfferPopup("SpecialOfferPopup");
  }
  return true;
}

bool WorldOverlayHandler::SetCoinsSaleButton() {
  const bool shown = Offers::IsRemainCoinsSaleButton();
  Show(CoinsSaleButton, shown);
  if (!shown) return false;
  Show(StarterPackButton, false);
  StartOfferTimer(coinsSaleTimer_, Offers::kCoinsSale, CoinsSaleTime, CoinsSaleButton);
  if (!DirectorStatics::VisCoinPackPopup) {
    DirectorStatics::VisCoinPackPopup = true;
    OpenOfferPopup("CoinsSalePackPopup");
  }
  return true;
}

// `SetSaleButton` does not evaluate this offer, and unlike the special offer and the coins sale it
// opens no popup by itself.
bool WorldOverlayHandler::SetSpecialBundleButton() {
  const bool shown = Offers::IsRemainSpeicalBundleButton();
  Show(SpeicalBundlePackButton, shown);
  if (shown)
    StartOfferTimer(speicalBundleSaleTimer_, Offers::kSpecialBundle, SpeicalBundlePackTime,
                    SpeicalBundlePackButton);
  return shown;
}

void WorldOverlayHandler::ShowStarterPackPopup() {
  // The once-per-run flag is neither read nor set here, so each call opens the popup as long as
  // the button may show.
  if (SetStarterPackButton()) OpenOfferPopup(Offers::StarterPackPopupName());
}

void WorldOverlayHandler::StartOfferTimer(rt::TaskHandle& handle, const Offers::OfferKeys& offer,
                                          rt::Ref<rt::Label> label, rt::Ref<rt::Object> button) {
  // Without the stop, the old countdown would go on writing the same label and could hide the
  // button at its own end.
  handle.Stop();
  // The task keeps the address of `offer` across its waits, so the keys must outlive it; the
  // callers pass the namespace constants. The refs are moved in by value, so the task owns its
  // copies.
  handle = StartTask(CoOfferTimer(&offer, std::move(label), std::move(button)));
}

rt::Task WorldOverlayHandler::CoOfferTimer(const Offers::OfferKeys* offer, rt::Ref<rt::Label> label,
                                           rt::Ref<rt::Object> button) {
  const std::optional<Offers::TimePoint> stored = Offers::ReadTime(offer->endTime);
  // The end is read once, so a change to the stored time shows only after a restart. An assumed
  // end is not stored, so each restart without a stored end counts from three full days again.
  const Offers::TimePoint end = stored ? *stored : Offers::Now() + kDefaultWindow;
  for (;;) {
    const Offers::TimePoint now = Offers::Now();
    // Tested before the label is written, so `Countdown` is only asked for a time still to come.
    if (end <= now) {
      if (rt::Label* l = label.Get()) l->SetText(kRunOut);
      Show(button, false);
      co_return;
    }
    if (rt::Label* l = label.Get()) l->SetText(Offers::Countdown(end, now));
    co_await rt::RealSeconds(kTimerSeconds);
  }
}

// These three only hide the button. Its countdown runs on, and the next evaluation of the schedule
// may show the button again.
void WorldOverlayHandler::HideStarterPackButton() { Show(StarterPackButton, false); }
void WorldOverlayHandler::HideSpeicalofferSaleButton() { Show(SpeicalofferSaleButton, false); }
void WorldOverlayHandler::HideCoinsSaleButton() { Show(CoinsSaleButton, false); }

void WorldOverlayHandler::OnClickStarterPack() {
  KXSoundHelper::Play(kClick);
  // The name is looked up at the press, so the popup matches the background stored at that moment.
  OpenOfferPopup(Offers::StarterPackPopupName());
}

void WorldOverlayHandler::OnClickSpecialOfferPack() {
  KXSoundHelper::Play(kClick);
  OpenOfferPopup("SpecialOfferPopup");
}

void WorldOverlayHandler::OnClickCoinsSale() {
  KXSoundHelper::Play(kClick);
  OpenOfferPopup("CoinsSalePackPopup");
}

void WorldOverlayHandler::OnClickSpecialBundlePack() {
  KXSoundHelper::Play(kClick);
  OpenOfferPopup("SpecialBundlePopup");
}

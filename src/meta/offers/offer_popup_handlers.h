#pragma once
/// The four timed-offer popups. Each counts down to its offer's end every frame and sells its bundle:
/// the starter pack ("StarterPackPopup" and, on the second background, "StarterPackBPopup"), the
/// special bundle ("SpecialBundlePopup"), the special offer ("SpecialOfferPopup") and the coins sale
/// ("CoinsSalePackPopup"). They open with no parameter, from the world overlay's offer buttons or by
/// themselves once a run, and close with no result.
///
/// Opening stores the showing time; a purchase grants the bundle at once (there is no billing), saves
/// the wallet, stores the purchase time and count, tells the world overlay to hide the offer's button
/// and closes. A second tap while the popup closes buys nothing. The back key closes without a sound.
#include <any>

#include "app/scene/handlers.h"
#include "meta/offers/offer_schedule.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
}

/// What differs between the four popups.
struct OfferPopupSpec {
  const Offers::OfferKeys* keys;
  /// The shop item sold.
  const char* shopItem;
  /// The message that hides the offer's button on the world overlay.
  const char* hideMessage;
};

/// The common behaviour; each popup below names its offer.
class OfferPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(OfferPopupHandler)
 public:
  rt::Ref<rt::Label> timerText;
  /// Scene data of the bundle popups.
  rt::Ref<rt::Label> OriginPrice, SalePrice;

  void DoDataExchange() override {}
  /// "popup", and the showing time stored.
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override { open_ = false; }
  void OnClickBuy();
  void OnClickClose();
  void OnEscape();

  /// The offer's end, stored as now + its days when none is (the starter pack then also stores its
  /// first background, "BG_TYPE_1", when it has none).
  Offers::TimePoint EndTime() const;
  /// The countdown text now.
  std::string TimerText() const;

 protected:
  explicit OfferPopupHandler(OfferPopupSpec spec) : spec_(spec) {}
  void Update() override;
  /// The name the popup was opened and closes under.
  virtual const char* PopupName() const = 0;
  /// After the grant, before the close.
  virtual void AfterPurchase() {}
  /// When `EndTime` found no end and stored one.
  virtual void OnEndStored() const {}

 private:
  void Close();
  OfferPopupSpec spec_;
  bool bought_ = false;
  bool open_ = false;
};

class StarterPackPopupHandler : public OfferPopupHandler {
  RT_COMPONENT(StarterPackPopupHandler)
 public:
  StarterPackPopupHandler();
  /// "StarterPackBG"; "NONE" stores and answers "BG_TYPE_1".
  static std::string GetStarterBgType() { return Offers::GetStarterBgType(); }

 protected:
  /// "StarterPackBPopup" on the second background, else "StarterPackPopup".
  const char* PopupName() const override;
  /// The analytics event "StarterPackBGColor" with "2" or "1".
  void AfterPurchase() override;
  /// "StarterPackBG" becomes "BG_TYPE_1" when it is "NONE".
  void OnEndStored() const override;
};

class SpecialBundlePopupHandler : public OfferPopupHandler {
  RT_COMPONENT(SpecialBundlePopupHandler)
 public:
  SpecialBundlePopupHandler();

 protected:
  const char* PopupName() const override { return "SpecialBundlePopup"; }
};

class SpecialOfferPopupHandler : public OfferPopupHandler {
  RT_COMPONENT(SpecialOfferPopupHandler)
 public:
  SpecialOfferPopupHandler();

 protected:
  const char* PopupName() const override { return "SpecialOfferPopup"; }
};

class CoinsSalePackPopupHandler : public OfferPopupHandler {
  RT_COMPONENT(CoinsSalePackPopupHandler)
 public:
  CoinsSalePackPopupHandler();

 protected:
  const char* PopupName() const override { return "CoinsSalePackPopup"; }
};

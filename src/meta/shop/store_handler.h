#pragma once
/// `StoreHandler`: the shop page, the world overlay's first page. It sells bundles, lives and coins
/// and the removal of ads, in one vertical list with three section buttons on top that light up as
/// the list scrolls and jump to their section when pressed. A buy control tapped is granted at once
/// (there is no billing).
///
/// The overlay calls `OnEnterPage` each time the page becomes current, and `OnClickLivesBtn` after it
/// to open the shop at the lives offers.
#include <any>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Camera;
class Label;
class Object;
class UiScrollArea;
}  // namespace rt

class StoreHandler : public rt::Component {
  RT_COMPONENT(StoreHandler)
 public:
  enum class Section { Bundles = 0, Lives = 1, Coins = 2 };

  rt::Ref<rt::Camera> cam;
  /// The coins; the overlay's coin label.
  rt::Ref<rt::Label> coin;
  /// The page's vertical list.
  rt::Ref<rt::UiScrollArea> scroll;
  /// Section anchors inside the list's content.
  rt::Ref<rt::Object> bundlesPos, livesPos, coinPos;
  rt::Ref<rt::Object> removeAds, removeAdsDisable;
  /// The section buttons (bundles, lives, coins), each with children "on" and "off".
  std::vector<rt::Ref<rt::Object>> topButtons;
  std::vector<rt::Ref<rt::Label>> BundlePrice, LivesPrice, CoinPrice;
  rt::Ref<rt::Label> AdFreePrice;

  /// The remove-ads controls, the prices, then the bundles section.
  void OnEnterPage();
  void OnClickBundlesBtn();
  void OnClickLivesBtn();
  void OnClickCoinBtn();
  /// A buy control (the tapped `rt::UiItem*`, whose parent carries the `StoreItem`): grants its shop
  /// item, saves, counts the coins and stops ads when the banner shows. A control without a known
  /// item is asserted and grants nothing.
  void OnClickStoreItem(const std::any& control);
  void SetCurrentCoin();
  /// Shows `removeAds` while the wallet holds no "adsfree", else `removeAdsDisable`.
  void UpdateAdsfree();
  /// Fills the labels from the country's row of the price table ("FI": from the shop items).
  void LocalSetNationalPrice();

  /// The section a scroll value lies in: below the lives position bundles, below the coins position
  /// lives, else coins.
  Section SectionAt(float value) const;
  /// The scroll values of the sections, computed once at the page's first frame (or first need).
  float SectionValue(Section section);
  /// Lights one section button and darkens the others.
  void LightButton(Section section);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ComputeSections();
  void GoToSection(Section section);
  void FillPrices();

  bool computed_ = false;
  float bundlesPer_ = 0, livesPer_ = 0, coinPer_ = 0;
};

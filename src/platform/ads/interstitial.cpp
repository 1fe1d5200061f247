/*
 * Builds interstitial units and supplies the base bodies for the operations that an implementation
 * must override. Create always makes an AdHubInterstitialImpl and hands its ownership to the
 * caller; the other bodies pass a message to MissingOverride.
 */
#include "platform/ads/interstitial.h"

#include "app/debugger.h"
#include "platform/ads/ad_unit_common.h"
#include "platform/ads/adhub_interstitial.h"

namespace Kestrune::Promotion {

using Kestrune::Diagnostics::Debugger;

std::unique_ptr<Interstitial> Interstitial::Create(std::string_view stype, std::string_view key1,
                                                   std::optional<std::vector<std::string>> pID) {
  // The network name `stype` does not affect the choice; it appears only in the assertion text.
  std::unique_ptr<Interstitial> unit =
      std::make_unique<AdHubInterstitialImpl>(std::string(key1), std::move(pID));
  Debugger::Assert(unit != nullptr, "Interstitial.Create Fail : UnknownType " + std::string(stype));
  // Set after construction, so the implementation's constructor cannot use this listener.
  // Initialize is not called here.
  unit->admanagerCallback = std::make_shared<AdManagerCallbackListener>();
  return unit;
}

bool Interstitial::IsLoadedImpl() {
  return MissingOverride("Kestrune.Promotion.Interstitial.IsLoadedImpl(). You have to override this method.");
}
bool Interstitial::IsLoadableImpl() {
  return MissingOverride(
      "Kestrune.Promotion.Interstitial.IsLoadableImpl(). You have to override this method.");
}
void Interstitial::Initialize() {
  MissingOverride("Kestrune.Promotion.Interstitial.Initialize(). You have to override this method");
}
// This body and that of Show drop their callbacks without calling them, so an override must take
// over reporting the result.
void Interstitial::Load(std::function<void(bool)>) {
  MissingOverride("Kestrune.Promotion.Interstitial.Load(). You have to override this method");
}
void Interstitial::Show(std::string_view, std::function<void()>, std::function<void(bool)>) {
  MissingOverride("Kestrune.Promotion.Interstitial.Show(). You have to override this method");
}
void Interstitial::Destroy() {
  MissingOverride("Kestrune.Promotion.Interstitial.Destroy(). You have to override this metdho");
}

}  // namespace Kestrune::Promotion

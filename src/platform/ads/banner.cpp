/*
 * Builds banner units for the ad manager and supplies the fallback bodies of the base class. The
 * public queries in the header forward to the `Impl` methods, so a query that a unit leaves out
 * ends in one of the bodies below.
 */
#include "platform/ads/banner.h"

#include "app/debugger.h"
#include "platform/ads/ad_unit_common.h"
#include "platform/ads/adhub_banner.h"

namespace Kestrune::Promotion {

using Kestrune::Diagnostics::Debugger;

// `stype` does not choose a class: it becomes the configured network name, which later decides the
// adapter name in the events. The listener is attached here because the unit's constructors leave
// it null.
std::unique_ptr<Banner> Banner::Create(std::string_view stype, std::string_view key1, bool bannerOnBottom) {
  auto unit = std::make_unique<AdHubBannerImpl>(std::string(stype), bannerOnBottom, std::string(key1));
  Debugger::Assert(unit != nullptr, "Banner.Create Fail : UnknownType " + std::string(stype));
  unit->admanagerCallback = std::make_shared<AdManagerCallbackListener>();
  Debugger::Log("AdHubBannerImpl] Banner.Create");
  return unit;
}

// These methods are not pure virtual, so a forgotten override still compiles and shows up as an
// assertion on the first call. `Reload` is the exception, with an empty body in the header.
void Banner::Initialize() {
  MissingOverride("Kestrune.Promotion.Banner.Initialize(). You have to override this method.");
}
void Banner::Load(std::function<void(bool)>) {
  MissingOverride("Kestrune.Promotion.Banner.Load(). You have to override this method");
}
int Banner::GetBannerHeightInPixel() {
  MissingOverride("Kestrune.Promotion.Banner.GetBannerHeightInPixel(). You have to override this method");
  return 0;
}
void Banner::Show() { MissingOverride("Kestrune.Promotion.Banner.Show(). You have to override this method"); }
void Banner::Destroy() {
  MissingOverride("Kestrune.Promotion.Banner.Destroy(). You have to override this method");
}
void Banner::Hide() { MissingOverride("Kestrune.Promotion.Banner.Hide(). You have to override this method"); }
bool Banner::IsVisibleImpl() {
  return MissingOverride("Kestrune.Promotion.Banner.IsVisible(). You have to override this method");
}
bool Banner::IsLoadableImpl() {
  return MissingOverride("Kestrune.Promotion.Banner.IsLoadable(). You have to override this method");
}
bool Banner::IsLoadedImpl() {
  return MissingOverride("Kestrune.Promotion.Banner.IsLoaded(). You have to override this method");
}

}  // namespace Kestrune::Promotion

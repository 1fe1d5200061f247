#include "platform/ads/banner.h"

#include "app/debugger.h"
#include "platform/ads/adhub_banner.h"

namespace Kestrune::Promotion {
namespace {

using Kestrune::Diagnostics::Debugger;

bool Missing(std::string_view message) {
  Debugger::Assert(false, message);
  return false;
}

}  // namespace

std::unique_ptr<Banner> Banner::Create(std::string_view stype, std::string_view key1, bool bannerOnBottom) {
  auto unit = std::make_unique<AdHubBannerImpl>(std::string(stype), bannerOnBottom, std::string(key1));
  Debugger::Assert(unit != nullptr, "Banner.Create Fail : UnknownType " + std::string(stype));
  unit->admanagerCallback = std::make_shared<AdManagerCallbackListener>();
  Debugger::Log("AdHubBannerImpl] Banner.Create");
  return unit;
}

void Banner::Initialize() {
  Missing("Kestrune.Promotion.Banner.Initialize(). You have to override this method.");
}
void Banner::Load(std::function<void(bool)>) {
  Missing("Kestrune.Promotion.Banner.Load(). You have to override this method");
}
int Banner::GetBannerHeightInPixel() {
  Missing("Kestrune.Promotion.Banner.GetBannerHeightInPixel(). You have to override this method");
  return 0;
}
void Banner::Show() { Missing("Kestrune.Promotion.Banner.Show(). You have to override this method"); }
void Banner::Destroy() { Missing("Kestrune.Promotion.Banner.Destroy(). You have to override this method"); }
void Banner::Hide() { Missing("Kestrune.Promotion.Banner.Hide(). You have to override this method"); }
bool Banner::IsVisibleImpl() {
  return Missing("Kestrune.Promotion.Banner.IsVisible(). You have to override this method");
}
bool Banner::IsLoadableImpl() {
  return Missing("Kestrune.Promotion.Banner.IsLoadable(). You have to override this method");
}
bool Banner::IsLoadedImpl() {
  return Missing("Kestrune.Promotion.Banner.IsLoaded(). You have to override this method");
}

}  // namespace Kestrune::Promotion

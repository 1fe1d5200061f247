#include "platform/ads/video.h"

#include "app/debugger.h"
#include "platform/ads/adhub_video.h"

namespace Kestrune::Promotion {
namespace {

using Kestrune::Diagnostics::Debugger;

bool Missing(std::string_view message) {
  Debugger::Assert(false, message);
  return false;
}

}  // namespace

std::unique_ptr<Video> Video::Create(std::string_view stype, std::string_view key1,
                                     std::optional<std::vector<std::string>> pID) {
  std::unique_ptr<Video> unit =
      std::make_unique<AdHubVideoImpl>(std::string(stype), std::string(key1), std::move(pID));
  Debugger::Assert(unit != nullptr, "Video.Create Fail : UnknownType " + std::string(stype));
  unit->zoneId = std::string(key1);
  Debugger::Log(std::string(stype) + ":" + std::string(key1) + "] Video.Create Done");
  return unit;
}

void Video::Destroy() { Missing("Kestrune.Promotion.Video.Destroy(). You have to override this method."); }
bool Video::IsLoadedImpl() {
  return Missing("Kestrune.Promotion.Video.IsLoaded(). You have to override this method.");
}
bool Video::IsLoadableImpl() {
  return Missing("Kestrune.Promotion.Video.IsLoadable(). You have to override this method");
}
void Video::Initialize() {
  Missing("Kestrune.Promotion.Video.Initialize(). You have to override this method.");
}
void Video::Load(std::function<void(bool)>) {
  Missing("Kestrune.Promotion.Video.Load(). You have to override this method.");
}
void Video::Show(std::string_view, std::function<void(bool)>) {
  Missing("Kestrune.Promotion.Video.Show(). You have to override this method.");
}
bool Video::IsAvailableImpl() {
  return Missing("Kestrune.Promotion.Video.IsAvailable(). You have to override this method.");
}

}  // namespace Kestrune::Promotion

/*
 * Builds rewarded-video units and supplies the base bodies for the operations that an
 * implementation must override. Create always makes an AdHubVideoImpl and hands its ownership to
 * the caller; the other bodies pass a message to MissingOverride and, where a bool is due, return
 * its answer.
 */
#include "platform/ads/video.h"

#include "app/debugger.h"
#include "platform/ads/ad_unit_common.h"
#include "platform/ads/adhub_video.h"

namespace Kestrune::Promotion {

using Kestrune::Diagnostics::Debugger;

std::unique_ptr<Video> Video::Create(std::string_view stype, std::string_view key1,
                                     std::optional<std::vector<std::string>> pID) {
  // Every `stype` gives the same class, but the name is passed on to the unit.
  std::unique_ptr<Video> unit =
      std::make_unique<AdHubVideoImpl>(std::string(stype), std::string(key1), std::move(pID));
  Debugger::Assert(unit != nullptr, "Video.Create Fail : UnknownType " + std::string(stype));
  // Filled in after construction, so the implementation's constructor still sees an empty zoneId.
  unit->zoneId = std::string(key1);
  Debugger::Log(std::string(stype) + ":" + std::string(key1) + "] Video.Create Done");
  return unit;
}

void Video::Destroy() {
  MissingOverride("Kestrune.Promotion.Video.Destroy(). You have to override this method.");
}
bool Video::IsLoadedImpl() {
  return MissingOverride("Kestrune.Promotion.Video.IsLoaded(). You have to override this method.");
}
bool Video::IsLoadableImpl() {
  return MissingOverride("Kestrune.Promotion.Video.IsLoadable(). You have to override this method");
}
void Video::Initialize() {
  MissingOverride("Kestrune.Promotion.Video.Initialize(). You have to override this method.");
}
// Neither this body nor that of Show calls its callback, so a caller waiting for a result depends
// on the override.
void Video::Load(std::function<void(bool)>) {
  MissingOverride("Kestrune.Promotion.Video.Load(). You have to override this method.");
}
void Video::Show(std::string_view, std::function<void(bool)>) {
  MissingOverride("Kestrune.Promotion.Video.Show(). You have to override this method.");
}
bool Video::IsAvailableImpl() {
  return MissingOverride("Kestrune.Promotion.Video.IsAvailable(). You have to override this method.");
}

}  // namespace Kestrune::Promotion

/*
 * Fills three slots of the scene hooks with lambdas that look the ad manager up again on each
 * call, so they can be plugged in before a manager exists and hold no pointer to one that has
 * gone. The zone question reads the static configuration and needs no manager.
 */
#include "platform/ads/ad_hooks.h"

#include <functional>
#include <string>

#include "app/scene/scene_hooks.h"
#include "app/task_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/configuration.h"
#include "platform/context.h"

namespace Kestrune::Promotion {
namespace {

AdManager* Manager() { return Kestrune::Context::AdManager.Get(); }

}  // namespace

void PlugAdHooks(SceneHooks& scene) {
  scene.isPossibleToShowInterstitial = [](std::string_view zone, bool isEnter) {
    AdManager* manager = Manager();
    return manager && manager->IsPossibleToShowInterstitial(zone, isEnter);
  };
  scene.hasInterstitialZone = [](std::string_view zone, bool isEnter) {
    auto config = AdManager::Config();
    return config && config->IsMatchCondition(zone, isEnter);
  };
  scene.showInterstitial = [](std::string_view zone, bool isEnter, std::function<void()> onClose) {
    if (AdManager* manager = Manager()) {
      // The flag is dropped, since the scene only waits for the end.
      manager->ShowInterstitial(zone, isEnter, [onClose = std::move(onClose)](bool) {
        if (onClose) onClose();
      });
    } else if (onClose) {
      TaskManager::DoNextFrame(std::move(onClose), 1);
    }
  };
}

}  // namespace Kestrune::Promotion

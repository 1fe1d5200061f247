// `shot ad-card` and `shot ad-banner`: the desktop's local adverts over the lobby, a rewarded video's
// card part-way through its countdown, and the banner band at the bottom.
#include "desktop/ads/ad_card.h"
#include "runtime/assets/resources.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "shot_lobby_stage.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr uint32_t kLobbySky = 0x8fd3f4;
constexpr double kRewardSeconds = 5;

void BuildBackdrop() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  StageBackdrop(kLobbySky, "bg_lobby");
}

void BuildCard() {
  BuildBackdrop();
  AdCard::Open(AdCard::kCardTemplate, "A rewarded video", kRewardSeconds, false, {});
}

void BuildBanner() {
  BuildBackdrop();
  AdCard::Open(AdCard::kBannerTemplate, "A banner", 0, false, {});
}

// Two seconds in: the countdown shows what is left.
const ShotRegistrar kCard{{"ad-card", "a rewarded video's local card over the lobby", BuildCard, {}, 120}};
const ShotRegistrar kBanner{{"ad-banner", "the local banner band over the lobby", BuildBanner, {}, 2}};

}  // namespace
}  // namespace tool

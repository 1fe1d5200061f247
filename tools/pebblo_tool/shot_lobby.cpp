// `shot lobby`, `lobby-later`, `lobby-spin-waiting`, `lobby-spin-video`, `heart-refill-popup`,
// `store-update-popup`: the lobby with its overlay as a new player first sees it, as it stands a few
// levels on with each look of the daily spin button, and the lobby's two popups of its own, each from
// its template over the lobby's background.
#include <string>

#include "app/sprites/spr_progress.h"
#include "meta/map/store_update_popup_handler.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "shot_lobby_stage.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr const char* kContent = "MainPage/Content/";
/// Enough steps for the friends to settle into their idle poses.
constexpr int kSettle = 30;

/// The daily spin button's looks.
enum class Spin { Locked, Due, Waiting, Video };

void ShowSpin(rt::Object* overlay, Spin spin) {
  const std::string root = "MainPage/DailySpin/";
  ShowPart(overlay, root + "Locked", spin == Spin::Locked);
  ShowPart(overlay, root + "Spin", spin == Spin::Due || spin == Spin::Waiting);
  ShowPart(overlay, root + "SpinAD", spin == Spin::Video);
  ShowPart(overlay, root + "TurnOn", spin == Spin::Due);
  ShowPart(overlay, root + "TurnOn/Alarm", spin == Spin::Due);
  ShowPart(overlay, root + "TurnOff", spin == Spin::Waiting || spin == Spin::Video);
  SetPartText(overlay, root + "TurnOff/Time", "17:59:59");
}

/// The overlay as the lobby leaves it on entry: `friends` friends, the level, the boxes' counts.
rt::Object* Overlay(int friends, const std::string& level, int stars, const std::string& coins, int hearts,
                    Spin spin) {
  rt::Object* overlay = StageOverlay();
  LightTab(overlay, "BtnMain");
  ShowSpin(overlay, spin);
  for (int i = 0; i < friends; ++i)
    ShowPart(overlay, std::string(kContent) + "Friend" + std::to_string(i), true);
  SetPartText(overlay, std::string(kContent) + "PlayButton/Label", level);
  SetPartText(overlay, std::string(kContent) + "StarBox/Bar/Count", std::to_string(stars) + "/20");
  if (rt::Object* bar = overlay->Find(std::string(kContent) + "StarBox/Bar/Fill"))
    bar->Get<SprProgress>()->SetPercent(static_cast<float>(stars % 20) / 20.0f * 100.0f);
  const bool full = stars >= 20;
  ShowPart(overlay, std::string(kContent) + "StarBox/Badge", full);
  ShowPart(overlay, std::string(kContent) + "StarBox/Glow", full);
  SetPartText(overlay, std::string(kContent) + "StarBox/Badge/Count", std::to_string(stars / 20));
  SetPartText(overlay, "TopBar/Coins/Count", coins);
  SetPartText(overlay, "TopBar/Lives/Heart/Count", std::to_string(hearts));
  SetPartText(overlay, "TopBar/Lives/Time", hearts >= 5 ? "Full" : "18:42");
  ShowPart(overlay, "TopBar/Lives/Plus", hearts < 5);
  return overlay;
}

void BuildLobby() { Overlay(1, "LEVEL 1", 0, "100", 5, Spin::Locked); }
void BuildLobbyLater() { Overlay(5, "LEVEL 15", 23, "1,250", 3, Spin::Due); }
void BuildLobbySpinWaiting() { Overlay(5, "LEVEL 15", 3, "1,255", 5, Spin::Waiting); }
void BuildLobbySpinVideo() { Overlay(5, "LEVEL 16", 5, "1,280", 5, Spin::Video); }

void BuildHeartRefill() {
  StageLobby();
  rt::Object* p = rt::SceneLoader::Instantiate("popups/HeartRefillPopup");
  SetPartText(p, "Body/Heart/Time", "Next life in 18:42");
  ShowPart(p, "Body/CoinOnly", false);
  ShowPart(p, "Body/CoinAndVideo", true);
}

void BuildStoreUpdate() {
  StageLobby();
  rt::Object* p = rt::SceneLoader::Instantiate("popups/StoreUpdatePopup");
  SetPartText(p, "Body/Message", StoreUpdatePopupHandler::MessageText(false));
}

const ShotRegistrar kLobby{{"lobby", "the lobby as a new player first sees it", BuildLobby, {}, kSettle}};
const ShotRegistrar kLobbyLater{{"lobby-later",
                                 "the lobby at level 14: five friends, a full star box, a free spin",
                                 BuildLobbyLater,
                                 {},
                                 kSettle}};
const ShotRegistrar kLobbySpinWaiting{{"lobby-spin-waiting",
                                       "the lobby after a spin: the next one counts down",
                                       BuildLobbySpinWaiting,
                                       {},
                                       kSettle}};
const ShotRegistrar kLobbySpinVideo{
    {"lobby-spin-video", "the lobby offering the video spin", BuildLobbySpinVideo, {}, kSettle}};
const ShotRegistrar kHeartRefill{
    {"heart-refill-popup", "the lives refill with the video offer", BuildHeartRefill, {}, 2}};
const ShotRegistrar kStoreUpdate{{"store-update-popup", "the update offer", BuildStoreUpdate, {}, 2}};

}  // namespace
}  // namespace tool

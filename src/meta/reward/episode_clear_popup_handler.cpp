/*
 * Dresses one popup in either of two looks, the camp fire or the treasure, and lets OK close it.
 * OnEnterPopup reads the parameter dictionary, and the "isLastLevel" entry decides which objects,
 * texts, title size and coin position are used. The `entered_` flag links the steps: entering
 * clears it, OnDidEnterPopup sets it, and OnClickOK acts only while it is set.
 */
#include "meta/reward/episode_clear_popup_handler.h"

#include <map>
#include <string>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "meta/reward/view_bits.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(EpisodeClearPopupHandler, rt::Component) {
  d.Field("title", &EpisodeClearPopupHandler::title);
  d.Field("description", &EpisodeClearPopupHandler::description);
  d.Field("buttonLabel", &EpisodeClearPopupHandler::buttonLabel);
  d.Field("coinLabel", &EpisodeClearPopupHandler::coinLabel);
  d.Field("coin", &EpisodeClearPopupHandler::coin);
  d.Field("claim", &EpisodeClearPopupHandler::claim);
  d.Field("campFire", &EpisodeClearPopupHandler::campFire);
  d.Field("crystalBall", &EpisodeClearPopupHandler::crystalBall);
  d.Field("treasure", &EpisodeClearPopupHandler::treasure);
  d.Field("bossFigure", &EpisodeClearPopupHandler::bossFigure);
  d.Field("marshFigure", &EpisodeClearPopupHandler::marshFigure);
  d.Message("DoDataExchange", &EpisodeClearPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &EpisodeClearPopupHandler::OnEnterPopup);
  d.Message("OnDidEnterPopup", &EpisodeClearPopupHandler::OnDidEnterPopup);
  d.Message("OnLeavePopup", &EpisodeClearPopupHandler::OnLeavePopup);
  d.Message("OnClickOK", &EpisodeClearPopupHandler::OnClickOK);
  d.Message("OnEscape", &EpisodeClearPopupHandler::OnEscape);
}

namespace {
constexpr const char* kClick = "button_click";
constexpr const char* kPopupSound = "popup";
constexpr int kCrystalBalls = 10;
/// The camp-fire title is drawn larger than the treasure's, 8 to 6.7, on our label scale.
constexpr float kCampTitleSize = 1.0f;
// Works out at 0.8375 of the camp-fire size.
constexpr float kTreasureTitleSize = 1.0f * 6.7f / 8.0f;
constexpr glm::vec3 kCampCoin{-1.2f, 0, -1};
constexpr glm::vec3 kTreasureCoin{0, 0, -1};
RT_CONTENT_NAMES(Sound, "EpisodeClearPopupHandler", {"button_click", "popup"});

// The pointer form of any_cast answers null on a type mismatch instead of throwing, so a missing
// key and a value of another type look the same to the caller. `T` must be the exact stored type:
// a `const Data::Theme*` would not be found as a `Data::Theme*`.
template <class T>
const T* Entry(const std::map<std::string, std::any>& dict, const char* key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : std::any_cast<T>(&it->second);
}
}  // namespace

void EpisodeClearPopupHandler::OnEnterPopup(const std::any& param) {
  entered_ = false;
  const auto* dict = std::any_cast<std::map<std::string, std::any>>(&param);
  Debugger::Assert(dict != nullptr, "EpisodeClearPopupHandler.OnEnterPopup : Param is wrong.");
  KXSoundHelper::Play(kPopupSound);
  // Without a dictionary the labels and objects keep whatever they showed before; only the sound
  // has played.
  if (!dict) return;
  const bool* last = Entry<bool>(*dict, "isLastLevel");
  Data::Theme* const* theme = Entry<Data::Theme*>(*dict, "fromTheme");
  Data::Episode* const* episode = Entry<Data::Episode*>(*dict, "fEpisode");
  const bool isLast = last && *last;
  // Each entry has its own fallback: no "isLastLevel" means the treasure look, no theme means
  // index 0 and no episode means "+0". The double test covers both an absent entry and a stored
  // null pointer.
  const int themeIndex = theme && *theme ? (*theme)->Index : 0;

  Reward::SetText(coinLabel, "+" + std::to_string(episode && *episode ? (*episode)->rewardCoin : 0));
  Reward::Show(claim, true);
  Reward::Show(campFire, isLast);
  Reward::ShowSprite(crystalBall, isLast);
  Reward::Show(treasure, !isLast);
  // The treasure look shows exactly one of the two figures: the boss for theme index 0, the marsh
  // figure for every other. The camp fire hides both.
  Reward::Show(bossFigure, !isLast && themeIndex == 0);
  Reward::Show(marshFigure, !isLast && themeIndex != 0);
  if (rt::Label* t = title.Get()) t->SetFontSize(isLast ? kCampTitleSize : kTreasureTitleSize);
  if (rt::Object* c = coin.Get()) c->SetLocalPosition(isLast ? kCampCoin : kTreasureCoin);
  if (isLast) {
    Reward::SetText(title, "Let's camp fire!");
    Reward::SetText(description,
                    "The marshmallow is afraid\nof the fire. They will never\nappear again in this village.");
    Reward::SetText(buttonLabel, "Fire");
    // The ball sprites are numbered from 1 and repeat after ten themes: index 9 gives
    // "obj_crystalball_theme10", index 10 gives "obj_crystalball_theme1" again.
    Reward::SetSprite(crystalBall, "obj_crystalball_theme" + std::to_string(themeIndex % kCrystalBalls + 1));
  } else {
    Reward::SetText(title, "Hidden Treasure");
    Reward::SetText(description, "You got a coin back from Marshmallow!");
    Reward::SetText(buttonLabel, "Get");
  }
}

void EpisodeClearPopupHandler::OnClickOK() {
  if (!entered_) return;
  // Cleared before closing, so a second press during the closing returns at the check above and
  // neither clicks nor closes again.
  entered_ = false;
  Reward::Show(claim, false);
  KXSoundHelper::Play(kClick);
  Scene::ClosePopup(kPopupName);
}

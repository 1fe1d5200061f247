/*
 * Runs the lobby: on entry it picks the current theme and level from the saved records, fills in
 * the play button, and starts the tasks for the fade, star box, version check and story. Level
 * nodes, the play button and the next-level offer all end in ClickLevel, which checks the
 * episode's star gate and queues the ready popup; a PLAY answer there changes to the play scene.
 * The current theme is kept in the shared level data and the current level in this handler, and
 * the level is looked up within the theme, so the theme must be set first.
 */
#include "meta/map/world_map_scene_handler.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/popup_item.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/sprites/spr_progress.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/game_record.h"
#include "economy/heart_system.h"
#include "economy/level_numbers.h"
#include "economy/popup_results.h"
#include "economy/screen_params.h"
#include "economy/wallet.h"
#include "meta/map/world_map_theme.h"
#include "platform/context.h"
#include "platform/platform_context.h"
#include "platform/profile.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(WorldMapSceneHandler, rt::Component) {
  d.Field("WorldMapMainLevelBtn", &WorldMapSceneHandler::WorldMapMainLevelBtn);
  d.Field("levelplaybtn", &WorldMapSceneHandler::levelplaybtn);
  d.Field("Charic_Obj_lev", &WorldMapSceneHandler::Charic_Obj_lev);
  d.Field("starCount", &WorldMapSceneHandler::starCount);
  d.Field("process", &WorldMapSceneHandler::process);
  d.Field("AniBtnOpenStarBox", &WorldMapSceneHandler::AniBtnOpenStarBox);
  d.Field("OpenEffectStarBox", &WorldMapSceneHandler::OpenEffectStarBox);
  d.Field("starBadge", &WorldMapSceneHandler::starBadge);
  d.Field("starBadgeCount", &WorldMapSceneHandler::starBadgeCount);
  d.Field("ClearStarActor", &WorldMapSceneHandler::ClearStarActor);
  d.Field("tutorial_Curtain", &WorldMapSceneHandler::tutorial_Curtain);
  d.Field("tutorialRoot", &WorldMapSceneHandler::tutorialRoot);
  d.Field("tutorial_7_Mask", &WorldMapSceneHandler::tutorial_7_Mask);
  d.Field("levelBadge", &WorldMapSceneHandler::levelBadge);
  d.Field("levelBadgeCount", &WorldMapSceneHandler::levelBadgeCount);
  d.Field("texNextLevel", &WorldMapSceneHandler::texNextLevel);
  d.Field("AniBtnOpenLevelBox", &WorldMapSceneHandler::AniBtnOpenLevelBox);
  d.Field("SpeedLevelBtnObj", &WorldMapSceneHandler::SpeedLevelBtnObj);
  d.Field("image_fade", &WorldMapSceneHandler::image_fade);
  d.Field("_fadeTime", &WorldMapSceneHandler::_fadeTime);
  d.Field("_waitTime", &WorldMapSceneHandler::_waitTime);
  d.Field("themeObjs", &WorldMapSceneHandler::themeObjs);
  d.Field("btngrup", &WorldMapSceneHandler::btngrup);
  d.Field("btngrup2", &WorldMapSceneHandler::btngrup2);
  d.Field("btngrup3", &WorldMapSceneHandler::btngrup3);
  d.Field("btngrup4", &WorldMapSceneHandler::btngrup4);
  d.Field("btngrup5", &WorldMapSceneHandler::btngrup5);
  d.Field("btngrup6", &WorldMapSceneHandler::btngrup6);
  d.Field("btngrup7", &WorldMapSceneHandler::btngrup7);
  d.Field("btngrup8", &WorldMapSceneHandler::btngrup8);
  d.Field("btngrup9", &WorldMapSceneHandler::btngrup9);
  d.Field("btngrup10", &WorldMapSceneHandler::btngrup10);
  d.Field("btngrup11", &WorldMapSceneHandler::btngrup11);
  d.Field("btngrup12", &WorldMapSceneHandler::btngrup12);
  d.Field("btngrup13", &WorldMapSceneHandler::btngrup13);
  d.Field("btngrup14", &WorldMapSceneHandler::btngrup14);
  d.Field("btngrup15", &WorldMapSceneHandler::btngrup15);
  d.Message("DoDataExchange", &WorldMapSceneHandler::DoDataExchange);
  d.Message("OnEnterScene", &WorldMapSceneHandler::OnEnterScene);
  d.Message("OnLeaveScene", &WorldMapSceneHandler::OnLeaveScene);
  // LevelItem sends its clicks to this string, and worldmapspeedbtn sends to "OnClick_SpeedMapBtn"
  // below, so a renamed message has to be renamed at its senders too.
  d.Message("OnClickLevel", &WorldMapSceneHandler::OnClickLevel);
  d.Message("RobbyAndNextReadyPopupDisplay", &WorldMapSceneHandler::RobbyAndNextReadyPopupDisplay);
  d.Message("GoToLastLevel", &WorldMapSceneHandler::GoToLastLevel);
  d.Message("OnEscape", &WorldMapSceneHandler::OnEscape);
  d.Message("OnClickStarBox", &WorldMapSceneHandler::OnClickStarBox);
  d.Message("OnClickLevelBox", &WorldMapSceneHandler::OnClickLevelBox);
  d.Message("OnClick_SpeedMapBtn", &WorldMapSceneHandler::OnClick_SpeedMapBtn);
  d.Message("Level_VisbleBtnGrup_Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_Go);
  d.Message("Level_VisbleBtnGrup_2Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_2Go);
  d.Message("Level_VisbleBtnGrup_3Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_3Go);
  d.Message("Level_VisbleBtnGrup_4Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_4Go);
  d.Message("Level_VisbleBtnGrup_5Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_5Go);
  d.Message("Level_VisbleBtnGrup_6Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_6Go);
  d.Message("Level_VisbleBtnGrup_7Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_7Go);
  d.Message("Level_VisbleBtnGrup_8Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_8Go);
  d.Message("Level_VisbleBtnGrup_9Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_9Go);
  d.Message("Level_VisbleBtnGrup_10Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_10Go);
  d.Message("Level_VisbleBtnGrup_11Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_11Go);
  d.Message("Level_VisbleBtnGrup_12Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_12Go);
  d.Message("Level_VisbleBtnGrup_13Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_13Go);
  d.Message("Level_VisbleBtnGrup_14Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_14Go);
  d.Message("Level_VisbleBtnGrup_15Go", &WorldMapSceneHandler::Level_VisbleBtnGrup_15Go);
}
RT_CONTENT_NAMES(Popup, "WorldMapSceneHandler",
                 {"HeartRefillPopup", "LevelReadyPopup", "DailyQuestPopup", "StarBoxPopup", "LevelBoxPopup",
                  "StoreUpdatePopup", "EpisodeClearPopup"});

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kEndLabel = "END !";
/// How much faster than the frame time the lobby's fade-in runs.
constexpr float kFadeInSpeed = 1.5f;
/// The story's opening waits this long after the lobby's entry, while the lobby fades in.
constexpr double kStoryIntroDelay = 0.5;

RT_CONTENT_NAMES(Sound, "WorldMapSceneHandler", {"button_click", "star3"});
RT_CONTENT_NAMES(Scene, "WorldMapSceneHandler", {"PlayScene", "PlayInLobbyLoading"});

// May be null, so the callers test it before use.
Data::Root* LevelSet() { return DataContainer<Data::Root>::Data(); }

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

// Either one heart in the wallet or a running infinite heart is enough.
bool HasLife() {
  return Kestrune::Wallet::GetItemCount(HeartSystem::kHeartItem) >= 1 || HeartSystem::IsInfinityHeart();
}

}  // namespace

int WorldMapSceneHandler::LastLevel() { return Economy::LastPlayableLevel(); }

void WorldMapSceneHandler::ResetStatics() {
  isMove = false;
  currentLevelForScroll = nullptr;
  currentThemeForScroll = nullptr;
}

void WorldMapSceneHandler::OnEnterScene(const std::any& param) {
  // A fade left from an earlier entry is stopped first, or two tasks would write the same sprite's
  // alpha.
  fadeTask_.Stop();
  fadeTask_ = StartTask(CoFadeIn());
  Scene::ShowOverlay(kOverlayName);

  // Emptied so that the level is worked out again below from the records, which may have changed
  // since the lobby was last shown.
  currentLevel = nullptr;
  // Both keys are read, and by design neither changes what the lobby shows.
  if (const auto* map = std::any_cast<Economy::WorldMapParam>(&param)) {
    if (auto it = map->find(Economy::kMoveTypeKey); it != map->end())
      if (const auto* move = std::any_cast<std::string>(&it->second)) rt::log::Info("moveType {}", *move);
    if (auto it = map->find(Economy::kCurrentLevelKey); it != map->end())
      if (const auto* played = std::any_cast<Data::Level*>(&it->second); played && *played)
        rt::log::Info("currentLevel {}", (*played)->GlobalIndex());
  } else {
    Debugger::LogError("TYPE ERROR");
  }

  Data::Root* root = LevelSet();
  // A theme that is already set is kept, such as the one ClickLevel stored before play; only a
  // first entry searches for it.
  if (root && !root->currentTheme) SetCurrentTheme(false);
  viewThemeIndex = root && root->currentTheme ? root->currentTheme->Index : 0;
  SetCurrentLevel(false);
  // The path map's theme items are not built in the lobby.
  if (!themeItems) viewThemeIndex = 0;

  Show(SpeedLevelBtnObj, false);

  // Without a current level the lobby is drawn as for global level 1.
  const int g = currentLevel ? currentLevel->GlobalIndex() : 1;
  // The displayed number can differ from the global one. The label and the figures use the
  // displayed number, while the END test and the story use the global one.
  const int shown = Economy::subtutoriallevel(g);
  if (rt::Label* label = WorldMapMainLevelBtn.Get())
    label->SetText(g > DirectorStatics::DEPLOY_MaxPlayLevel ? std::string(kEndLabel)
                                                            : "LEVEL " + std::to_string(shown));
  // One more figure with each shown level, up to the fifth; none is hidden here.
  for (int i = 0; i < shown && i < kFigureCount && i < static_cast<int>(Charic_Obj_lev.size()); ++i)
    Show(Charic_Obj_lev[static_cast<size_t>(i)], true);

  starBoxTask_.Stop();
  // CurrentGetStar hands over the stars just won. With none, the box is drawn at once and the play
  // button shows; with some, the button is hidden while the box task runs with that number.
  if (DirectorStatics::CurrentGetStar <= 0) {
    Show(levelplaybtn, true);
    starBoxTask_ = StartTask(Update_StarBox(false, 0));
  } else {
    Show(levelplaybtn, false);
    // Copied before the reset below, so the task gets the real number and the next entry does not
    // hand out the same stars again.
    const int stars = DirectorStatics::CurrentGetStar;
    DirectorStatics::CurrentGetStar = 0;
    starBoxTask_ = StartTask(Update_StarBox(true, stars));
  }

  StartVersionCheck();
  Update_LevelBox();
  storyTask_.Stop();
  storyTask_ = StartTask(CoShowStoryIntro(g));
}

// The level number is taken at entry, so a level chosen during the wait does not change whether
// the story is told. Leaving the scene stops the task, and with it the wait.
rt::Task WorldMapSceneHandler::CoShowStoryIntro(int currentGlobal) {
  // The lobby fades in and greets the player first (the notice of the day, offers); the story
  // waits until no popup is open, so that it is not told behind one.
  co_await rt::Seconds(kStoryIntroDelay);
  while (Scene::CurrentPopup() || Scene::IsChangingEngineScene()) co_await rt::Seconds(0.0);
  ShowStoryIntroOnce(currentGlobal);
}

// Tells the story at most once per saved key, and only while global level 1 is the current one.
void WorldMapSceneHandler::ShowStoryIntroOnce(int currentGlobal) {
  // A new player meets the story in the lobby, before the first level is played.
  if (currentGlobal != 1 || rt::Prefs::Get().HasKey(kStoryIntroShownKey)) return;
  std::vector<rt::Object*> found = rt::Engine::FindObjects(kStoryIntroName, true);
  if (found.empty()) return;
  // Written only after the story object has been found, so a lobby without it does not use up the
  // one showing.
  rt::Prefs::Get().SetInt(kStoryIntroShownKey, 1);
  found.front()->SetActive(true);
}

void WorldMapSceneHandler::OnLeaveScene() {
  // ClickLevel ignores presses while this is set, so it must not stay on into the next visit.
  isMove = false;
  // The tasks work on this scene's objects and popups, so they are ended before the overlay
  // closes.
  storyTask_.Stop();
  seq.Kill();
  starBoxTask_.Stop();
  versionTask_.Stop();
  animationStarTask_.Stop();
  Scene::CloseOverlay(kOverlayName);
}

// Picks the last opened theme that begins within the playable levels. If none qualifies, the theme
// that was current stays.
void WorldMapSceneHandler::SetCurrentTheme(bool isClickGPSBtn) {
  Data::Root* root = LevelSet();
  Data::Theme* candidate = root ? root->currentTheme : nullptr;
  int before = 0;
  if (root && root->themes)
    for (const auto& theme : *root->themes) {
      // `before` counts the levels of the earlier themes. With themes of 20 levels and a last
      // level of 40, the first two pass with 0 and 20, and the third fails with 40 even when it is
      // opened.
      if (theme->record().IsOpened && before < LastLevel()) candidate = theme.get();
      before += theme->LevelCount();
    }
  Debugger::Assert(candidate != nullptr, "WorldMapSceneHandler.SetCurrentTheme : no theme is opened");
  if (!root) return;
  root->currentTheme = candidate;
  // The scroll target is set only when the move was asked for, not on an ordinary entry.
  if (isClickGPSBtn) currentThemeForScroll = candidate;
}

// Takes the last opened level of the current theme that is not past the playable end. It reads
// `root->currentTheme`, so SetCurrentTheme has to come before it.
void WorldMapSceneHandler::SetCurrentLevel(bool isClickGPSBtn) {
  Data::Root* root = LevelSet();
  Data::Theme* theme = root ? root->currentTheme : nullptr;
  // Stays 0 when no level qualifies, which selects the theme's first level.
  int index = 0;
  if (theme && theme->levels)
    for (const auto& level : *theme->levels)
      if (level->Opened() && level->GlobalIndex() <= LastLevel()) index = level->Index;
  currentLevel = theme ? theme->LevelAt(index) : nullptr;
  // A missing level is accepted on this path and empties the scroll target; on an ordinary entry
  // it fails the assertion.
  if (isClickGPSBtn)
    currentLevelForScroll = currentLevel;
  else
    Debugger::Assert(currentLevel != nullptr, "WorldMapSceneHandler.SetCurrentLevel : no current level");
}

// Serves two senders, told apart by the parameter: a list of entries comes from a level node, and
// anything else counts as the play button.
void WorldMapSceneHandler::OnClickLevel(const std::any& param) {
  if (const auto* entries = std::any_cast<std::vector<std::any>>(&param)) {
    // A level node's click: {level item or none, theme, level}.
    if (entries->size() != 3) return;
    const std::any& item = (*entries)[0];
    // An empty first entry is allowed, but one that holds something other than an object pointer
    // drops the click.
    if (item.has_value() && !std::any_cast<rt::Object*>(&item)) return;
    const auto* theme = std::any_cast<Data::Theme*>(&(*entries)[1]);
    const auto* level = std::any_cast<Data::Level*>(&(*entries)[2]);
    // These test only that the entries had the right types. A null theme or level inside them
    // still goes on to ClickLevel, which asserts on it.
    if (!theme || !level) return;
    ClickLevel(*theme, *level);
    return;
  }
  // The play button.
  if (HasLife()) {
    GoLevelScene();
    return;
  }
  KXSoundHelper::Play(kClick);
  Scene::ShowPopup(kHeartRefillPopup);
}

// The play button acts as a click on the current level, so it passes the same checks as a node's
// click.
void WorldMapSceneHandler::GoLevelScene() {
  Data::Root* root = LevelSet();
  ClickLevel(root ? root->currentTheme : nullptr, currentLevel);
}

void WorldMapSceneHandler::RobbyAndNextReadyPopupDisplay() {
  // Tested before the lives, so a player who has finished the last level is not sent to the heart
  // popup.
  if (currentLevel && currentLevel->GlobalIndex() > DirectorStatics::DEPLOY_MaxPlayLevel) return;
  // The play button's lives check holds here too: a level is never opened without a life.
  if (!HasLife()) {
    KXSoundHelper::Play(kClick);
    Scene::ShowPopup(kHeartRefillPopup);
    return;
  }
  GoLevelScene();
}

namespace {

/// A ready popup is open or waits in a queue: a second one would stay behind when the first one's
/// PLAY leaves the lobby.
bool ReadyPopupPending() {
  // Compares by popup name, and skips entries that are empty or hold no popup yet.
  auto isReady = [](const std::shared_ptr<PopupItem>& e) {
    return e && e->popup && e->popup->Name() == Economy::kLevelReadyPopup;
  };
  // Both the open popup and the queue behind it are searched, since QueuePopup may leave a ready
  // popup waiting there.
  for (const auto& entry : Scene::PopupStack())
    if (isReady(entry) || std::any_of(entry->queue.begin(), entry->queue.end(), isReady)) return true;
  return false;
}

}  // namespace

void WorldMapSceneHandler::ClickLevel(Data::Theme* theme, Data::Level* level) {
  // A second press of a level or the play button, while the first one's popup comes, is the same
  // press: it changes neither the current level nor the episode, and makes no sound.
  if (isMove || ReadyPopupPending()) return;
  if (currentLevel && currentLevel->GlobalIndex() > DirectorStatics::DEPLOY_MaxPlayLevel) return;
  // With the cheat on, a click opens the theme for good, as the change is saved. The null test is
  // needed here because the assertion on the theme comes later.
  if (Kestrune::Profile::IsEnableCheat() && theme) {
    theme->record().IsOpened = true;
    theme->SaveContext();
  }
  KXSoundHelper::Play(kClick);
  Debugger::Assert(theme != nullptr, "WorldMapSceneHandler.OnClickLevel : theme is null");
  Debugger::Assert(level != nullptr, "WorldMapSceneHandler.OnClickLevel : level is null");
  Data::Root* root = LevelSet();
  // Theme and level are stored before the episode is dealt with, because UpdateEpisodeSign looks
  // the episode up from these two and not from the arguments.
  if (root) root->currentTheme = theme;
  currentLevel = level;

  Data::Episode* episode = root ? root->GetEpisode(theme, level) : nullptr;
  // Only an episode's first level is a gate; its other levels go straight to the ready popup.
  if (episode && !episode->levels.empty() && episode->levels.front() == level) {
    // With 30 stars required, a total of 30 opens the episode and saves that. With 29 no popup
    // comes, unless the episode was opened before, as an opened one is not closed again.
    if (root->TotalStarCount() >= episode->requireStarCount) {
      episode->record().IsOpened = true;
      episode->SaveContext();
    } else if (!episode->record().IsOpened) {
      UpdateEpisodeSign();
      return;
    }
  }
  ShowReadyPopup(level);
  UpdateEpisodeSign();
}

void WorldMapSceneHandler::ShowReadyPopup(Data::Level* level) {
  // The lobby's next-level offer after a clear may come while a ready popup is pending, too.
  if (ReadyPopupPending()) return;
  // Held by value in the callback, so the level that starts is the one the popup was queued for,
  // even if the current level changes while it is open.
  Data::Level* toPlay = level ? level : currentLevel;
  Scene::QueuePopup(Economy::kLevelReadyPopup, toPlay, [toPlay](const std::any& result) {
    const auto* answer = std::any_cast<READY_RESULT>(&result);
    // An answer of another type, or any result but PLAY, leaves the player in the lobby.
    if (!answer || *answer != READY_RESULT::PLAY) return;
    Scene::ChangeEngineScene(Economy::kPlayScene, Economy::kPlayScene, toPlay, Economy::kPlayInLobbyLoading);
  });
}

// Opens the current level's episode once the stars suffice, whichever of its levels is current. It
// does not close one, so calling it again is harmless.
void WorldMapSceneHandler::UpdateEpisodeSign() {
  Data::Root* root = LevelSet();
  Data::Episode* episode = root ? root->GetEpisode(root->currentTheme, currentLevel) : nullptr;
  Debugger::Assert(episode != nullptr, "WorldMapSceneHandler.CheckUnlockedEpisode : episode is null");
  if (!episode) return;
  if (root->TotalStarCount() >= episode->requireStarCount) {
    episode->record().IsOpened = true;
    episode->SaveContext();
  }
}

void WorldMapSceneHandler::GoToLastLevel() {
  // Kept before the index is overwritten below, since the refresh needs both the old and the new
  // view.
  const int previous = viewThemeIndex;
  // Passing true to both calls also sets the scroll targets. The theme goes first because the
  // level is searched within it.
  SetCurrentTheme(true);
  SetCurrentLevel(true);
  Data::Root* root = LevelSet();
  viewThemeIndex = root && root->currentTheme ? root->currentTheme->Index : 0;
  // Without built theme items the refresh does nothing.
  StartTask(CoUpdateThemeItems(previous, false, "NONE", true, false, true));
}

void WorldMapSceneHandler::OnEscape() {
  // The back key is passed on to the overlay, and having no receiver is accepted.
  Scene::SendMessage<IUIOverlay>("OnEscape", {}, rt::Receiver::Optional);
}

rt::Task WorldMapSceneHandler::CoFadeIn() {
  rt::SpriteRenderer* fade = image_fade.Get();
  if (!fade) co_return;
  fade->Obj().SetActive(true);
  _fadeSetting = true;
  // The sprite's own colour is the base of the fade: red, green and blue stay, and the alpha is
  // replaced in each step.
  _fadeColor = fade->GetColor();
  float elapsed = 0;
  while (elapsed < _fadeTime) {
    co_await rt::NextFrame{};
    // At 1.5 times the frame time, a `_fadeTime` of 3 is over in about 2 seconds, and after 1
    // second the alpha is 1 - 1.5 / 3 = 0.5.
    elapsed += kFadeInSpeed * rt::time::Delta();
    rt::Color c = _fadeColor;
    // The last frame can carry `elapsed` past the end, and the clamp keeps the alpha from going
    // below 0.
    c.a = 1.0f - std::clamp(elapsed / _fadeTime, 0.0f, 1.0f);
    // Looked up again after each wait, as the sprite may have been destroyed in between.
    if (rt::SpriteRenderer* f = image_fade.Get()) f->SetColor(c);
  }
}

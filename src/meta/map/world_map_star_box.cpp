// The lobby's two chests: the star box (opens for every 20 stars) and the level box (one earned
// every 30 shown levels), and the star animation after a clear.
#include <fmt/format.h>

#include <string>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/sprites/spr_progress.h"
#include "data/data_container.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/quest/daily_quest_manager.h"
#include "runtime/anim/animator.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kStarSound = "star3";
constexpr const char* kStarItem = "star";
constexpr const char* kStarBarSprite = "img_StarClam_bar";
/// The global level whose lobby teaches the star box.
constexpr int kStarBoxLessonLevel = 14;
constexpr double kStarDelay = 0.7;
constexpr double kStarAnimation = 1.8;
/// A level box is earned when the global level reaches the box's shown level plus this.
constexpr int kTutorialStages = 6;

RT_CONTENT_NAMES(Sprite, "WorldMapSceneHandler", {"img_StarClam_bar"});

// These three helpers skip a reference that holds nothing, so a scene that lacks one of the
// widgets still runs the rest of the refresh.
void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}
void SetText(const rt::Ref<rt::Label>& label, const std::string& text) {
  if (rt::Label* l = label.Get()) l->SetText(text);
}
void Play(const rt::Ref<rt::Animator>& animator, const std::string& state) {
  if (rt::Animator* a = animator.Get()) a->Play(state);
}

int StarsNow() { return Kestrune::Wallet::GetItemCount(kStarItem); }

}  // namespace

// Everything up to the first wait runs in one go, so counts, bar and badge are current before a
// clear's animation begins. Without a clear there is no wait, and `stars` is not used.
rt::Task WorldMapSceneHandler::Update_StarBox(bool isClear, int stars) {
  const int g = currentLevel ? currentLevel->GlobalIndex() : 0;
  if (g == kStarBoxLessonLevel) Show(tutorial_Curtain, true);

  const int box = DirectorStatics::STARBOXOPEN_COUNT;
  const int s = StarsNow();
  SetText(starCount, fmt::format("{}/{}", s, box));
  if (SprProgress* bar = process.Get()) {
    bar->SetSprite(kStarBarSprite);
    bar->SetPercent(static_cast<float>(s) / static_cast<float>(box) * 100.0f);
  }
  // Whole-number division gives the number of boxes that can be opened. With a box at 20 stars, 45
  // stars give 2, so the badge reads "2", while 19 give 0 and the badge is hidden.
  const bool full = s / box > 0;
  Play(AniBtnOpenStarBox, full ? "play" : "idle");
  Show(OpenEffectStarBox, full);
  Show(starBadge, full);
  if (full) SetText(starBadgeCount, std::to_string(s / box));

  // Read before the waits below, so a change during the animation does not alter this call's
  // decision.
  const bool announce = DailyQuestManager::CanShowDailyPopup();
  if (!isClear) {
    Show(tutorial_Curtain, false);
    if (announce) Scene::QueuePopup(kDailyQuestPopup, false);
    co_return;
  }
  co_await rt::Seconds{kStarDelay};
  // The animator state is named after the grade: 3 stars play "3Star".
  Play(ClearStarActor, std::to_string(stars) + "Star");
  KXSoundHelper::Play(kStarSound);
  co_await rt::Seconds{kStarAnimation};
  Show(tutorial_Curtain, false);
  // On the lesson level the lesson objects are put away and the daily quest popup is not queued by
  // this call, even when one is due.
  if (g == kStarBoxLessonLevel) {
    Show(tutorialRoot, false);
    Show(tutorial_7_Mask, false);
  } else if (announce) {
    Scene::QueuePopup(kDailyQuestPopup, true);
  }
  Show(levelplaybtn, true);
}

void WorldMapSceneHandler::OnClickStarBox() {
  const int box = DirectorStatics::STARBOXOPEN_COUNT;
  const int s = StarsNow();
  if (s < box) {
    // Passes the shortage, which is at least 1 here: 13 stars of 20 give 7. The 0 passed further
    // down therefore marks an opened box.
    Scene::ShowPopup(kStarBoxPopup, box - s);
    return;
  }
  if (isMove) return;
  Kestrune::Wallet::Use(kStarItem, box);
  Kestrune::Wallet::Save();
  // A refresh still waiting in its star animation is ended first, so that it cannot resume and
  // change the same widgets after the new one.
  starBoxTask_.Stop();
  starBoxTask_ = StartTask(Update_StarBox(false, 0));
  KXSoundHelper::Play(kClick);
  Scene::ShowPopup(kStarBoxPopup, 0);
}

void WorldMapSceneHandler::Update_LevelBox() {
  Data::GameDataRecord* record = Economy::GameRecord();
  if (!record) return;
  // Reads the record at the time of the call, so the second use below shows the raised count.
  auto showEarned = [&] {
    Show(levelBadge, true);
    SetText(levelBadgeCount, std::to_string(record->CurrentLevelChestBadgeCount));
    Play(AniBtnOpenLevelBox, "play");
    SetText(texNextLevel, "OPEN!");
  };
  if (record->CurrentLevelChestBadgeCount <= 0) {
    Show(levelBadge, false);
    Play(AniBtnOpenLevelBox, "idle");
    SetText(texNextLevel, "level " + std::to_string(record->LevelBoxNext));
  } else {
    showEarned();
  }
  const int g = currentLevel ? currentLevel->GlobalIndex() : 0;
  // With `LevelBoxNext` at 30 the box is earned from global level 36. The next target then moves
  // on by one step, to 60 with a step of 30, so the same level does not earn it twice. A player
  // several steps ahead catches up one box per call.
  if (g >= record->LevelBoxNext + kTutorialStages) {
    record->CurrentLevelChestBadgeCount += 1;
    record->LevelBoxNext += DirectorStatics::LEVELBOXOPEN_COUNT;
    Economy::SaveGameRecord();
    showEarned();
  }
}

void WorldMapSceneHandler::OnClickLevelBox() {
  KXSoundHelper::Play(kClick);
  Data::GameDataRecord* record = Economy::GameRecord();
  if (!record) return;
  if (record->CurrentLevelChestBadgeCount <= 0) {
    Scene::ShowPopup(kLevelBoxPopup, record->LevelBoxNext);
    return;
  }
  if (isMove) return;
  record->CurrentLevelChestBadgeCount -= 1;
  Economy::SaveGameRecord();
  // Redraws from the lowered count and can earn an overdue box at once, in which case the badge
  // stays on.
  Update_LevelBox();
  KXSoundHelper::Play(kClick);
  Scene::ShowPopup(kLevelBoxPopup, 0);
}

/*
 * Runs the quest chest through its three stored states. The state is derived from the number of
 * claimed quests until the chest itself is claimed, and the look is then drawn from the stored
 * value, so `UpdateState` has to come before `UpdateCurUI`.
 */
#include "meta/quest/quest_boss.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "meta/quest/daily_quest_manager.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/store/prefs.h"

RT_DESCRIBE(QuestBoss, rt::Component) {
  d.Field("playingUI", &QuestBoss::playingUI);
  d.Field("achievedUI", &QuestBoss::achievedUI);
  d.Field("completedUI", &QuestBoss::completedUI);
  d.Field("ClaimBtn", &QuestBoss::ClaimBtn);
  d.Message("OnClickGet", &QuestBoss::OnClickGet);
}
RT_CONTENT_NAMES(Popup, "QuestBoss", {"RewardPopup"});

namespace {

constexpr const char* kClick = "button_click";
RT_CONTENT_NAMES(Sound, "QuestBoss", {"button_click"});

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

int QuestBoss::State() {
  const int stored = rt::Prefs::Get().GetInt(Key, kPlaying);
  return stored >= kPlaying && stored <= kClaimed ? stored : kPlaying;
}

void QuestBoss::SetState(int state) {
  rt::Prefs::Get().SetInt(Key, state);
  rt::Prefs::Commit();
}

void QuestBoss::UpdateQuestBoss() {
  UpdateState();
  UpdateCurUI();
}

void QuestBoss::UpdateState() {
  // A claimed chest is left alone; otherwise the still complete set of quests would make it ready
  // again.
  if (State() == kClaimed) return;
  SetState(DailyQuestManager::RewardedCount() == DailyQuestManager::NDQ ? kAchieved : kPlaying);
}

void QuestBoss::UpdateCurUI() {
  // All three looks are hidden first, so exactly one can remain whichever was shown before.
  Show(playingUI, false);
  Show(achievedUI, false);
  Show(completedUI, false);
  const int state = State();
  Show(state == kPlaying ? playingUI : state == kAchieved ? achievedUI : completedUI, true);
}

void QuestBoss::OnClickGet() {
  if (State() != kAchieved) return;
  KXSoundHelper::Play(kClick);
  // Stored before the popup is queued, so a repeated press fails the test above. The `UpdateState`
  // that follows leaves the claimed state as it is.
  SetState(kClaimed);
  UpdateState();
  UpdateCurUI();
  Scene::QueuePopup(kRewardPopup);
}

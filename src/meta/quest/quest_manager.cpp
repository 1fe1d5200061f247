#include "meta/quest/quest_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "economy/wallet.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

namespace Kestrune::Quest {

RT_DESCRIBE(QuestManager, rt::Component) {}

namespace {
constexpr const char* kScratchName = "Quest";
}

void QuestManager::Register(Quest& quest) {
  QuestManager* self = Instance();
  if (!self) return;
  for (const Registered& r : self->quests_)
    if (r.quest.Get() == &quest) return;
  const int id =
      quest.OnChangeState.Subscribe(self, [self](Quest& q, STATE s) { self->OnChangeState(q, s); });
  if (quest.State() == STATE::TRACKING) quest.BeginTracking();
  self->quests_.push_back({rt::Ref<Quest>(&quest), id});
}

void QuestManager::Unregister(Quest& quest) {
  QuestManager* self = Instance();
  if (!self) return;
  auto it = std::find_if(self->quests_.begin(), self->quests_.end(),
                         [&](const Registered& r) { return r.quest.Get() == &quest; });
  if (it == self->quests_.end()) return;
  quest.OnChangeState.Unsubscribe(it->subscription);
  if (quest.State() == STATE::TRACKING) quest.EndTracking();
  self->quests_.erase(it);
}

std::vector<Quest*> QuestManager::Quests() {
  std::vector<Quest*> out;
  if (QuestManager* self = Instance())
    for (const Registered& r : self->quests_)
      if (Quest* q = r.quest.Get()) out.push_back(q);
  return out;
}

int QuestManager::AchievedCount() {
  const std::vector<Quest*> all = Quests();
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [](Quest* q) { return q->State() == STATE::ACHIEVED; }));
}

int QuestManager::RewardedCount() {
  const std::vector<Quest*> all = Quests();
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [](Quest* q) { return q->State() == STATE::REWARDED; }));
}

Quest* QuestManager::GetQuestWithID(std::string_view id) {
  for (Quest* q : Quests())
    if (q->ID() == id) return q;
  return nullptr;
}

void QuestManager::ResetQuest() {
  QuestManager* self = Instance();
  if (!self) return;
  if (rt::Object* old = self->questObj_.Get()) rt::Object::Destroy(old);
  rt::Object* fresh = rt::Object::Create(kScratchName);
  fresh->SetParent(&self->Obj(), false);
  self->questObj_ = fresh;
}

int QuestManager::Listeners::Add(BannerHook hook) {
  const int id = next_++;
  hooks_.emplace_back(id, std::move(hook));
  return id;
}

void QuestManager::Listeners::Remove(int id) {
  std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

rt::Task QuestManager::Listeners::Invoke(Quest& quest) const {
  // A copy, so that a banner may come or go while it is told.
  const std::vector<std::pair<int, BannerHook>> hooks = hooks_;
  rt::Task shown = hooks.front().second(quest);
  for (size_t i = 1; i < hooks.size(); ++i) shown = hooks[i].second(quest);
  return shown;
}

void QuestManager::OnChangeState(Quest& quest, STATE state) {
  switch (state) {
    case STATE::REWARDED:
      GainRewardItem(quest);
      break;
    case STATE::ACHIEVED:
      quest.EndTracking();
      ShowNotifiactionBanner(quest);
      break;
    case STATE::TRACKING:
      break;
  }
}

void QuestManager::GainRewardItem(const Quest& quest) {
  Wallet::Gain(quest.RewardItemName(), quest.RewardCount());
  // Saved at once, so that a reward is never lost to a kill.
  Wallet::Save();
}

void QuestManager::ShowNotifiactionBanner(Quest& quest) {
  displayQueue_.emplace_back(&quest);
  if (!isDisplayingBanner_) StartTask(coShowNotifiactionBanner());
}

rt::Task QuestManager::coShowNotifiactionBanner() {
  isDisplayingBanner_ = true;
  while (!displayQueue_.empty()) {
    rt::Ref<Quest> next = displayQueue_.front();
    displayQueue_.pop_front();
    Quest* quest = next.Get();
    if (!quest || OnAchievedQuest.Empty()) continue;
    co_await StartTask(OnAchievedQuest.Invoke(*quest));
  }
  isDisplayingBanner_ = false;
}

void QuestManager::OnQuit() {
  SingletonComponent<QuestManager>::OnQuit();
  OnAchievedQuest.Clear();
}

}  // namespace Kestrune::Quest

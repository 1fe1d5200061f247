#pragma once
/// `Kestrune::Quest::QuestManager`: the registry of the run's quests, one for the whole run.
///
/// The title places it under "1.Director", taken either from the title scene's own object or from
/// the template "Templates/QuestManager", so it lives across every engine scene change; the rest of
/// the game reaches it through `Instance()` (app/singleton.h), and a second copy destroys itself.
/// The template also carries one component of each daily quest kind and the `DailyQuestManager`,
/// so every kind is registered before the lobby first opens.
///
/// Each quest registers itself when it is enabled. The manager starts a quest's tracking, and on a
/// state change through `Quest::SetState` grants the reward (REWARDED) or ends the tracking and
/// announces the quest (ACHIEVED): announcements wait in a queue and are played one after another
/// by the banners that listen on `OnAchievedQuest` (notification_banner.h). The daily quests change
/// their state through their own setter, which raises nothing, so they never reach either.
#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/singleton.h"
#include "meta/quest/quest.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace Kestrune::Quest {

class QuestManager : public SingletonComponent<QuestManager> {
  RT_COMPONENT(QuestManager)
 public:
  /// What a banner answers to an announcement: the task that shows it.
  using BannerHook = std::function<rt::Task(Quest&)>;

  /// Adds a quest once: subscribes to its state changes, begins its tracking while it is TRACKING
  /// and appends it to `Quests`. A quest already registered is left alone.
  static void Register(Quest& quest);
  /// The reverse of `Register`; ends the tracking of a quest that is still TRACKING. An unknown
  /// quest is left alone.
  static void Unregister(Quest& quest);
  /// The registered quests that still exist, in registration order.
  static std::vector<Quest*> Quests();
  /// How many registered quests are stored ACHIEVED / REWARDED.
  static int AchievedCount();
  static int RewardedCount();
  /// The first registered quest of that `ID`, or null.
  static Quest* GetQuestWithID(std::string_view id);
  /// Replaces the manager's scratch object "Quest" (a child of its object) with a new empty one.
  static void ResetQuest();

  /// The banners that listen for announcements. Each hears every announced quest; the task of the
  /// last one added is the one played.
  class Listeners {
   public:
    /// Adds a banner; answers its id for `Remove`.
    int Add(BannerHook hook);
    void Remove(int id);
    bool Empty() const { return hooks_.empty(); }
    /// Hands `quest` to every banner and answers the last one's task; only while not `Empty`.
    rt::Task Invoke(Quest& quest) const;
    void Clear() { hooks_.clear(); }

   private:
    std::vector<std::pair<int, BannerHook>> hooks_;
    int next_ = 1;
  };
  static Listeners OnAchievedQuest;
  /// True while the announcement queue is being played.
  bool IsDisplayingBanner() const { return isDisplayingBanner_; }

  /// The state-change handler: REWARDED grants the reward, ACHIEVED ends the tracking and queues the
  /// announcement.
  void OnChangeState(Quest& quest, STATE state);
  /// Adds the quest's reward to the wallet, with no reason, and saves the wallet.
  static void GainRewardItem(const Quest& quest);
  /// Queues the announcement, and starts playing the queue unless it is playing already.
  void ShowNotifiactionBanner(Quest& quest);

 protected:
  void OnQuit() override;

 private:
  struct Registered {
    rt::Ref<Quest> quest;
    int subscription = 0;
  };
  rt::Task coShowNotifiactionBanner();

  std::vector<Registered> quests_;
  std::deque<rt::Ref<Quest>> displayQueue_;
  bool isDisplayingBanner_ = false;
  rt::Ref<rt::Object> questObj_;
};

inline QuestManager::Listeners QuestManager::OnAchievedQuest;

}  // namespace Kestrune::Quest

#pragma once
/// `QuestItem`: one row of the quest page, a pooled object lent under the template name
/// "QuestItem". It shows a daily quest's title, description, goal icon, reward and progress, and
/// one of three looks: running (a play button that goes to the next level), achieved (a claim
/// button) and claimed (the done look).
///
/// Building the row is also where a daily quest becomes ACHIEVED: `SetData` marks a quest whose
/// goal is met. A claim stores REWARDED, pays the reward into the wallet and saves it; a second
/// press on a claimed row pays nothing.
#include <string>

#include "app/pool/kx_recycler.h"
#include "runtime/core/ref.h"

namespace rt {
class Animator;
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt
class SprProgress;
class DailyQuest;

class QuestItem : public KXRecycler {
  RT_COMPONENT(QuestItem)
 public:
  static constexpr const char* kTemplateName = "QuestItem";
  static constexpr const char* kRunningBg = "quest_bg2";
  static constexpr const char* kDoneBg = "quest_bg";
  /// A reward that cannot be earned yet at the player's level becomes a life.
  static constexpr const char* kLockedReward = "heart";
  static constexpr float kReadyPopupDelay = 0.15f;

  enum class QUEST_TYPE { NORMAL = 0, DAILY = 1 };

  // Set in the template ------------------------------------------------------------------------
  rt::Ref<rt::Label> title;
  rt::Ref<rt::Label> desc;
  rt::Ref<rt::SpriteRenderer> bg;
  rt::Ref<rt::Object> needs;
  rt::Ref<rt::SpriteRenderer> needsIcon;
  rt::Ref<rt::SpriteRenderer> rewardIcon;
  rt::Ref<rt::Label> rewardCountText;
  rt::Ref<rt::Label> progressText;
  rt::Ref<SprProgress> progress;
  /// Holds "PlayBtn" and "ClaimBtn", and may hold "Particle".
  rt::Ref<rt::Object> playingUI;
  rt::Ref<rt::Object> completedUI;
  /// The row's own animation, for the look to play; no step of the row drives it.
  rt::Ref<rt::Animator> animator;

  // Set by `SetData` -----------------------------------------------------------------------------
  QUEST_TYPE questType = QUEST_TYPE::NORMAL;
  rt::Ref<DailyQuest> quest;
  std::string needsName;
  std::string rewardItemName;
  int rewardCount = 0;

  /// Active, and every `SetData` value back to empty.
  void Reset() override;
  /// Fills the row from `dailyQuest` at the player's level index `curLevel` and picks its look;
  /// marks the quest ACHIEVED when its goal is met.
  void SetData(QUEST_TYPE qType, DailyQuest& dailyQuest, int curLevel);
  /// Back to the lobby's main page, and a moment later the ready popup of the next level.
  void OnClickPlayBtn();
  /// Claims the row's reward: REWARDED, the done look, the reward paid and saved, then the quest
  /// chest and the overlay's badge updated. Without a quest it is a failed assertion; on a row
  /// already claimed it does nothing.
  void OnClickGet();
  /// Pays the reward and saves the wallet; without the store context logs "Pursewell is null" and
  /// pays nothing.
  void GainReward();
  /// The claim's flourish: the running look swells in and its particles start.
  void AnimateCheck();

 private:
  void ShowLook(bool claimed, bool claimable);
};

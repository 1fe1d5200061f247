/*
 * Runs the popup shown before a level: title and goal, booster slots, booster lessons, and a
 * reward video offered after failed tries. OnEnterPopup prepares the level data and the buttons,
 * locks all slots, then lets ShowTutorial either arrange the slots at once or play a lesson first
 * and arrange them when it ends. The popup is left through PlayStep, which spends and equips the
 * chosen boosters, or through CloseWithoutPlaying, which isLocked can hold back. Unlock flags live
 * in the game record and gifts in the wallet, and each is saved separately. Scene::Lock is paired
 * with an unlock in PlayStep and in the completion callbacks of the lesson and the video.
 */
#include "play/level_ready_popup_handler.h"

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "data/model.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/popup_results.h"
#include "economy/screen_params.h"
#include "economy/wallet.h"
#include "match/engine/game_manager.h"
#include "platform/ads/reward_ad.h"
#include "play/booster_item.h"
#include "play/goal_type.h"
#include "play/popup_support.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/services/reachability.h"
#include "runtime/text/label.h"

RT_DESCRIBE(LevelReadyPopupHandler, rt::Component) {
  d.Field("cam", &LevelReadyPopupHandler::cam);
  d.Field("title", &LevelReadyPopupHandler::title);
  d.Field("items", &LevelReadyPopupHandler::items);
  d.Field("tutorialRoot", &LevelReadyPopupHandler::tutorialRoot);
  d.Field("tutorial", &LevelReadyPopupHandler::tutorial);
  d.Field("msg", &LevelReadyPopupHandler::msg);
  d.Field("itemMask", &LevelReadyPopupHandler::itemMask);
  d.Field("hand", &LevelReadyPopupHandler::hand);
  d.Field("playButton", &LevelReadyPopupHandler::playButton);
  d.Field("popupFrame", &LevelReadyPopupHandler::popupFrame);
  d.Field("adRewardBtnGroup", &LevelReadyPopupHandler::adRewardBtnGroup);
  d.Field("missionTypeTitle", &LevelReadyPopupHandler::missionTypeTitle);
  d.Field("missiontitleName", &LevelReadyPopupHandler::missiontitleName);
  d.Field("WorldMapPlayBtn", &LevelReadyPopupHandler::WorldMapPlayBtn);
  d.Message("DoDataExchange", &LevelReadyPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &LevelReadyPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &LevelReadyPopupHandler::OnLeavePopup);
  d.Message("OnEscape", &LevelReadyPopupHandler::OnEscape);
  d.Message("OnClickClose", &LevelReadyPopupHandler::OnClickClose);
  d.Message("OnClickRePlay", &LevelReadyPopupHandler::OnClickRePlay);
  d.Message("EndFadeIn_NextAct", &LevelReadyPopupHandler::EndFadeIn_NextAct);
  d.Message("OnClickPlay", &LevelReadyPopupHandler::OnClickPlay);
  d.Message("OnClickAd", &LevelReadyPopupHandler::OnClickAd);
  d.Message("OnClickRewardVideoButton", &LevelReadyPopupHandler::OnClickRewardVideoButton);
  d.Message("OnClickMask", &LevelReadyPopupHandler::OnClickMask);
  d.Message("fadeIn", &LevelReadyPopupHandler::fadeIn);
  d.Message("fadeOut", &LevelReadyPopupHandler::fadeOut);
}
RT_CONTENT_NAMES(Popup, "LevelReadyPopupHandler", {"RewardPopup"});

namespace {

using Kestrune::Diagnostics::Debugger;
using play_popups::Show;

constexpr const char* kClick = "button_click";
constexpr const char* kPlaySound = "ice_crush_click";
constexpr const char* kTutorialGiftReason = "tutorial";
constexpr int kTutorialGift = 2;
// Inclusive: five straight fails still get the offer, six do not.
constexpr int kMaxFailsForVideo = 5;

// The goal arrays hold one entry per kind; the play screen and the goal panel index them so.
constexpr size_t kSpecialPieceKinds = 14;
constexpr size_t kSinkerKinds = 6;
constexpr size_t kBlockerKinds = 4;

// Where the lesson panel slides from and to, and where the play button waits meanwhile.
constexpr glm::vec3 kLessonStart{-20.0f, 5.0f, -10.0f};
constexpr glm::vec3 kLessonEnd{0.0f, 5.0f, -10.0f};
constexpr glm::vec3 kPlayButtonUnderLesson{0.0f, 0.0f, -3.0f};
constexpr glm::vec3 kPlayButtonAfterMask{0.0f, 0.0f, -15.0f};
constexpr float kLessonDelay = 0.5f;
constexpr float kLessonSlide = 0.5f;
constexpr float kHandLift = 0.2f;
constexpr float kHandSeconds = 0.3f;

// Pre-level boosters open by global index: extra moves first, then the bomb, then the rainbow.
constexpr int kExtraMoveLevel = 16;
constexpr int kBombLevel = 31;
constexpr int kRainbowLevel = 36;

// Indexed by the integer value of GOAL_TYPE, so the order here must follow that enum.
const char* const kGoalTitles[kGoalTypeCount] = {"Captain's \nTidy-up day!", "Pebblo's \nHidden Friends!",
                                                 "Lumora's Long Walk!", "Sailor's Lost Cargo!",
                                                 "Keeper's Buried Gold"};
constexpr const char* kNoGoalTitle = "Clear all the default!";

// Afterwards the list exists and has exactly this length. A missing one becomes all default
// entries, a short one is padded with them, and a long one loses its tail: 2 sinker entries become
// 6.
template <typename T>
void ToLength(std::optional<std::vector<T>>& list, size_t length) {
  if (!list) list.emplace();
  list->resize(length);
}

// Returns a reference, so the same call serves to test a flag and to set it. Any kind other than
// rainbow and bomb lands on the extra-move flag.
bool& UnlockFlag(Data::GameDataRecord& record, BOOST_ITEM_TYPE type) {
  switch (type) {
    case BOOST_ITEM_TYPE::RAINBOW:
      return record.RainbowUnlocked;
    case BOOST_ITEM_TYPE::BOMB_LOLLIPOP:
      return record.BombLollipopUnlocked;
    default:
      return record.ExtraMoveUnlocked;
  }
}

}  // namespace

void LevelReadyPopupHandler::OnEnterPopup(const std::any& param) {
  Data::Level* level = play_popups::LevelParam(param);
  Debugger::Assert(level != nullptr, "LevelReadyPopupHandler.OnEnterPopup : Param is wrong.");
  if (!level) return;
  _level = level->GlobalIndex();
  DisplaymissionTitle(*level);

  // These calls change the level itself and not a copy, so whoever reads it later sees the
  // full-length lists.
  ToLength(level->specialPieces, kSpecialPieceKinds);
  ToLength(level->sinkers, kSinkerKinds);
  ToLength(level->blockers, kBlockerKinds);
  ToLength(level->blockerInfos, kBlockerKinds);

  // A boss level hides the title object, so its old text is left alone.
  if (rt::Label* t = title.Get()) {
    if (!level->isBossGame) t->SetText(play_popups::LevelTitle(_level));
    t->Obj().SetActive(!level->isBossGame);
  }
  Show(popupFrame, !level->isHardLevel);
  // The comparison is strict: the level equal to kRewardVideoFromLevel gets no video yet.
  bool video = IsAvailableRewardVideoAds(*level) && _level > kRewardVideoFromLevel;
  isAvailableRewardVideo = video;
  // The play button and the video group share one place in the flow: exactly one of them is
  // switched on.
  Show(playButton, !video);
  Show(adRewardBtnGroup, video);

  Show(WorldMapPlayBtn, false);
  Show(tutorialRoot, false);
  // Slots are locked first because a due lesson puts off ArrangeBoosterItem until its panel has
  // arrived.
  ResetBoosterItem();
  ShowTutorial(_level);
  KXSoundHelper::Play("popup");
}

// Every condition must hold: a network, 1 to 5 straight fails, at least one booster unlocked, and
// last an ad that reports itself available for this popup.
bool LevelReadyPopupHandler::IsAvailableRewardVideoAds(Data::Level& level) const {
  if (!rt::Reachability::IsReachable()) return false;
  int fails = level.StraightFailCount();
  if (fails < 1 || fails > kMaxFailsForVideo) return false;
  const Data::GameDataRecord* record = Economy::GameRecord();
  if (!record || !(record->ExtraMoveUnlocked || record->RainbowUnlocked || record->BombLollipopUnlocked))
    return false;
  return RewardAd::IsAdInterstitialReward(kPopupName);
}

void LevelReadyPopupHandler::SetIsAvailableRewardVideo(bool value) {
  isAvailableRewardVideo = value;
  InvalidateRewardVideoActive();
}

// Repeats the button choice made in OnEnterPopup, for when the offer changes while the popup is
// open.
void LevelReadyPopupHandler::InvalidateRewardVideoActive() {
  Show(playButton, !isAvailableRewardVideo);
  Show(adRewardBtnGroup, isAvailableRewardVideo);
}

// A lesson is due only when its booster is still locked and the stage matches exactly. Entering
// level 17 with extra moves still locked gives no lesson and no gift; ArrangeBoosterItem then
// unlocks the booster silently.
void LevelReadyPopupHandler::ShowTutorial(int stage) {
  Show(itemMask, false);
  Show(hand, false);
  Data::GameDataRecord* record = Economy::GameRecord();
  struct Lesson {
    BOOST_ITEM_TYPE type;
    int stage;
    const char* message;
  };
  static constexpr std::array<Lesson, 3> kLessons{{
      {BOOST_ITEM_TYPE::EXTRA_MOVE, kExtraMoveLevel,
       "Do you need more number of moves?\nTouch here to get 5 more chances!"},
      {BOOST_ITEM_TYPE::BOMB_LOLLIPOP, kBombLevel,
       "You unlocked \nthe Bomb Breaker Booster!\n Click the icon to add a Bomb Breaker"},
      {BOOST_ITEM_TYPE::RAINBOW, kRainbowLevel,
       "You unlocked \nthe Rainbow Stone Booster!\nClick the icon to add a Rainbow Stone"},
  }};
  const Lesson* due = nullptr;
  if (record)
    for (const Lesson& l : kLessons)
      if (!UnlockFlag(*record, l.type) && stage == l.stage) {
        due = &l;
        break;
      }
  if (!due) {
    ArrangeBoosterItem(stage);
    return;
  }
  // Set before the gift and saved below, so the same lesson and its two free boosters are not
  // given again.
  UnlockFlag(*record, due->type) = true;
  Kestrune::Wallet::Gain(BoosterItem::WalletId(due->type), kTutorialGift, kTutorialGiftReason);
  if (rt::Label* m = msg.Get()) m->SetText(due->message);
  // The flag and the gift sit in different stores, so both are saved, and before the animation
  // starts, so that leaving midway loses neither.
  Economy::SaveGameRecord();
  Kestrune::Wallet::Save();
  // Keeps CloseWithoutPlaying from closing the popup. The completion below releases the scene lock
  // but not this flag, which PlayStep clears.
  isLocked = true;
  Scene::Lock();
  Show(tutorialRoot, true);
  if (rt::Object* panel = tutorial.Get()) panel->SetLocalPosition(kLessonStart);
  if (rt::Object* play = playButton.Get()) play->SetLocalPosition(kPlayButtonUnderLesson);
  tutorialSeq_.Kill();
  tutorialSeq_ = rt::tween::Sequence();
  // Half a second of waiting and half a second of sliding keep the scene locked for about one
  // second.
  tutorialSeq_.AppendInterval(kLessonDelay);
  if (rt::Object* panel = tutorial.Get()) tutorialSeq_.Append(panel->MoveLocal(kLessonEnd, kLessonSlide));
  rt::Ref<LevelReadyPopupHandler> self(this);
  tutorialSeq_.OnComplete([self, stage] {
    // Unlocks before looking at the popup, so the scene does not stay locked when the popup is
    // gone by now.
    Scene::Unlock();
    LevelReadyPopupHandler* popup = self.Get();
    if (!popup) return;
    Show(popup->itemMask, true);
    Show(popup->hand, true);
    if (rt::Object* h = popup->hand.Get()) {
      // The hand rises 0.2 from where it stands and comes back, without end, until OnClickMask
      // kills the tween.
      popup->handTween_ = h->MoveLocalY(h->LocalPosition().y + kHandLift, kHandSeconds);
      popup->handTween_.SetLoops(-1, rt::LoopType::Yoyo);
    }
    popup->ArrangeBoosterItem(stage);
  });
}

void LevelReadyPopupHandler::OnClickMask(const std::any& item) {
  handTween_.Kill();
  Show(hand, false);
  Show(itemMask, false);
  if (rt::Object* play = playButton.Get()) play->SetLocalPosition(kPlayButtonAfterMask);
  // The press on the mask is passed to the first slot. ArrangeBoosterItem lists the newest booster
  // first, so this is the one just taught: at level 31 slot 0 holds the bomb.
  if (!items.empty())
    if (BoosterItem* slot = items[0].Get()) slot->OnClickButton(item);
}

// Fills the slots from the front with the boosters open at this level and locks the rest. With
// three slots, level 32 gives bomb, extra moves and a slot named "item_lock03".
void LevelReadyPopupHandler::ArrangeBoosterItem(int levelNum) {
  std::vector<BOOST_ITEM_TYPE> open;
  if (levelNum >= kRainbowLevel)
    open = {BOOST_ITEM_TYPE::RAINBOW, BOOST_ITEM_TYPE::BOMB_LOLLIPOP, BOOST_ITEM_TYPE::EXTRA_MOVE};
  else if (levelNum >= kBombLevel)
    open = {BOOST_ITEM_TYPE::BOMB_LOLLIPOP, BOOST_ITEM_TYPE::EXTRA_MOVE};
  else if (levelNum >= kExtraMoveLevel)
    open = {BOOST_ITEM_TYPE::EXTRA_MOVE};
  Data::GameDataRecord* record = Economy::GameRecord();
  for (size_t i = 0; i < items.size(); ++i) {
    BoosterItem* slot = items[i].Get();
    // An unset slot is skipped but still uses up its index, so the booster meant for it is not
    // moved to the next one.
    if (!slot) continue;
    slot->SetUI(false);
    if (i < open.size()) {
      slot->type = open[i];
      slot->Obj().SetName(BoosterItem::SlotName(open[i]));
      // Catches boosters whose lesson level was passed without a lesson. Only the flag is set and
      // saved; no gift is given here.
      if (record && !UnlockFlag(*record, open[i])) {
        UnlockFlag(*record, open[i]) = true;
        Economy::SaveGameRecord();
      }
      slot->UpdateBooster(true);
    } else {
      slot->UpdateBooster(false);
      slot->Obj().SetName("item_lock0" + std::to_string(i + 1));
    }
  }
}

void LevelReadyPopupHandler::ResetBoosterItem() {
  for (size_t i = 0; i < items.size(); ++i) {
    BoosterItem* slot = items[i].Get();
    if (!slot) continue;
    slot->SetUI(false);
    slot->UpdateBooster(false);
    slot->Obj().SetName("item_lock0" + std::to_string(i + 1));
  }
}

// A level without a recognised goal gets the default title.
void LevelReadyPopupHandler::DisplaymissionTitle(Data::Level& level) {
  std::optional<GOAL_TYPE> goal = FindGoalType(level);
  play_popups::ShowOnly(missionTypeTitle, GoalTypeIndex(level));
  if (rt::Label* name = missiontitleName.Get())
    name->SetText(goal ? kGoalTitles[static_cast<int>(*goal)] : kNoGoalTitle);
}

void LevelReadyPopupHandler::SetMissionImage(Data::Level* level) {
  Debugger::Assert(level != nullptr, "LevelReadyPopupHandler.SetMissionImage : Level is null.");
}

void LevelReadyPopupHandler::PlayStep() {
  Scene::Lock();
  isLocked = true;
  // All equipment is switched off first, so nothing chosen for an earlier level carries over; the
  // loop then adds only the slots that are on.
  GameManager::EquipItems(false, false, false, false);
  for (const auto& ref : items) {
    BoosterItem* slot = ref.Get();
    if (!slot || !slot->isOn) continue;
    // The booster goes with the player even when the count has meanwhile run out.
    Kestrune::Wallet::Use(BoosterItem::WalletId(slot->type), 1);
    GameManager::EquipItems(slot->type, true);
  }
  // One save after the loop covers every booster used in it.
  Kestrune::Wallet::Save();
  Scene::Unlock();
  // Cleared here too because a lesson may have left it set.
  isLocked = false;
  Scene::ClosePopup(kPopupName, READY_RESULT::PLAY);
  KXSoundHelper::Play(kPlaySound);
}

void LevelReadyPopupHandler::OnClickRePlay(const std::any&) { PlayStep(); }

void LevelReadyPopupHandler::EndFadeIn_NextAct() { PlayStep(); }

// Only switches the camera's object off and plays the sound. The level is started by PlayStep,
// reached through OnClickRePlay or EndFadeIn_NextAct.
void LevelReadyPopupHandler::OnClickPlay(const std::any&) {
  if (rt::Camera* c = cam.Get()) c->Obj().SetActive(false);
  KXSoundHelper::Play(kPlaySound);
}

// While isLocked is set, the map's play button is shown but the popup stays open.
void LevelReadyPopupHandler::CloseWithoutPlaying() {
  Show(WorldMapPlayBtn, true);
  if (!isLocked) Scene::ClosePopup(kPopupName, READY_RESULT::CLOSE);
}

void LevelReadyPopupHandler::OnClickClose(const std::any&) {
  KXSoundHelper::Play(kClick);
  CloseWithoutPlaying();
}

// Same path as the close button, but without the click sound.
void LevelReadyPopupHandler::OnEscape() { CloseWithoutPlaying(); }

void LevelReadyPopupHandler::OnClickAd(const std::any&) { ShowVideoAd(); }

void LevelReadyPopupHandler::OnClickRewardVideoButton() { ShowVideoAd(); }

void LevelReadyPopupHandler::ShowVideoAd() {
  if (!rt::Reachability::IsReachable()) return;
  isShownVideoAd = true;
  // Held while the video runs; the callback releases it whether or not the video was watched to
  // the end.
  Scene::Lock();
  rt::Ref<LevelReadyPopupHandler> self(this);
  RewardAd::ShowVideoAds(kPopupName, [self](bool completed) {
    LevelReadyPopupHandler* popup = self.Get();
    if (completed && popup) {
      // Must run before GetRewardItemTypeByIndex, because it also sets ReadyBoosterSize, which
      // that method reads.
      int slot = popup->GetRewardBoosterIndex();
      Debugger::Assert(slot != -1, "PlayReadyPopup::Reward item index is wrong");
      rt::log::Info("pickIndex : {}", slot);
      RewardItem reward{popup->GetRewardItemTypeByIndex(slot), 1, "Free Booster",
                        "Thanks for watching the ad!\nThis will help you to win!", "RewardAds"};
      Scene::ShowPopup(Economy::kRewardPopup, reward);
      rt::log::Info("pickIndex :{} ReadyBoosterSize:{}", slot, popup->ReadyBoosterSize);
      // The drawn slot may lie beyond the slots the scene has set up; the reward popup is shown
      // either way.
      if (slot >= 0 && slot < static_cast<int>(popup->items.size()))
        if (BoosterItem* item = popup->items[slot].Get()) {
          item->UpdateBooster(true);
          item->SetUI(true);
          item->SetRewardBooster();
        }
      // The offer is used up: the play button comes back in place of the video group.
      popup->SetIsAvailableRewardVideo(false);
    }
    Scene::Unlock();
    if (popup) popup->isShownVideoAd = false;
  });
}

// For size 3, a draw below 50 gives slot 2, 50 to 79 slot 1, and the rest slot 0; a draw of 65
// gives 1. Spread evenly over 0 to 99, that is 50, 30 and 20 percent. For size 2 the split is half
// and half. Later slots hold the older boosters, so with three open, extra moves come up most and
// the rainbow least.
int LevelReadyPopupHandler::RewardSlotForDraw(int r, int size) {
  constexpr int kHalf = 50;
  constexpr int kEighty = 80;
  if (size == 3) return r < kHalf ? 2 : (r < kEighty ? 1 : 0);
  if (size == 2) return r < kHalf ? 1 : 0;
  return 0;
}

int LevelReadyPopupHandler::GetRewardBoosterIndex() {
  const Data::GameDataRecord* record = Economy::GameRecord();
  bool bomb = record && record->BombLollipopUnlocked;
  bool rainbow = record && record->RainbowUnlocked;
  // The rainbow counts only together with the bomb: rainbow alone gives size 1, as does a missing
  // record. Size 1 needs no draw, since slot 0 is the sole choice.
  ReadyBoosterSize = bomb && rainbow ? 3 : (bomb ? 2 : 1);
  if (ReadyBoosterSize == 1) return 0;
  constexpr int kDrawRange = 100;
  return RewardSlotForDraw(KXCommon::KXTool::Rand(0, kDrawRange), ReadyBoosterSize);
}

REWARD_ITEM_TYPE LevelReadyPopupHandler::GetRewardItemTypeByIndex(int index) const {
  // The row is the size minus one, the column the slot, in the order ArrangeBoosterItem uses for
  // that many open boosters. Size 2 with index 0 gives the bomb. Columns beyond a row's size are
  // filler that the range check keeps out of reach.
  static constexpr std::array<std::array<REWARD_ITEM_TYPE, 3>, 3> kLayouts{{
      {REWARD_ITEM_TYPE::EXTRA_MOVE, REWARD_ITEM_TYPE::EXTRA_MOVE, REWARD_ITEM_TYPE::EXTRA_MOVE},
      {REWARD_ITEM_TYPE::BOMB_LOLLIPOP, REWARD_ITEM_TYPE::EXTRA_MOVE, REWARD_ITEM_TYPE::EXTRA_MOVE},
      {REWARD_ITEM_TYPE::RAINBOW, REWARD_ITEM_TYPE::BOMB_LOLLIPOP, REWARD_ITEM_TYPE::EXTRA_MOVE},
  }};
  bool valid = ReadyBoosterSize >= 1 && ReadyBoosterSize <= 3 && index >= 0 && index < ReadyBoosterSize;
  Debugger::Assert(valid, "GetRewardItemTypeByIndex InvalidIndex");
  // A bad index or a size not yet set falls back to extra moves after the assertion.
  if (!valid) return REWARD_ITEM_TYPE::EXTRA_MOVE;
  return kLayouts[ReadyBoosterSize - 1][index];
}

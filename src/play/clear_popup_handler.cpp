/*
 * Runs one opening of the win popup. Entry copies the record, puts its stars in the wallet and
 * queues the star animation, whose events call back by registered name for the sounds and the
 * coins. `SetUI` is where coins are paid; the animation event and the leaving popup both reach it,
 * and `coinsPaid_` lets only the first through. The buttons and the back key close through
 * `Close`, which `canPopupClose` guards. `info` and `currentLevel` must be set before the display
 * and reward methods, which read them.
 */
#include "play/clear_popup_handler.h"

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "economy/wallet.h"
#include "match/engine/special_offer_manager.h"
#include "play/goal_type.h"
#include "play/live_gauge.h"
#include "play/popup_support.h"
#include "runtime/anim/animator.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/services/formats.h"
#include "runtime/text/label.h"

RT_DESCRIBE(ClearPopupHandler, rt::Component) {
  d.Field("scoreText", &ClearPopupHandler::scoreText);
  d.Field("starBds", &ClearPopupHandler::starBds);
  d.Field("particles", &ClearPopupHandler::particles);
  d.Field("basicLevelFrame", &ClearPopupHandler::basicLevelFrame);
  d.Field("missionTypeTitle", &ClearPopupHandler::missionTypeTitle);
  d.Field("ClearStarAni", &ClearPopupHandler::ClearStarAni);
  d.Message("DoDataExchange", &ClearPopupHandler::DoDataExchange);
  d.Message("OnEnterPopup", &ClearPopupHandler::OnEnterPopup);
  d.Message("OnLeavePopup", &ClearPopupHandler::OnLeavePopup);
  d.Message("OnEscape", &ClearPopupHandler::OnEscape);
  d.Message("SndEffectCall_star01", &ClearPopupHandler::SndEffectCall_star01);
  d.Message("SndEffectCall_star02", &ClearPopupHandler::SndEffectCall_star02);
  d.Message("SndEffectCall_star03", &ClearPopupHandler::SndEffectCall_star03);
  // The event name is bound to the plain method that hands the coroutine to `StartTask`, not to
  // the coroutine itself.
  d.Message("CoStartEffect", &ClearPopupHandler::OnCoStartEffect);
  d.Message("OnClickLevel", &ClearPopupHandler::OnClickLevel);
  d.Message("OnClickNext", &ClearPopupHandler::OnClickNext);
  d.Message("OnClickReplay", &ClearPopupHandler::OnClickReplay);
}

namespace {

using Kestrune::Diagnostics::Debugger;

constexpr const char* kClick = "button_click";
constexpr const char* kStar = "star";
constexpr const char* kCoin = "coin";
// "Next" on this level hands back the thank-you chain instead of the next level.
constexpr int kThanksLevel = 36;
constexpr float kStarStep = 0.1f;
constexpr float kStarLead = 0.6f;
constexpr float kAfterCoins = 0.2f;

// A null level counts as ordinary, so it pays from `REWARD_COIN`.
bool HardOrBoss(const Data::Level* level) { return level && (level->isBossGame || level->isHardLevel); }

}  // namespace

void ClearPopupHandler::OnEnterPopup(const std::any& param) {
  // The pointer form of `any_cast` gives null on a type mismatch instead of throwing, so a wrong
  // parameter leaves before any star is credited.
  const auto* record = std::any_cast<ClearInfo>(&param);
  Debugger::Assert(record != nullptr, "ClearPopupHandler.OnEnterPopup : Param is wrong.");
  if (!record) return;
  canPopupClose = false;
  // Re-arms the payment; left true from an earlier opening, it would make `SetUI` return at once.
  coinsPaid_ = false;
  info = *record;
  currentLevel = info.level;
  if (currentLevel) DisplaymissionTitle(*currentLevel);
  InitUI();
  ShowStarEffect(kStarDelay, info.currGrade);
  if (SpecialOfferManager* gauge = play_popups::LiveGauge(currentLevel))
    gauge->ChgAnimation("_04win", true, false);
  KXSoundHelper::Stop("bonus_time");
  KXSoundHelper::Play("popup");
}

void ClearPopupHandler::OnLeavePopup() {
  // Drops a callback still waiting, so it cannot start the star animation on a popup that is
  // leaving.
  seq.Kill();
  seq = {};
  // A quick close must not lose the coins of stars that are already saved as earned.
  SetUI();
}

void ClearPopupHandler::OnDisable() { canPopupClose = false; }

void ClearPopupHandler::OnEscape() { Close(CLEAR_RESULT::NEXT_LEVEL); }

void ClearPopupHandler::DisplaymissionTitle(Data::Level& level) {
  play_popups::ShowOnly(missionTypeTitle, GoalTypeIndex(level));
}

void ClearPopupHandler::InitUI() {
  DirectorStatics::CurrentGetStar = info.currGrade;
  Kestrune::Wallet::Gain(kStar, info.currGrade);
  Kestrune::Wallet::Save();
  for (const auto& p : particles) play_popups::Show(p, false);
  // Only `isHardLevel` changes the look; a boss level that is not hard keeps the basic frame,
  // although `CoinsForNewStars` pays it the higher rate.
  bool hard = currentLevel && currentLevel->isHardLevel;
  play_popups::Show(basicLevelFrame, !hard);
  for (const auto& box : starBds)
    if (rt::SpriteRenderer* s = box.Get()) s->SetSprite(hard ? "img_starbox_popup" : "img_starbox1_popup");
  if (rt::Label* s = scoreText.Get()) s->SetText("Score: " + rt::formats::FormatGrouped(info.score));
}

// The callback sits at an absolute time in the sequence, earlier with more stars: with `delay`
// 1.2, three stars start at 1.2 + 0.6 - 0.3 = 1.5 s and one star at 1.7 s. Any earlier sequence is
// killed first, so two cannot run together.
void ClearPopupHandler::ShowStarEffect(float delay, int starCount) {
  seq.Kill();
  seq = rt::tween::Sequence();
  seq.AppendInterval(delay);
  rt::Ref<ClearPopupHandler> self(this);
  seq.InsertCallback(delay + kStarLead - kStarStep * static_cast<float>(starCount), [self] {
    ClearPopupHandler* popup = self.Get();
    if (!popup) return;
    rt::Animator* animator = popup->ClearStarAni.Get();
    if (!animator) return;
    switch (popup->info.currGrade) {
      // Grade 0 shares the one-star state; a grade outside 0 to 3 plays no state.
      case 0:
      case 1:
        animator->Play("1Star");
        break;
      case 2:
        animator->Play("2Star");
        break;
      case 3:
        animator->Play("3Star");
        break;
      default:
        break;
    }
  });
  // Set while the sequence is still waiting, so the popup can close before the animation's coin
  // event has come.
  canPopupClose = true;
}

void ClearPopupHandler::SndEffectCall_star01() { KXSoundHelper::Play("starAchieved1"); }
void ClearPopupHandler::SndEffectCall_star02() { KXSoundHelper::Play("starAchieved2"); }
void ClearPopupHandler::SndEffectCall_star03() { KXSoundHelper::Play("starAchieved3"); }

void ClearPopupHandler::OnCoStartEffect() { StartTask(CoStartEffect()); }

rt::Task ClearPopupHandler::CoStartEffect() {
  SetUI();
  co_await rt::Seconds(kAfterCoins);
}

// Index i is star i + 1, new when the old grade did not reach it and this one does. From grade 1
// to 3, i = 1 and 2 count: 3 + 5 = 8 coins, or 10 + 15 = 25 at the higher rate.
int ClearPopupHandler::CoinsForNewStars() const {
  const auto& table = HardOrBoss(currentLevel) ? REWARD_COIN_HARD : REWARD_COIN;
  int coins = 0;
  for (int i = 0; i < static_cast<int>(table.size()); ++i)
    if (info.prevGrade <= i && i < info.currGrade) coins += table[i];
  return coins;
}

void ClearPopupHandler::SetUI() {
  if (coinsPaid_) return;
  // Set before the amount is known, so an opening with no new stars is settled too.
  coinsPaid_ = true;
  int coins = CoinsForNewStars();
  if (coins <= 0) return;
  KXSoundHelper::Play("coin2");
  Kestrune::Wallet::Gain(kCoin, coins, "clear");
  Kestrune::Wallet::Save();
}

rt::Task ClearPopupHandler::ShowCoinGainingEffect(int coinCount) {
  DirectorStatics::TempGetCoinAfterGame = coinCount;
  co_await rt::Seconds(kAfterCoins);
  canPopupClose = true;
}

rt::Task ClearPopupHandler::SetActiveFalse(rt::Ref<rt::Object> target, float waitTime) {
  co_await rt::Seconds(waitTime);
  if (rt::Object* o = target.Get()) o->SetActive(false);
}

void ClearPopupHandler::Close(CLEAR_RESULT result) {
  if (canPopupClose) Scene::ClosePopup(kPopupName, result);
}

void ClearPopupHandler::OnClickLevel(const std::any&) {
  if (!canPopupClose) return;
  KXSoundHelper::Play(kClick);
  // Stopping a running `CoStartEffect` does not forfeit coins: `OnLeavePopup` calls `SetUI` again.
  StopAllTasks();
  Close(CLEAR_RESULT::CLOSE);
}

void ClearPopupHandler::OnClickNext(const std::any&) {
  if (!canPopupClose) return;
  KXSoundHelper::Play("ice_crush_click");
  StopAllTasks();
  bool thanks = currentLevel && currentLevel->GlobalIndex() == kThanksLevel;
  Close(thanks ? CLEAR_RESULT::NEXT_THX : CLEAR_RESULT::DIRECT_NEXT_LEVEL);
}

void ClearPopupHandler::OnClickReplay(const std::any&) {
  KXSoundHelper::Play(kClick);
  Close(CLEAR_RESULT::REPLAY);
}

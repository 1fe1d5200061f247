/*
 * Shows an ad as a card over the game and reports to its opener through callbacks. `Open` builds
 * the card from a template and sets the time of the reward; `Update` then pauses the game if
 * asked, counts down and reports the reward. `OnClickClose` and `Dismiss` both end in `Finish`,
 * which acts once, but only the first reports the closing.
 */
#include "desktop/ads/ad_card.h"

#include <fmt/format.h>

#include <cmath>

#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/text/label.h"

namespace {

rt::Ref<AdCard>& Shown() {
  static rt::Ref<AdCard> shown;
  return shown;
}

}  // namespace

RT_DESCRIBE(AdCard, rt::Component) {
  d.Field("message", &AdCard::message_);
  d.Field("countdown", &AdCard::countdown_);
  d.Field("banner", &AdCard::banner_);
  d.Message("OnClickVisit", &AdCard::OnClickVisit);
  d.Message("OnClickClose", &AdCard::OnClickClose);
}

AdCard* AdCard::Open(std::string_view templateName, std::string_view message, double rewardSeconds,
                     bool pauseGame, Reports reports) {
  rt::Object* root = rt::SceneLoader::Instantiate(templateName);
  AdCard* card = root ? root->Get<AdCard>() : nullptr;
  if (!card) {
    if (root) rt::Object::Destroy(root);
    return nullptr;
  }
  root->KeepAcrossLoads();
  card->reports_ = std::move(reports);
  card->rewardable_ = rewardSeconds > 0;
  card->rewardAt_ = rt::time::Unscaled() + rewardSeconds;
  card->pauseGame_ = pauseGame;
  if (auto* label = card->message_.Get()) label->SetText(std::string(message));
  // A banner is not recorded, so opening one leaves `Current()` as it was.
  if (!card->banner_) Shown() = card;
  return card;
}

AdCard* AdCard::Current() { return Shown().Get(); }

void AdCard::Update() {
  if (done_) return;
  // The increment stands last, so frames count only while a pause is still due.
  if (pauseGame_ && !paused_ && ++frames_ >= kPauseFrames) {
    paused_ = true;
    rt::Engine::BroadcastPause(true);
  }
  if (rewardable_ && !rewarded_) {
    const double left = rewardAt_ - rt::time::Unscaled();
    if (left <= 0) {
      // Set before the callback, so the reward is reported once.
      rewarded_ = true;
      if (auto* label = countdown_.Get()) label->SetText("Reward earned: close the card to collect it");
      if (reports_.rewarded) reports_.rewarded();
      // A screen that locks the input while its video plays keeps the player from the close
      // button; the card then closes by itself once the reward is earned.
      if (rt::Input::IsLocked()) {
        OnClickClose();
        return;
      }
    } else if (auto* label = countdown_.Get()) {
      // Rounded up: 4.2 seconds left shows 5, and 0 never appears.
      label->SetText(
          fmt::format("Reward in {} s; closing now earns nothing", static_cast<int>(std::ceil(left))));
    }
  }
  if (!banner_ && rt::Input::BackPressed()) OnClickClose();
}

void AdCard::OnClickVisit() {
  if (done_) return;
  // Nothing leaves the machine: the click is reported, and no page is opened.
  if (reports_.visit) reports_.visit();
}

void AdCard::OnClickClose() { Finish(true); }

void AdCard::Dismiss() { Finish(false); }

void AdCard::SetVisible(bool visible) { Obj().SetActive(visible); }

void AdCard::Finish(bool report) {
  if (done_) return;
  // Set first, so a callback that closes the card again returns at once. The pause is lifted only
  // if this card began it.
  done_ = true;
  if (paused_) rt::Engine::BroadcastPause(false);
  rt::Object::Destroy(&Obj());
  if (report && reports_.closed) reports_.closed();
}

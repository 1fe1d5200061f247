// The lobby's reward, prompt and settings popups, each from its template over the lobby, in the state a
// player meets it in: `shot daily-spin-popup`, `daily-spin-prize`, `daily-spin-countdown`, `odds-popup`,
// `level-box-popup`, `level-box-closed`, `star-box-popup`, `star-box-closed`, `reward-popup`,
// `setting-popup`, `having-fun-popup`, `rate-popup`, `send-feedback-popup`, `thankyou-popup`,
// `important-notice-popup`, `game-service-popup`, `all3star-popup`, `reward-all3star-popup`,
// `episode-clear-popup`.
#include <cstdint>
#include <string>
#include <vector>

#include "app/widgets/slide_switch.h"
#include "meta/reward/chest_rewards.h"
#include "meta/reward/chest_slots.h"
#include "meta/reward/daily_item.h"
#include "meta/reward/daily_spin_rules.h"
#include "meta/reward/star_box_popup_handler.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "shot_popup_stage.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr uint32_t kSky = 0x8fd3f4;
constexpr const char* kBackground = "bg_lobby";

// A path that the template lacks is skipped without a message, as in the two helpers below. After
// a part is renamed in a template the shot still draws, just without this change, so the paths
// here must follow the templates.
void Show(rt::Object* root, const std::string& path, bool on) {
  if (rt::Object* o = root->Find(path)) o->SetActive(on);
}
// Does nothing when the part is missing or carries no label.
void SetText(rt::Object* root, const std::string& path, const std::string& text) {
  if (rt::Object* o = root->Find(path))
    if (auto* l = o->Get<rt::Label>()) l->SetText(text);
}
void SetSprite(rt::Object* root, const std::string& path, const std::string& sprite) {
  if (rt::Object* o = root->Find(path))
    if (auto* s = o->Get<rt::SpriteRenderer>()) s->SetSprite(sprite);
}
// Passes on a null from StagePopup, which is why the builders that go on to change parts test the
// result first.
rt::Object* Stage(const char* name) { return StagePopup(name, kBackground, kSky); }

/// The wheel as a player at level 31 sees it, its lights half on.
rt::Object* Wheel() {
  rt::Object* p = Stage("DailySpinPopup");
  if (!p) return nullptr;
  const auto wheel = Reward::DailySpinRules::SegmentsFor(31);
  // The index ties the part ItemN to segment N of the rules. An item that is found must carry a
  // DailyItem, since the component is used without a test.
  for (int i = 0; i < Reward::DailySpinRules::MAX_COUNT; ++i)
    if (rt::Object* item = p->Find("Body/Wheel/Item" + std::to_string(i)))
      item->Get<DailyItem>()->Reset(wheel[static_cast<size_t>(i)].sprite, wheel[static_cast<size_t>(i)].count,
                                    0.8f);
  // Odd lights are on and even ones off: L0 off, L1 on, up to L15 on, eight of the sixteen lit.
  for (int i = 0; i < 16; ++i)
    SetSprite(p, "Body/Lights/L" + std::to_string(i), i % 2 ? "obj_spin_light_on" : "obj_spin_light_off");
  // Shown here for the wheel shots in common; the prize shot hides it again.
  Show(p, "Body/Close", true);
  return p;
}

// The wheel caught in mid-turn with the stop button up.
void BuildSpin() {
  rt::Object* p = Wheel();
  if (!p) return;
  Show(p, "Body/Stop", true);
  if (rt::Object* w = p->Find("Body/Wheel")) w->SetLocalEuler({0, 0, 20});
  // The pointer's tilt is worked out from the same 20 degrees as the wheel's turn above. Change
  // both together, or the pointer no longer fits the wheel.
  if (rt::Object* pin = p->Find("Body/Pointer"))
    pin->SetLocalEuler({0, 0, Reward::DailySpinRules::PointerAngle(20)});
}

// The prize icon and count are fixed here, not read from the segment the wheel stops on, so a
// change to the segment rules does not reach them.
void BuildSpinPrize() {
  rt::Object* p = Wheel();
  if (!p) return;
  Show(p, "Body/Close", false);
  // Six steps of 45 degrees, an eighth of a turn each, so the wheel stands at 270 degrees.
  if (rt::Object* w = p->Find("Body/Wheel")) w->SetLocalEuler({0, 0, 6 * 45});
  Show(p, "Body/Prize", true);
  SetSprite(p, "Body/Prize/Pop/Holder/Icon", "item_magic");
  SetText(p, "Body/Prize/Pop/Count", "x1");
  Show(p, "Body/Claim", true);
}

void BuildSpinCountdown() {
  rt::Object* p = Wheel();
  if (!p) return;
  // Overrides the alternating lights that Wheel() has just set, so this has to come after it.
  for (int i = 0; i < 16; ++i) SetSprite(p, "Body/Lights/L" + std::to_string(i), "obj_spin_light_off");
  Show(p, "Body/Timer", true);
  // 17 h 59 min 59 s is 64799 seconds, one second short of 18 hours. The rules' own formatter
  // makes the text, so the shot follows any change to its format.
  SetText(p, "Body/Timer/Time",
          Reward::DailySpinRules::CountdownText(std::chrono::seconds(17 * 3600 + 59 * 60 + 59)));
}

void BuildOdds() { Stage("OddsPopup"); }

// Fills up to four slots in order and hides the rest; prizes past the fourth are not shown. It
// sets every slot's visibility itself, so the state the template was saved in does not matter.
void FillSlots(rt::Object* p, const std::vector<Reward::Item>& prizes) {
  for (int i = 0; i < 4; ++i) {
    const std::string slot = "Body/Open/Slots/Slot" + std::to_string(i);
    const bool used = i < static_cast<int>(prizes.size());
    Show(p, slot, used);
    // Both captions go off first, and then just the one that suits the prize comes on, so a slot
    // never shows a count and a time together.
    Show(p, slot + "/Count", false);
    Show(p, slot + "/Time", false);
    if (!used) continue;
    const Reward::Item& prize = prizes[static_cast<size_t>(i)];
    SetSprite(p, slot + "/Icon", Reward::ChestRewards::itemSpriteName(prize.itemName));
    // For infinity_heart the item count is a length of time and goes through TimeText into the
    // Time caption. Everything else gets a plain count: {"coin", 12} shows "x12" under Count.
    const bool time = prize.itemName == "infinity_heart";
    Show(p, slot + (time ? "/Time" : "/Count"), true);
    SetText(p, slot + (time ? "/Time" : "/Count"),
            time ? Reward::ChestRewards::TimeText(prize.itemCount) : "x" + std::to_string(prize.itemCount));
  }
}

// Four prizes, so every slot is in use, with the heart among them to show the Time caption beside
// the Count ones.
void BuildLevelBox() {
  rt::Object* p = Stage("LevelBoxPopup");
  if (!p) return;
  Show(p, "Body/Open", true);
  FillSlots(p, {{"coin", 12}, {"infinity_heart", 60}, {"hammer", 1}, {"rainbow", 1}});
}

// The locked side of the same template: Need is switched on in place of Open. The level in the
// message is fixed text and does not follow the rules for the box.
void BuildLevelBoxClosed() {
  rt::Object* p = Stage("LevelBoxPopup");
  if (!p) return;
  Show(p, "Body/Need", true);
  SetText(p, "Body/Need/Message", "Reach Level 30 to open!");
}

void BuildStarBox() {
  rt::Object* p = Stage("StarBoxPopup");
  if (!p) return;
  Show(p, "Body/Open", true);
  // The prizes come from the reward rules, so this shot changes when the first star box does.
  const std::vector<Reward::Item> prizes = Reward::ChestRewards::FirstStarBox();
  FillSlots(p, prizes);
  // The two prizes stand centred, as the popup puts them.
  if (auto* handler = p->Get<StarBoxPopupHandler>()) {
    // Centring works on the handler's own slot lists and comes after FillSlots has settled which
    // slots are shown. With no handler on the popup the slots keep their template places.
    const Reward::ChestSlots slots{handler->items, handler->itemCounts, handler->infinityHeartTime};
    slots.CentreShown(prizes.size(), slots.Places());
  }
}

void BuildStarBoxClosed() {
  rt::Object* p = Stage("StarBoxPopup");
  if (!p) return;
  Show(p, "Body/Need", true);
  SetText(p, "Body/Need/Message", "Earn 7 stars to open the Star clam!");
}

void BuildReward() {
  rt::Object* p = Stage("RewardPopup");
  if (!p) return;
  SetText(p, "Body/Title/Label", "Free Booster");
  SetSprite(p, "Body/Prize/Icon", "item_hammer");
  SetText(p, "Body/Name", "Hammer");
  SetText(p, "Body/Count", "x 1");
}

void BuildGameService() {
  rt::Object* p = Stage("GameServicePopup");
  if (p) SetText(p, "Body/Title/Label", "Game Store");
}

void BuildAll3Star() {
  rt::Object* p = Stage("All3StarPopup");
  if (!p) return;
  SetText(p, "Body/Message",
          "Collect the stars from\n<color=#ff2400>The Pebble Bay</color>\nand open this box.");
  SetText(p, "Body/Bar/Count", "20/45");
  // The mask is sized by the stars still missing, not by those collected: 45 - 20 = 25, so its
  // scale is 6.9 * 25 / 45, about 3.83. A change to the count text above needs the same change
  // here.
  if (rt::Object* mask = p->Find("Body/Bar/Mask")) mask->SetLocalScale({6.9f * 25.0f / 45.0f, 1, 1});
  Show(p, "Body/Open/Cover", true);
}

// Switches on the treasure part and fills in the text by hand; no episode is really cleared, so
// the +50 comes from no reward rule.
void BuildEpisodeClear() {
  rt::Object* p = Stage("EpisodeClearPopup");
  if (!p) return;
  Show(p, "Body/Treasure", true);
  SetText(p, "Body/Title/Label", "Hidden Treasure");
  SetText(p, "Body/Description", "You got a coin back from Marshmallow!");
  SetText(p, "Body/Coin/Count", "+50");
}

void BuildSetting() {
  rt::Object* p = Stage("SettingPopup");
  if (!p) return;
  // Builds paths such as Body/Sfx/Switch. A missing row is skipped, but a switch that is found
  // must carry a SlideSwitch.
  for (const char* row : {"Notification", "Sfx", "Bgm"})
    if (rt::Object* s = p->Find(std::string("Body/") + row + "/Switch"))
      s->Get<SlideSwitch>()->InitWithOnState(true);
}
void BuildHavingFun() { Stage("HavingFunPopup"); }
void BuildRate() { Stage("RatePopup"); }
void BuildFeedback() { Stage("SendFeedbackPopup"); }
void BuildThankyou() { Stage("ThankyouPopup"); }
void BuildNotice() { Stage("ImportantNoticePopup"); }
void BuildRewardAll3Star() { Stage("RewardAll3StarPopup"); }

/// Enough steps for the characters to settle into their idle poses.
constexpr int kSettle = 30;

// Each element registers its shot as the array is constructed, before main runs. The order here is
// for reading only, since the registry sorts by name. Most popups need just two steps; those given
// kSettle wait for their characters.
const ShotRegistrar kShots[] = {
    ShotRegistrar{{"daily-spin-popup", "the daily spin with a free turn", BuildSpin, {}, 2}},
    ShotRegistrar{{"daily-spin-prize", "the daily spin's prize shown", BuildSpinPrize, {}, 2}},
    ShotRegistrar{
        {"daily-spin-countdown", "the daily spin counting down to the next turn", BuildSpinCountdown, {}, 2}},
    ShotRegistrar{{"odds-popup", "the daily spin's odds", BuildOdds, {}, 2}},
    ShotRegistrar{{"level-box-popup", "the level box opened", BuildLevelBox, {}, 2}},
    ShotRegistrar{{"level-box-closed", "the level box still locked", BuildLevelBoxClosed, {}, 2}},
    ShotRegistrar{{"star-box-popup", "the first star clam opened", BuildStarBox, {}, 2}},
    ShotRegistrar{{"star-box-closed", "the star clam still closed", BuildStarBoxClosed, {}, 2}},
    ShotRegistrar{{"reward-popup", "a booster given as a reward", BuildReward, {}, 2}},
    ShotRegistrar{{"setting-popup", "the settings", BuildSetting, {}, 2}},
    ShotRegistrar{{"having-fun-popup", "the having-fun prompt", BuildHavingFun, {}, kSettle}},
    ShotRegistrar{{"rate-popup", "the rating prompt", BuildRate, {}, 2}},
    ShotRegistrar{{"send-feedback-popup", "the feedback prompt", BuildFeedback, {}, kSettle}},
    ShotRegistrar{{"thankyou-popup", "the thank-you popup", BuildThankyou, {}, kSettle}},
    ShotRegistrar{{"important-notice-popup", "the notice of the day", BuildNotice, {}, kSettle}},
    ShotRegistrar{{"game-service-popup", "the game services", BuildGameService, {}, 2}},
    ShotRegistrar{{"all3star-popup", "a theme's star box, 20 of 45 stars", BuildAll3Star, {}, 2}},
    ShotRegistrar{{"reward-all3star-popup", "the all-stars reward of a theme", BuildRewardAll3Star, {}, 2}},
    ShotRegistrar{
        {"episode-clear-popup", "the hidden treasure of a cleared episode", BuildEpisodeClear, {}, kSettle}},
};

}  // namespace
}  // namespace tool

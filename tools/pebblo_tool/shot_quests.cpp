// `shot quest-page`, `quest-page-locked`, `quest-page-chest`, `daily-quest-popup`, `quest-chest-popup`:
// the lobby's daily quest page with a running, a ready and a claimed quest, the page while the quests
// are locked, the page with every quest claimed and the chest ready, and the two quest popups, each
// from its template over the lobby's background.
#include <array>
#include <string>

#include "app/sprites/spr_progress.h"
#include "meta/quest/refresh_timer.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "shot_lobby_stage.h"
#include "shot_popup_stage.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr uint32_t kSky = 0x8fd3f4;
// Steps for the three page shots; the two popup shots run only two.
constexpr int kSettle = 30;

/// The overlay turned to its quest page, as the lobby leaves it on entry.
rt::Object* QuestOverlay(bool locked) {
  // Starts from the lobby overlay, swaps its main page for the quest page and fills the top bar
  // with fixed texts, so no saved wallet shows through. `locked` only decides whether the form
  // over the locked page is shown; rows and chest are left to the caller.
  rt::Object* overlay = StageOverlay();
  ShowPart(overlay, "MainPage", false);
  ShowPart(overlay, "QuestPage", true);
  ShowPart(overlay, "QuestPage/ReadyForm", locked);
  LightTab(overlay, "BtnDailyQuest");
  SetPartText(overlay, "TopBar/Coins/Count", "1,250");
  SetPartText(overlay, "TopBar/Lives/Heart/Count", "5");
  SetPartText(overlay, "TopBar/Lives/Time", "Full");
  // Goes with the "Full" text above: at full lives there is no plus to offer.
  ShowPart(overlay, "TopBar/Lives/Plus", false);
  // A fixed countdown: the timer would read the clock of the machine that draws.
  overlay->Find("QuestPage/Timer")->Get<RefreshTimer>()->SetEnabled(false);
  // Written once the timer is disabled, so the timer does not overwrite it.
  SetPartText(overlay, "QuestPage/Timer/Time", "06:05:09");
  return overlay;
}

// Running shows the play button, Ready the claim button, and Claimed the completed part in place
// of both.
enum class Look { Running, Ready, Claimed };

// `done` and `goal` give both the text and the fill of the bar, while `count` is the reward's text
// as drawn, its "x" included. `look` is given separately because the numbers cannot tell Ready
// from Claimed: both stand at the goal.
struct Row {
  const char* title;
  const char* desc;
  const char* needs;
  const char* reward;
  const char* count;
  int done, goal;
  Look look;
};

// Adds one quest to the page, with `a` counting from the top. Rows are 3.5 units apart, so rows 0,
// 1 and 2 sit at y -1.75, -5.25 and -8.75 within their parent.
void AddRow(rt::Object* overlay, int a, const Row& row) {
  rt::Object* rows = overlay->Find("QuestPage/Rows");
  rt::Object* o = rt::SceneLoader::Instantiate("pool/questitem", rows);
  o->SetLocalPosition({1.5f, -1.75f - 3.5f * static_cast<float>(a), -3});
  SetPartText(o, "Title", row.title);
  SetPartText(o, "Desc", row.desc);
  SetPartSprite(o, "Needs/Icon", row.needs);
  SetPartSprite(o, "Reward/Icon", row.reward);
  SetPartText(o, "Reward/Count", row.count);
  SetPartText(o, "Bar/Count", std::to_string(row.done) + "/" + std::to_string(row.goal));
  // Both numbers are made float before dividing: 18 of 50 gives 36 percent, where whole numbers
  // would give 0. The goal must not be 0.
  if (rt::Object* fill = o->Find("Bar/Fill"))
    fill->Get<SprProgress>()->SetPercent(100.0f * static_cast<float>(row.done) /
                                         static_cast<float>(row.goal));
  const bool claimed = row.look == Look::Claimed;
  SetPartSprite(o, "Bg", claimed ? "quest_bg" : "quest_bg2");
  ShowPart(o, "CompletedUI", claimed);
  ShowPart(o, "PlayingUI", !claimed);
  // Both buttons lie inside PlayingUI, so a claimed row hides them with it. Otherwise the look
  // turns on just one.
  ShowPart(o, "PlayingUI/PlayBtn", row.look == Look::Running);
  ShowPart(o, "PlayingUI/ClaimBtn", row.look == Look::Ready);
}

// The states are 0 for playing, 1 for achieved and 2 for completed. Exactly one part is shown for
// these, and any other number hides all three.
void ShowChest(rt::Object* overlay, int state) {
  ShowPart(overlay, "QuestPage/Chest/Playing", state == 0);
  ShowPart(overlay, "QuestPage/Chest/Achieved", state == 1);
  ShowPart(overlay, "QuestPage/Chest/Completed", state == 2);
}

// One row for each look, so a single picture covers them all. The chest is still in its playing
// state because not every quest is claimed.
void BuildQuestPage() {
  rt::Object* overlay = QuestOverlay(false);
  AddRow(overlay, 0,
         {"Clear Level 34 !", "Clear Level 34 !", "img_StarClam_star", "store_coin2", "x5", 4, 4,
          Look::Claimed});
  AddRow(overlay, 1,
         {"Collect pieces!", "Collect 120 yellow pieces!", "block_yellow", "item_magic", "x1", 120, 120,
          Look::Ready});
  AddRow(overlay, 2,
         {"Use Boostergauge!", "Use 50 Boostergauge!", "bubble_red", "item_hammer", "x1", 18, 50,
          Look::Running});
  ShowChest(overlay, 0);
  ShowPart(overlay, "BottomSlideButton/BtnDailyQuest/Badge", true);
  // Matches the one Ready row above. It is plain text and not counted from the rows, so it has to
  // change with them.
  SetPartText(overlay, "BottomSlideButton/BtnDailyQuest/Badge/Count", "1");
}

// No rows are added: the locked form takes their place.
void BuildQuestPageLocked() {
  rt::Object* overlay = QuestOverlay(true);
  ShowChest(overlay, 0);
}

// All three rows are claimed, which goes with the chest's achieved state.
void BuildQuestPageChest() {
  rt::Object* overlay = QuestOverlay(false);
  AddRow(overlay, 0,
         {"Use X breaker!", "Use 10 X breaker!", "x_blue", "store_coin2", "x5", 10, 10, Look::Claimed});
  AddRow(overlay, 1,
         {"Use darters!", "Use 20 darters!", "twotwo_red", "icon_ready_move", "x1", 20, 20, Look::Claimed});
  AddRow(overlay, 2,
         {"Win consecutive levels!", "Win five consecutive levels!", "img_StarClam_star", "store_coin2", "x8",
          5, 5, Look::Claimed});
  ShowChest(overlay, 1);
}

void BuildDailyQuestPopup() { StagePopup("DailyQuestPopup", "bg_lobby", kSky); }

void BuildQuestChestPopup() {
  rt::Object* p = StagePopup("QuestBossRewardPopup", "bg_lobby", kSky);
  // The extra pair of braces is for the array inside std::array. The size is fixed at four, so a
  // pair left out would hold null pointers instead of texts.
  const std::array<std::pair<const char*, const char*>, 4> slots{
      {{"store_coin2", "x40"}, {"icon_ready_move", "x1"}, {"store_hart", "x1"}, {"item_magic", "x1"}}};
  // Entry `s` fills the template's slot of the same number, S0 to S3, with its icon and its count.
  for (size_t s = 0; s < slots.size(); ++s) {
    const std::string slot = "Body/Slots/S" + std::to_string(s) + "/";
    SetPartSprite(p, slot + "Icon", slots[s].first);
    SetPartText(p, slot + "Count", slots[s].second);
  }
}

const ShotRegistrar kQuestPage{{"quest-page",
                                "the daily quests: one claimed, one ready to claim, one running",
                                BuildQuestPage,
                                {},
                                kSettle}};
const ShotRegistrar kQuestPageLocked{
    {"quest-page-locked", "the daily quest page below level 20", BuildQuestPageLocked, {}, kSettle}};
const ShotRegistrar kQuestPageChest{
    {"quest-page-chest", "every quest claimed, the chest ready to open", BuildQuestPageChest, {}, kSettle}};
const ShotRegistrar kDailyQuestPopup{
    {"daily-quest-popup", "a daily quest is done", BuildDailyQuestPopup, {}, 2}};
const ShotRegistrar kQuestChestPopup{
    {"quest-chest-popup", "the opened quest chest and what it gave", BuildQuestChestPopup, {}, 2}};

}  // namespace
}  // namespace tool

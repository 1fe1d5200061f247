// The boss goal slot of the play overlay on a drawn boss level: the boss's face and health show
// from the level's start, follow every hit, and a rebuild for a replay starts afresh.
#include <gtest/gtest.h>

#include <string>

#include "match/board/qrv_relay.h"
#include "match/elements/boss/boss_fixture.h"
#include "match/engine/mission.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"

namespace {

using test::BossTest;
using test::Level;

/// The boss panel as the overlay's template lays it out: one slot, hidden until it is built.
Mission& BossPanelOfOneSlot() {
  rt::Object* root = rt::Object::Create("BossMission");
  auto* panel = root->Add<Mission>();
  rt::Object* slot = rt::Object::Create("Target0", root);
  rt::Object::Create("Icon", slot)->Add<rt::SpriteRenderer>();
  rt::Object::Create("Count", slot)->Add<rt::Label>();
  rt::Object::Create("CompleteIcon", slot)->SetActive(false);
  slot->SetActive(false);
  panel->multiTargets.emplace_back(slot);
  return *panel;
}

std::string CountOf(const Mission& panel) {
  return panel.multiTargets[0]->Find("Count")->Get<rt::Label>()->Text();
}

TEST_F(BossTest, TheBossSlotShowsTheBossFaceAndFollowsItsHealth) {
  Level level(test::Board7());
  MakeBoss(level, test::kBoss1, {2, 2});
  level.Start();
  Mission& panel = BossPanelOfOneSlot();
  panel.UpdateBossMission();
  rt::Object& slot = *panel.multiTargets[0];
  EXPECT_TRUE(slot.ActiveSelf()) << "the slot is shown, not left hidden as the template has it";
  EXPECT_EQ(panel.GetTargetIcon("BOSS")->Sprite(), "img_goal_boss_green");
  EXPECT_TRUE(slot.Find("Icon")->ActiveSelf());
  EXPECT_EQ(CountOf(panel), "5") << "the full health";

  Strike(level, {3, 3}, {6, 6});
  EXPECT_EQ(level.GM().BossHealth(), 4);
  EXPECT_EQ(CountOf(panel), "4");

  // A replay builds the slot again: one handler, the live health, no check mark.
  level.GM().SetBossHealth(0, -1);
  EXPECT_TRUE(slot.Find("CompleteIcon")->ActiveSelf());
  level.GM().SetBossHealth(5, -1);
  const size_t listeners = QRVRelay::OnChangeBossHealth.ListenerCount();
  panel.UpdateBossMission();
  panel.UpdateBossMission();
  EXPECT_EQ(QRVRelay::OnChangeBossHealth.ListenerCount(), listeners) << "a rebuild leaves its old handler";
  EXPECT_FALSE(slot.Find("CompleteIcon")->ActiveSelf());
  EXPECT_TRUE(slot.Find("Count")->ActiveSelf());
  EXPECT_EQ(CountOf(panel), "5");
  level.Settle();
}

}  // namespace

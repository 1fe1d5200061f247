// The frost layer's hit: its ice crash is a particle player lent under the match engine's object at
// the cell, drawn on the effect layer, and given back when its own systems are done.
#include <gtest/gtest.h>

#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/effects/particle_player.h"
#include "match/effects/pool_assets.h"
#include "match/engine/game_manager.h"
#include "match/support/drawn_level.h"

namespace {

constexpr int32_t kFrost = 5;

class FrostHit : public test::DrawnLevelTest {};

TEST_F(FrostHit, TheIceCrashIsLentAtTheCellAndGoesBackWhenItsSystemsAreDone) {
  test::PoolAssets assets;
  // Longer than a second, so that a fixed delay would give it back too early.
  assets.Write(
      "templates/pool/icecrash.yaml",
      "object:\n  name: IceCrash\n  components:\n"
      "    - {type: ParticlePlayer, particleSystems: [/Shards, /Dust]}\n  children:\n"
      "    - {name: Shards, components: [{type: ParticleSystem, duration: 2, startLifetime: 0.5}]}\n"
      "    - {name: Dust, components: [{type: ParticleSystem, duration: 1, startLifetime: [0.2, 1]}]}\n");
  test::Level level{"r g b", "y r g"};
  level.SetPanel({2, 1}, kFrost, 1).Start();
  Board& cell = level.At(2, 1);
  cell.Panel()->Destroy(true, false, -1, nullptr);

  std::vector<rt::Object*> lent = KXPool::GetUsingItems("IceCrash");
  ASSERT_EQ(lent.size(), 1u);
  rt::Object* crash = lent[0];
  EXPECT_EQ(crash->Parent(), &level.GM().Obj());
  EXPECT_EQ(crash->LocalPosition(), cell.LocalPosition());
  auto* player = crash->Get<ParticlePlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->particleSystems[0]->SortingLayer(), "Particle");
  EXPECT_TRUE(player->particleSystems[0]->IsPlaying());

  const int framesToEnd = static_cast<int>(2.5f * 60);
  level.Step(framesToEnd - 6);
  EXPECT_EQ(KXPool::GetUsingItems("IceCrash").size(), 1u) << "still bursting after a second";
  level.Step(12);
  EXPECT_TRUE(KXPool::GetUsingItems("IceCrash").empty()) << "back once the longest system is done";
}

}  // namespace

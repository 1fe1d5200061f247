#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/model.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"

namespace {

using Ints = std::optional<std::vector<int32_t>>;

class GoalLists : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    gm_ = rt::Object::Create("engine")->Add<GameManager>();
    QRVUtils::GM = gm_;
    gm_->SetCurrentLevel(&level_);
  }
  void TearDown() override {
    QRVUtils::GM = nullptr;
    test::EngineTest::TearDown();
  }
  GameManager* gm_ = nullptr;
  Data::Level level_;
};

}  // namespace

// A target list may be absent or shorter than its kinds: a missing entry asks for nothing, and
// entries past the last kind are never read.
TEST_F(GoalLists, MissingEntriesAskForNothingAndSurplusOnesAreIgnored) {
  struct Case {
    Ints list;
    bool collected;
  };
  const std::vector<Case> cases{{std::nullopt, true},
                                {Ints{std::vector<int32_t>{}}, true},
                                {Ints{{0, 2}}, false},  // short, one kind still wanted
                                {Ints{{0, 1}}, true},   // short, met
                                {Ints{{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}}, true}};
  gm_->BlockerCounts[1] = 1;
  gm_->JewelMatchCounts[1] = 1;
  gm_->TreasureCounts[1] = 1;
  gm_->SpecialMatchCounts[1] = 1;
  for (const Case& c : cases) {
    level_.blockers = c.list;
    level_.numToGet = c.list;
    level_.sinkers = c.list;
    level_.specialPieces = c.list;
    EXPECT_EQ(gm_->IsCollectedAllBlocker(), c.collected);
    EXPECT_EQ(gm_->IsCollectedAllBlock(), c.collected);
    EXPECT_EQ(gm_->IsCollectedAllIngredient(), c.collected);
    EXPECT_EQ(gm_->IsCollectedAllSpecialBlock(), c.collected);
  }
}

TEST_F(GoalLists, EveryKindOfAListCounts) {
  level_.numToGet = std::vector<int32_t>{3, 0, 0, 0, 0, 2};
  gm_->JewelMatchCounts = {3, 0, 0, 0, 0, 1};
  EXPECT_FALSE(gm_->IsCollectedAllBlock());
  gm_->JewelMatchCounts[5] = 4;  // more than asked still meets it
  EXPECT_TRUE(gm_->IsCollectedAllBlock());

  level_.sinkers = std::vector<int32_t>{0, 0, 0, 0, 0, 1};  // the sixth kind has no piece, yet counts
  EXPECT_FALSE(gm_->IsCollectedAllIngredient());
  level_.specialPieces = std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  gm_->SpecialMatchCounts[13] = 1;
  EXPECT_TRUE(gm_->IsCollectedAllSpecialBlock());
  level_.blockers = std::vector<int32_t>{0, 0, 0, 2};
  gm_->BlockerCounts[3] = 1;
  EXPECT_FALSE(gm_->IsCollectedAllBlocker());
}

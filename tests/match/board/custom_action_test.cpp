/*
 * Checks which colours CustomAction answers, both from a GameManager whose colorIndices the tests
 * fill by hand and from a level's own colour list.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/model.h"
#include "match/board/custom_action.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"

namespace {

class CustomActions : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    gm = rt::Object::Create("engine")->Add<GameManager>();
    QRVUtils::GM = gm;
    action = rt::Object::Create("binding")->Add<CustomAction>();
  }
  GameManager* gm = nullptr;
  CustomAction* action = nullptr;
};

TEST_F(CustomActions, ColoursComeFromTheLevelAndSkipTheExceptedOne) {
  gm->colorIndices = {1, 4};
  std::set<int32_t> seen;
  // The picks are random; forty rounds make it all but certain that both 1 and 4 turn up.
  for (int i = 0; i < 40; ++i) {
    seen.insert(action->GetColorIndex());
    EXPECT_EQ(action->GetRandomColorIndex(1), 4);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{1, 4}));
}

TEST_F(CustomActions, ALevelWithOnlyTheExceptedColourAnswersIt) {
  gm->colorIndices = {3, 3};
  // Excepting 3 leaves nothing else to pick, so 3 comes back all the same; -1 excepts no colour.
  EXPECT_EQ(action->GetRandomColorIndex(3), 3);
  EXPECT_EQ(action->GetRandomColorIndex(-1), 3);
}

TEST_F(CustomActions, ALevelsCellColourIsStoredOneBased) {
  Data::Level level;
  level.colors = std::vector<int32_t>{0, 3, 7};
  // A stored 3 answers index 2 and a stored 7 answers 6, while 0 becomes -1.
  EXPECT_EQ(action->GetColorIndex(level, 0), -1);
  EXPECT_EQ(action->GetColorIndex(level, 1), 2);
  EXPECT_EQ(action->GetColorIndex(level, 2), 6);
}

}  // namespace

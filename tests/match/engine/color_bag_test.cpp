/*
 * Checks how GameManager::GetRandomColorIndex picks colours, how a kind's GetColorIndex fits a
 * colour to its images, and what Name returns for enum values. The fixture makes a fresh engine
 * for each ColorBag test, and Draw calls the picker repeatedly so that the results show the cursor
 * kept between calls. The sequence tests fill regenColors and regenTotalCount before they draw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/board/directions.h"
#include "match/board/qrv_utils.h"
#include "match/elements/blocker_pieces.h"
#include "match/engine/game_enums.h"
#include "match/engine/game_manager.h"
#include "match/engine/goal_enums.h"
#include "match/engine/pump_state.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

class ColorBag : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    gm = rt::Object::Create("engine")->Add<GameManager>();
  }
  std::vector<int32_t> Draw(int n, int32_t except) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(gm->GetRandomColorIndex(except));
    return out;
  }
  GameManager* gm = nullptr;
};

}  // namespace

TEST_F(ColorBag, NewPiecesFollowTheSequenceAndSkipTheExceptedColour) {
  gm->regenColors = {3, 1, 4, 1};
  gm->regenTotalCount = 4;
  EXPECT_EQ(Draw(6, -1), (std::vector<int32_t>{3, 1, 4, 1, 3, 1}));
  // Six draws from four entries leave the cursor inside the sequence, so it is rewound to start
  // again at 3. With 1 excepted, both 1s are passed over, giving 3, 4, 3, 4.
  gm->regenColorIndex = 0;
  EXPECT_EQ(Draw(4, 1), (std::vector<int32_t>{3, 4, 3, 4}));
}

TEST_F(ColorBag, ASequenceOfOnlyTheExceptedColourAnswersIt) {
  gm->regenColors = {2, 2};
  gm->regenTotalCount = 2;
  // Skipping 2 would leave nothing to return, so the excepted colour itself comes back.
  EXPECT_EQ(Draw(3, 2), (std::vector<int32_t>{2, 2, 2}));
}

TEST_F(ColorBag, WithoutASequenceAnyOtherColourIsDrawnAndTheGapLogged) {
  test::ExpectErrors errors;
  for (int32_t color : Draw(50, 4)) {
    EXPECT_GE(color, 0);
    EXPECT_LT(color, 6);
    EXPECT_NE(color, 4);
  }
  EXPECT_TRUE(errors.Saw("no colour sequence"));
}

TEST_F(ColorBag, AKindsColourIsClampedIntoItsImages) {
  gm->regenColors = {5};
  QRVUtils::GM = gm;
  auto* rainbow = rt::Object::Create("kinds")->Add<SpecialFive>();
  rainbow->imageNames = {"rainbow"};
  auto* bare = rt::Object::Create("kinds")->Add<ToyCarPiece>();
  auto* normal = rt::Object::Create("kinds")->Add<NormalPiece>();
  // Six names make 5 a valid index, so it passes unchanged, while the rainbow's single image pulls
  // the same 5 down to 0.
  normal->imageNames.assign(6, "block");
  EXPECT_EQ(rainbow->GetColorIndex(), 0);
  EXPECT_EQ(bare->GetColorIndex(), 0);  // no images at all still makes a colour the board can show
  EXPECT_EQ(normal->GetColorIndex(), 5);
  // GM is static and would otherwise keep pointing at this test's engine.
  QRVUtils::GM = nullptr;
}

TEST(MatchEnums, NamesAreTheMembersAsWritten) {
  EXPECT_EQ(Name(QRV_GAMESTATE::BONUS), "BONUS");
  EXPECT_EQ(Name(SJ_COMBINE_TYPE::X), "X");
  EXPECT_EQ(Name(SJ_COMBINE_TYPE::RAINBOW_X), "RAINBOW_X");
  EXPECT_EQ(Name(BLOCKER_TYPE::CHANGER_TO_NORMALBLOCK), "CHANGER_TO_NORMALBLOCK");
  EXPECT_EQ(Name(SINKER_TYPE::SINKER_6), "SINKER_6");
  EXPECT_EQ(Name(PUMP_STATE::SPECIAL_OFFER), "SPECIAL_OFFER");
  EXPECT_EQ(Name(QRV_DIRECTION::UPLEFT), "UPLEFT");
  EXPECT_EQ(Name(Board::STATE::WAIT_DESTROY), "WAIT_DESTROY");
  EXPECT_EQ(static_cast<int>(SJ_COMBINE_TYPE::XX), 13);
  // A value with no enumerator yields an empty name.
  EXPECT_EQ(Name(static_cast<QRV_GAMESTATE>(42)), "");
}

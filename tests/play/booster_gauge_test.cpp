// The booster gauge on the play screen as it ships: where it stands, and a real swap that fills it
// until its character throws the boosters onto the board.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "app/pool/kx_recycler.h"
#include "app/scene/scene.h"
#include "data/model.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/engine/special_offer_manager.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"
#include "play/play_overlay_handler.h"
#include "play/play_scene_handler.h"
#include "play/support/play_scene_fixture.h"
#include "runtime/anim/animator.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"

namespace play_test {
namespace {

/// Swapping the top middle red with the yellow under it makes a row of yellows over a row of reds.
const std::vector<std::string> kBoard = {"y r y g b", "r y r b g", "b g b y p"};
constexpr int32_t kRed = 0;
constexpr int32_t kBombCode = 2;
/// The character of each colour on the gauge, in colour order.
const std::vector<std::string> kCharacters = {"Nippet", "Tovik", "Pebblo", "Lirra", "Flurry", "Pip"};

class BoosterGauge : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    shippedMembers_ = true;
  }

  /// The short board in global level `index` (no lesson there), with a gauge that collects three reds
  /// and gives two bombs when `withGauge`.
  static Data::Level& ShortLevel(int index, bool withGauge) {
    test::Level drawn{kBoard[0], kBoard[1], kBoard[2]};
    Data::Level& level = Global(index);
    drawn.LayOnto(level);
    level.allowedMoves = 5;
    level.isSpecialItemOfferGame = withGauge;
    level.collectedBlockForSpecialOffer = kRed;
    level.howManyTargetBlockForSpecialOffer = 3;
    level.specialOfferBlock = kBombCode;
    level.specialOfferBlockCreateCnt = 2;
    return level;
  }

  static PlayOverlayHandler& Overlay() {
    for (rt::Object* root : rt::Engine::Roots())
      if (root->Name() == Scene::kUIOverlayName)
        if (rt::Object* overlay = root->Find(PlaySceneHandler::kOverlayName))
          if (auto* handler = overlay->Get<PlayOverlayHandler>()) return *handler;
    throw std::runtime_error("no play overlay");
  }
  static SpecialOfferManager& Gauge() {
    SpecialOfferManager* gauge = Overlay().specialOfferProgress.Get();
    if (!gauge) throw std::runtime_error("the play overlay has no booster gauge");
    return *gauge;
  }
  static std::vector<std::string> ShownCharacters() {
    std::vector<std::string> out;
    for (const auto& c : Gauge().BoosterCharicAnimator)
      if (c && c->ActiveInHierarchy()) out.push_back(c->Name());
    return out;
  }
  static std::string CharacterState() {
    const auto& c = Gauge().BoosterCharicAnimator[static_cast<size_t>(Gauge().selectCharicBoosterIndex)];
    const rt::Animator* animator = c ? c->Get<rt::Animator>() : nullptr;
    return animator ? animator->CurrentState() : std::string();
  }
  static std::string Label() { return Gauge().progressText->Text(); }
  /// Objects of a pooled effect that are out on the screen.
  static size_t Lent(const char* name) {
    size_t n = 0;
    for (rt::Object* o : KXPool::GetUsingItems(name))
      if (o->Get<KXRecycler>()->State() == RecycleState::InUse) ++n;
    return n;
  }
  static std::vector<Point> RedBombs() {
    std::vector<Point> out;
    for (const auto& bd : GM().boards)
      if (dynamic_cast<BombPiece*>(bd->PD()) && bd->ColorIndex() == kRed) out.push_back(bd->PT());
    return out;
  }
};

TEST_F(BoosterGauge, StandsOnTheOverlayOfAGaugeLevelOnlyWithTheFriendOfItsColour) {
  Enter(ShortLevel(12, false));
  For(2.0);
  ASSERT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
  EXPECT_FALSE(Gauge().Obj().ActiveInHierarchy()) << "a level without the gauge shows none";

  // The clear popup's replay of the same screen with a gauge level, as the next level would come.
  Data::Level& gaugeLevel = ShortLevel(13, true);
  gaugeLevel.collectedBlockForSpecialOffer = 3;  // blue
  Handler().ReadyGame(&gaugeLevel);
  Handler().StartGame();
  For(2.0);
  EXPECT_TRUE(Gauge().Obj().ActiveInHierarchy());
  EXPECT_EQ(SpecialOfferManager::SO, &Gauge());
  EXPECT_EQ(ShownCharacters(), std::vector<std::string>{kCharacters[3]});
  EXPECT_EQ(Label(), "0/3");
  EXPECT_EQ(Gauge().collectingTargetImg->Sprite(), "block_blue");
  EXPECT_EQ(Gauge().progress->Sprite(), "obj_progress_inner_Green") << "the bomb's bar";
  EXPECT_EQ(CharacterState(), "lirra_01normal");
}

TEST_F(BoosterGauge, ASwapFillsItAndItsFriendThrowsTheBoostersOntoTheBoard) {
  Enter(ShortLevel(12, true));
  For(2.0);
  ASSERT_EQ(GM().State(), QRV_GAMESTATE::PLAY);
  ASSERT_TRUE(Gauge().Obj().ActiveInHierarchy());
  EXPECT_EQ(ShownCharacters(), std::vector<std::string>{kCharacters[kRed]});
  EXPECT_EQ(Label(), "0/3");

  GM().DragFromHere({1, 2}, {1, 1});
  // The three reds go: their bubbles fly up and the friend cheers; the full gauge holds the turn
  // while the balls fly down, until the last one lands.
  bool sawBubbles = false, sawGain = false, sawHappy = false, sawBall = false, delivering = false;
  int frame = 0;
  for (; frame < 60 * 8 && !(delivering && !SpecialOfferPump::processing); ++frame) {
    Step();
    sawBubbles |= Lent("Effect_Templates/BoosterBallSmall_red") > 0;
    sawBall |= Lent("Effect_Templates/BoosterBallLarge_red") > 0;
    sawGain |= CharacterState() == "nippet_02gain";
    sawHappy |= CharacterState() == "nippet_03happy";
    delivering |= SpecialOfferPump::processing;
  }
  ASSERT_TRUE(delivering) << "the gauge never filled";
  ASSERT_FALSE(SpecialOfferPump::processing) << "the delivery never ended";
  EXPECT_TRUE(sawBubbles);
  EXPECT_TRUE(sawGain);
  EXPECT_TRUE(sawHappy) << "the delivery's cheer";
  EXPECT_TRUE(sawBall);
  EXPECT_EQ(RedBombs().size(), 2u) << "two red bombs where plain pieces were";
  EXPECT_EQ(Gauge().currentCollectingBlockNumberForSpecialOffer, 0);
  EXPECT_EQ(Label(), "0/3");
  EXPECT_FLOAT_EQ(Gauge().progress->Size().x, 0.0f);
  For(1.0);
  EXPECT_EQ(CharacterState(), "nippet_01normal");
  // A small board may have no move left and shuffle.
  EXPECT_TRUE(GM().State() == QRV_GAMESTATE::PLAY || GM().State() == QRV_GAMESTATE::SHUFFLE)
      << "play goes on after the delivery";
  ASSERT_NE(GM().gameDayQuestData.Get(), nullptr);
  EXPECT_EQ(GM().gameDayQuestData->Quest_UseBoostergaugeCount, 1);
  for (const char* lent : {"Effect_Templates/BoosterBallLarge_red", "Effect_Templates/BoosterFull",
                           "Effect_Templates/BoosterBallSmall_red"})
    EXPECT_EQ(Lent(lent), 0u) << lent << " was given back";
}

}  // namespace
}  // namespace play_test

/*
 * Checks when the popups may use the special-offer gauge: there must be a level, the level must be
 * marked as an offer game, and the gauge registered in the shared SpecialOfferManager::SO must be
 * active. The single test changes one condition at a time, so its steps depend on their order.
 */
#include "play/popup_support.h"

#include <gtest/gtest.h>

#include "data/model.h"
#include "match/engine/special_offer_manager.h"
#include "play/live_gauge.h"
#include "play/support/popup_fixture.h"
#include "runtime/core/object.h"

namespace {

class PopupSupportTest : public test::PopupTest {};

TEST_F(PopupSupportTest, TheGaugeCharacterPlaysAlongOnlyWithALiveGaugeOfTheLevel) {
  Data::Level* level = Level(3);
  EXPECT_EQ(play_popups::LiveGauge(level), nullptr) << "no gauge at all";
  rt::Object* o = rt::Object::Create("Gauge");
  auto* gauge = o->Add<SpecialOfferManager>();
  Step();
  ASSERT_EQ(SpecialOfferManager::SO, gauge);
  EXPECT_EQ(play_popups::LiveGauge(level), nullptr) << "a level without a gauge leaves a stale one alone";
  level->isSpecialItemOfferGame = true;
  EXPECT_EQ(play_popups::LiveGauge(level), gauge);
  o->SetActive(false);
  EXPECT_EQ(play_popups::LiveGauge(level), nullptr) << "a hidden gauge is not live";
  EXPECT_EQ(play_popups::LiveGauge(nullptr), nullptr);
}

}  // namespace

/*
 * Checks that Reset answers wifi and that Set replaces the answer, with None unreachable and the
 * carrier reachable.
 */
#include "runtime/services/reachability.h"

#include <gtest/gtest.h>

using rt::Reach;
using rt::Reachability;

TEST(Reachability, DesktopIsOnWifiAndTestsSetAnyAnswer) {
  Reachability::Reset();
  EXPECT_EQ(Reachability::Current(), Reach::ViaWifi);
  EXPECT_TRUE(Reachability::IsReachable());

  for (auto [reach, reachable] : {std::pair{Reach::None, false}, std::pair{Reach::ViaCarrier, true}}) {
    Reachability::Set(reach);
    EXPECT_EQ(Reachability::Current(), reach);
    EXPECT_EQ(Reachability::IsReachable(), reachable);
  }
  // The answer is static and would otherwise stay set for later tests.
  Reachability::Reset();
  EXPECT_EQ(Reachability::Current(), Reach::ViaWifi);
}

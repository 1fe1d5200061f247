// The store version check: which versions offer the update, how the store's page is read, and the
// once-a-day rule; and the update popup's text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/scene/scene.h"
#include "meta/map/store_update_popup_handler.h"
#include "meta/map/support/lobby_fixture.h"
#include "meta/map/world_map_scene_handler.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

namespace lobby_test {
namespace {

// 1.4.2 against 1.4.7 is no update because only the first two parts are compared; the third does
// not count.
TEST(StoreVersion, OnlyANewerMajorOrMinorOffersTheUpdate) {
  struct Case {
    const char* installed;
    const char* store;
    bool newer;
  };
  for (const Case c :
       {Case{"1.4.2", "1.4.7", false}, Case{"1.4.2", "1.5.0", true}, Case{"1.4.2", "2.0", true},
        // An older store version differs too, and is no update.
        Case{"1.5.0", "1.4.9", false}, Case{"2.0.1", "1.9", false},
        // The parts are numbers, not text.
        Case{"1.9.3", "1.10.0", true}, Case{"1.10", "1.9", false},
        // Fewer than two numeric parts can be no comparison.
        Case{"1", "2.0", false}, Case{"1.4", "1.x", false}, Case{"1.4", "", false}}) {
    EXPECT_EQ(WorldMapSceneHandler::IsNewerStoreVersion(c.installed, c.store), c.newer)
        << c.installed << " vs " << c.store;
  }
}

TEST(StoreVersion, TheDetailsPageGivesTheTextAfterCurrentVersion) {
  // The 120 spaces lift a page over the 100 characters it must have. Without them the page lacking
  // the marker would come back empty for its length, and the check would prove nothing about the
  // marker.
  const std::string filler(120, ' ');
  EXPECT_EQ(WorldMapSceneHandler::VersionFromDetailsPage(
                "<div>Current Version</div><span class=\"x\">1.5.2</span>" + filler),
            "1.5.2");
  EXPECT_EQ(WorldMapSceneHandler::VersionFromDetailsPage("no version here" + filler), "");
  EXPECT_EQ(WorldMapSceneHandler::VersionFromDetailsPage("Current Version 1.5"), "")
      << "fewer than 100 characters";
}

TEST(StoreUpdatePopup, NamesTheStoreOfTheDevice) {
  EXPECT_EQ(StoreUpdatePopupHandler::MessageText(true),
            "New version is now available!\nUpdate from Phone Store\n& enjoy Pebblo more!");
  EXPECT_EQ(StoreUpdatePopupHandler::MessageText(false),
            "New version is now available!\nUpdate from Game Store\n& enjoy Pebblo more!");
}

TEST_F(LobbyTest, TheUpdateIsOfferedOnTheFirstAskOfADay) {
  using namespace std::chrono;
  rt::Clocks::UseFake(sys_days{year{2026} / 3 / 10} + hours{9});
  // With no offset the local day is the fake clock's own day, whatever the machine's time zone, so
  // the stored text can be compared with a fixed string.
  rt::Clocks::SetUtcOffset(seconds{0});
  Enter();
  Lobby().ShowStoreUpdatePopup();
  For(1.0);
  EXPECT_EQ(TopPopup(), "StoreUpdatePopup");
  EXPECT_EQ(rt::Prefs::Get().GetString(WorldMapSceneHandler::kShowUpdatePopupTimeKey), "2026/03/10");
  // The popup has to go before the second ask: only then does an empty stack show that no new one
  // opened.
  Scene::ClosePopup("StoreUpdatePopup");
  For(1.0);

  Lobby().ShowStoreUpdatePopup();
  For(1.0);
  EXPECT_TRUE(Stack().empty()) << "once a day";

  // Only 16 hours after the first offer, but on another calendar day: the rule goes by the date,
  // not by 24 hours passed.
  rt::Clocks::SetFakeNow(sys_days{year{2026} / 3 / 11} + hours{1});
  Lobby().ShowStoreUpdatePopup();
  For(1.0);
  EXPECT_EQ(TopPopup(), "StoreUpdatePopup");
  EXPECT_EQ(rt::Prefs::Get().GetString(WorldMapSceneHandler::kShowUpdatePopupTimeKey), "2026/03/11");
  // The fake clock is shared by the whole process and LobbyTest::TearDown does not itself restore
  // it, so the test does.
  rt::Clocks::Reset();
}

TEST_F(LobbyTest, AnUnreadableStoredDayReadsAsNever) {
  using namespace std::chrono;
  rt::Clocks::UseFake(sys_days{year{2026} / 3 / 10} + hours(9));
  rt::Clocks::SetUtcOffset(seconds{0});
  Enter();
  for (const char* stored : {"yesterday", "2026/02/30", "", "2026/3/9"}) {
    SCOPED_TRACE(stored);
    // Written anew in each round, since an offer replaces the value with today's date, which would
    // hold back the next one.
    rt::Prefs::Get().SetString(WorldMapSceneHandler::kShowUpdatePopupTimeKey, stored);
    Lobby().ShowStoreUpdatePopup();
    For(1.0);
    EXPECT_EQ(TopPopup(), "StoreUpdatePopup");
    EXPECT_EQ(rt::Prefs::Get().GetString(WorldMapSceneHandler::kShowUpdatePopupTimeKey), "2026/03/10");
    Scene::ClosePopup("StoreUpdatePopup");
    For(1.0);
  }
  rt::Clocks::Reset();
}

}  // namespace
}  // namespace lobby_test

/*
 * Checks the small platform services through the device calls, preferences and clock that the
 * fixture controls. A test stores its starting values, calls the service, then compares the
 * answer, the stored text or the recorded device calls. The advertising id links several tests: it
 * appears in the help page's address, and its byte sum decides how many days a feature waits.
 */
#include <gtest/gtest.h>

#include "platform/incremental_update.h"
#include "platform/memory_reporter.h"
#include "platform/platform.h"
#include "platform/platform_context.h"
#include "platform/platform_fixture.h"
#include "platform/share.h"
#include "platform/shared_data.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

namespace {

using namespace std::chrono_literals;

class SmallServices : public platform_test::PlatformTest {
 protected:
  // Writes the preference that both the help page's adid field and the feature seed are taken
  // from.
  void UseAdid(const std::string& adid) { rt::Prefs::Get().SetString("DeviceUniqueId", adid); }
};

TEST_F(SmallServices, ThePublisherIsThePartAfterTheCountryOrCompany) {
  struct Case {
    const char* bundle;
    const char* pub;
  };
  // With kr.co in front the publisher is the third part, with com the second. Another start, or no
  // part after the prefix, gives an empty text.
  for (Case c : {Case{"kr.co.maker.game", "maker"}, Case{"com.maker.game", "maker"},
                 Case{"net.maker.game", ""}, Case{"kr.co", ""}, Case{"com", ""}, Case{"", ""}})
    EXPECT_EQ(KXCommon::Share::PubIdOf(c.bundle), c.pub) << c.bundle;
}

TEST_F(SmallServices, TheHelpPagesOpenOnlyWithAHelpSiteAndMarkTheirTrip) {
  UseAdid("abc");
  Kestrune::Platform::Init();
  KXCommon::Share::SendFeedback();
  EXPECT_TRUE(device->calls.empty()) << "out of the box no page is opened";
  KXCommon::Share::SetHelpSite("help.example.org");
  KXCommon::Share::SendFeedback();
  EXPECT_EQ(Kestrune::Platform::Info()->recoverPoint, "support");
  EXPECT_EQ(
      device->calls.back(),
      "OpenURL "
      "http://help.example.org/faq/?adid=abc&appid=PebbloMatch&app_version=1.3.0&os=Linux&pubid=pebblo");
  KXCommon::Share::ShowPrivacyPolicyNotice();
  EXPECT_EQ(device->calls.back(), "OpenURL https://help.example.org/faq/terms_private?os=Linux");
  EXPECT_EQ(Kestrune::Platform::Info()->recoverPoint, "privacypolicynotice");
  // Takes the site away again, so that a later test in this process opens no page by default.
  KXCommon::Share::SetHelpSite("");
}

TEST_F(SmallServices, TheSeedIsTheAdvertisingIdsByteSum) {
  UseAdid("abc");  // 294
  // 97 + 98 + 99 = 294, which is 42 * 7; divided by 10 it leaves 4.
  EXPECT_EQ(IncrementalUpdate::GetSeedIdx(7), 0);
  EXPECT_EQ(IncrementalUpdate::GetSeedIdx(10), 4);
  EXPECT_EQ(IncrementalUpdate::GetSeedIdx(0), 0) << "no remainder by zero";
  EXPECT_EQ(IncrementalUpdate::GetSeedIdx(-1), 0);
}

TEST_F(SmallServices, AFeatureComesOnAtOnceOnTheInstallDayElseAfterTheSeedsDays) {
  rt::Prefs::Get().SetString("installed", "12/28/2026 21:00:00");
  EXPECT_TRUE(IncrementalUpdate::IsActive("newShop", 10));

  // Local midnight has passed (9 h east of UTC), the UTC date has not: the install day still.
  rt::Clocks::SetFakeNow(kStart + 1h + 30min);
  EXPECT_TRUE(IncrementalUpdate::IsActive("newMap", 10));

  UseAdid("abd");                        // 295: 3 of 4 days
  rt::Clocks::SetFakeNow(kStart + 26h);  // the next UTC day
  // The first ask starts this feature's own count. 295 % 4 = 3, so it stays off 24 and 48 hours
  // later and comes on at 72.
  EXPECT_FALSE(IncrementalUpdate::IsActive("newQuest", 4));
  for (auto later : {24h, 48h}) {
    rt::Clocks::SetFakeNow(kStart + 26h + later);
    EXPECT_FALSE(IncrementalUpdate::IsActive("newQuest", 4)) << later.count();
  }
  rt::Clocks::SetFakeNow(kStart + 26h + 72h);
  EXPECT_TRUE(IncrementalUpdate::IsActive("newQuest", 4));
}

TEST_F(SmallServices, AStoredStartThatIsNoDateIsLoggedAndTakenAsAbsent) {
  rt::Prefs::Get().SetString("newShop", "tomorrow");
  rt::Prefs::Get().SetString("installed", "soon");
  test::ExpectErrors errors;
  EXPECT_TRUE(IncrementalUpdate::IsActive("newShop", 3)) << "no readable \"installed\": the install day";
  EXPECT_TRUE(errors.Saw("\"newShop\" holds no date"));
  EXPECT_TRUE(errors.Saw("\"installed\" holds no date"));
  // The unreadable text has been overwritten, so the next ask finds a proper date.
  EXPECT_EQ(rt::Prefs::Get().GetString("newShop"), "12/29/2026 07:00:00") << "the local start, stored";
}

TEST_F(SmallServices, SharedDataKeepsNothing) {
  SharedData::SetString("k", "v");
  EXPECT_EQ(SharedData::GetString("k"), "");
  EXPECT_FALSE(SharedData::HasKey("k"));
  EXPECT_EQ(KXCommon::SharedDataAndroid::Instance(), "pebblo");
}

TEST_F(SmallServices, OneMemoryReporterIsRegistered) {
  Kestrune::MemoryReporter::StartReporting();
  // Created after the first call, so the single warning counted below belongs to the second. That
  // second call must not reach the device either.
  test::ExpectErrors errors;
  Kestrune::MemoryReporter::StartReporting();
  EXPECT_EQ(errors.Warnings().size(), 1u);
  EXPECT_EQ(device->calls, std::vector<std::string>{"SetMemoryListener"});
}

}  // namespace

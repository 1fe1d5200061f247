/*
 * Checks when attribution tracking starts, how conversion reports become a campaign name, and how
 * the report and invite texts are built and read. A fake service, installed before each manager is
 * made, records starts and stops and keeps the listener it receives in Start, so reports can be
 * played only after a manager has started it. A report enters through that listener on a second
 * thread, and the engine is stepped before the campaign name is read. The tests of the report
 * builder and the invite reader call plain functions and need no fixture.
 */
#include "platform/analytics/attribution_manager.h"

#include <gtest/gtest.h>

#include "../services_fixture.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "support/expect_errors.h"

namespace {

// The attribution service as the manager drives it; the test plays its reports.
class FakeAttribution : public Kestrune::AttributionService {
 public:
  int starts = 0;
  // Holds the calls in order, so a test can compare the whole sequence and not just the last
  // state.
  std::vector<bool> stops;
  std::string identity, appId;
  // Empty until Start hands one over. Report calls straight into it, so a manager must have
  // started the service first.
  Listener listener;

  void SetDeviceIdentity(std::string_view id) override { identity = id; }
  void SetAppId(std::string_view id) override { appId = id; }
  void Start(std::string_view, Listener l) override {
    ++starts;
    listener = std::move(l);
  }
  void StopTracking(bool stop) override { stops.push_back(stop); }
  void TrackEvent(std::string_view, const std::map<std::string, std::string>&) override {}
  void SetUninstallToken(std::string_view) override {}
  std::string InstallId() const override { return "install-1"; }
};

class AttributionTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto service = std::make_unique<FakeAttribution>();
    // The raw pointer is taken before the move, since ownership then passes to the installed
    // service and the local unique_ptr is left empty.
    attribution_ = service.get();
    Kestrune::AttributionService::Install(std::move(service));
    analytics_ = RecordAnalytics();
  }

  // The service reports conversion data from its own thread.
  void Report(const std::string& json) {
    // The join makes sure the report has been handed over before the engine steps, and the steps
    // give the main thread its turn to act on it.
    std::thread([this, json] { attribution_->listener.conversionData(json); }).join();
    Step(2);
  }

  FakeAttribution* attribution_ = nullptr;
  test::RecordingAnalytics* analytics_ = nullptr;
};

TEST_F(AttributionTest, TrackingWaitsForConsentInTheEU) {
  // The country must be set before the component is added, because elsewhere adding it is enough
  // to start tracking, as the next test shows.
  device_->country = "DE";
  AttributionManager* manager = rt::Object::Create("holder")->Add<AttributionManager>();
  EXPECT_EQ(attribution_->starts, 0);
  EXPECT_FALSE(Kestrune::Context::AttributionHelper);

  // The argument says whether tracking is off, so false switches it on. Only this first call
  // starts the service and publishes the manager as the helper.
  manager->TrackingONOFF(false);  // the terms are agreed
  EXPECT_EQ(attribution_->starts, 1);
  EXPECT_EQ(Kestrune::Context::AttributionHelper.Get(), manager);
  EXPECT_EQ(attribution_->identity, Kestrune::Profile::ADID());
  manager->TrackingONOFF(true);
  manager->TrackingONOFF(false);
  EXPECT_EQ(attribution_->starts, 1);
  // Each of the three calls is passed on to StopTracking, the first one included, while Start
  // stays at a single call.
  EXPECT_EQ(attribution_->stops, (std::vector<bool>{false, true, false}));
}

TEST_F(AttributionTest, ConversionDataNamesTheCampaign) {
  rt::Object::Create("holder")->Add<AttributionManager>();
  ASSERT_EQ(attribution_->starts, 1);
  EXPECT_NE(rt::Engine::PersistentScene().FindRoot("AttributionTrackerCallbacks"), nullptr);
  EXPECT_EQ(AttributionManager::CampaignName(), "none");

  Report(R"({"at_status":"Non-organic","campaign":"winter"})");
  EXPECT_EQ(AttributionManager::CampaignName(), "winter");
  // The status outranks the campaign field: "winter" is sent again, yet the name becomes
  // "organic".
  Report(R"({"at_status":"Organic","campaign":"winter"})");
  EXPECT_EQ(AttributionManager::CampaignName(), "organic");

  // The campaign becomes a user property once the services' check has answered.
  EXPECT_TRUE(analytics_->properties.empty());
  ServicesChecked(true);
  Step(2);
  ASSERT_EQ(analytics_->properties.size(), 2u);
  EXPECT_EQ(analytics_->properties[1], (std::pair<std::string, std::string>{"c", "organic"}));
}

TEST_F(AttributionTest, ConversionDataOfTheWrongShapeLeavesTheCampaignAsItWas) {
  rt::Object::Create("holder")->Add<AttributionManager>();
  Report(R"({"at_status":"Non-organic","campaign":"spring"})");
  // In turn: empty text, broken JSON, no status, no campaign, a status that is a number, and an
  // array in place of an object. Each must raise exactly one error and keep "spring".
  for (const char* bad : {"", "{not json", R"({"campaign":"x"})", R"({"at_status":"Non-organic"})",
                          R"({"at_status":1,"campaign":"x"})", "[1]"}) {
    SCOPED_TRACE(bad);
    test::ExpectErrors errors;
    Report(bad);
    EXPECT_EQ(AttributionManager::CampaignName(), "spring");
    ASSERT_EQ(errors.Errors().size(), 1u);
    EXPECT_TRUE(errors.Saw("didReceiveConversionData Exception: "));
  }
}

TEST(AttributionReports, ThePathFollowsTheAppId) {
  AttributionCustomSender::Params ps = {{"appid", "123456"},
                                        {"at_siteid", "s"},
                                        {"at_ad", "banner 1"},
                                        {"at_cost_value", "0.1"},
                                        {"c", "winter"}};
  std::optional<std::string> report = AttributionCustomSender::BuildReport(ps, true);
  ASSERT_TRUE(report);
  // An app id made of digits gets "id" in front and the advertising_id parameter, while the name
  // "pebblo" further down is used as it stands and gets idfa.
  EXPECT_TRUE(report->starts_with("id123456?&advertising_id=")) << *report;
  // The parameters keep the order of the list, the space in "banner 1" is encoded as "+", and the
  // fixed fields come after the caller's own.
  EXPECT_TRUE(
      report->ends_with("&at_siteid=s&at_ad=banner+1&at_cost_value=0.1&c=winter&pid=kestrune"
                        "&at_cost_model=CPI&at_cost_currency=USD"))
      << *report;

  ps[0].second = "pebblo";
  report = AttributionCustomSender::BuildReport(ps, true);
  ASSERT_TRUE(report);
  EXPECT_TRUE(report->starts_with("pebblo?&idfa=")) << *report;
  // With false the advertising id is left out, so the caller's first parameter follows the app id
  // directly.
  EXPECT_TRUE(AttributionCustomSender::BuildReport(ps, false)->starts_with("pebblo?&at_siteid=s"));

  ps.pop_back();  // no "c"
  EXPECT_EQ(AttributionCustomSender::BuildReport(ps, false), std::nullopt);
}

TEST(AttributionInvite, SixTextFieldsOrNothing) {
  AttributionInviteInfo info;
  EXPECT_TRUE(
      info.LoadFromText(R"({"key":"k","name":"n","title":"t","amount":"5","content":"c","linkid":"l"})"));
  EXPECT_EQ(info.amount, "5");
  EXPECT_EQ(info.linkid, "l");
  test::ExpectErrors errors;
  // The key is present here but the other five fields are not. The load must fail as a whole, so
  // key stays "k" and does not become "other".
  EXPECT_FALSE(info.LoadFromText(R"({"key":"other"})"));
  EXPECT_EQ(info.key, "k");
}

}  // namespace

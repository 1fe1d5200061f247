// The ad configuration: the orders, where the zones come from on each start, and the remote value
// that waits for the next start.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>

#include "platform/ads/ad_fixture.h"
#include "platform/ads/configuration.h"
#include "platform/platform.h"
#include "platform/remote_config.h"
#include "runtime/assets/resources.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

namespace ads_test {
namespace {

using Kestrune::Promotion::AdType;
using Kestrune::Promotion::Configuration;
using Kestrune::Promotion::InterstitialZone;

// A fake remote configuration that the tests steer through value and ok. It answers a fetch at
// once, inside the call, and keeps the defaults it was given so that a test can tell whether the
// game got as far as using it.
class Remote : public Kestrune::RemoteConfig {
 public:
  std::optional<std::string> value;
  bool ok = true;
  void SetDefaults(std::map<std::string, std::string> d) override { defaults = std::move(d); }
  void Fetch(double, std::function<void(bool)> done) override { done(ok); }
  bool Activate() override { return true; }
  std::optional<std::string> GetValue(std::string_view key) const override {
    // Just the "adconfig" key can carry a fetched value. Without one, the lookup falls back to the
    // defaults, and an unknown key gives nullopt.
    if (key == "adconfig" && value) return value;
    return defaults.count(std::string(key)) ? std::optional(defaults.at(std::string(key))) : std::nullopt;
  }
  std::map<std::string, std::string> defaults;
};

class ConfigurationTest : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    Kestrune::RemoteConfig::Install(remote);
  }
  void TearDown() override {
    // Removed before the base fixture is torn down, so that the next test does not start with this
    // one's remote values.
    Kestrune::RemoteConfig::Install(nullptr);
    AdTest::TearDown();
  }
  // Writes the zones out as text for comparing. A configuration without a zone list gives an empty
  // result here, so tests that care about the difference check zoneList itself.
  std::vector<std::string> ZoneNames(const Configuration& c) {
    std::vector<std::string> names;
    for (const InterstitialZone& z : c.zoneList.value_or(std::vector<InterstitialZone>{}))
      names.push_back(z.ToString());
    return names;
  }
  // Shared with the installed configuration, so a test can change the value between two starts.
  std::shared_ptr<Remote> remote = std::make_shared<Remote>();
};

TEST_F(ConfigurationTest, OrdersKeepTheirOrderAndAnOrderSwitchedOffStaysListed) {
  auto config = Configuration::LoadFromJson(R"({"order": [
      {"adNetwork": "adhub", "adType": "VIDEO", "primaryKey": "v", "placementID": ["a", "b"]},
      {"adNetwork": "other", "adType": "BANNER", "primaryKey": "NONE"}], "extra": 1})");
  // Both orders are kept, in the order of the text, and the unknown "extra" key is ignored.
  // Optional fields that are absent become nullopt.
  ASSERT_EQ(config->order.size(), 2u);
  EXPECT_EQ(config->order[0].adType, AdType::VIDEO);
  EXPECT_EQ(config->order[0].placementID, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(config->order[0].IsOff());
  EXPECT_EQ(config->order[1].placementID, std::nullopt);
  EXPECT_TRUE(config->order[1].IsOff());
  EXPECT_EQ(config->order[1].label, std::nullopt);
  // No match gives nullopt, not an empty list. A nullopt network means any network, so the next
  // filter finds the banner order even though it is switched off.
  EXPECT_EQ(config->GetOrdersByFilter(AdType::BANNER, "adhub"), std::nullopt);
  EXPECT_EQ(config->GetOrdersByFilter(AdType::BANNER, std::nullopt)->size(), 1u);
  // LoadFromJson fills the orders alone; the zones come from elsewhere, so Validate reports them
  // missing.
  EXPECT_EQ(config->Validate(), "Error: zoneList is null");
}

TEST_F(ConfigurationTest, BrokenOrdersAreLoggedWithWhereTheyBreak) {
  test::ExpectErrors errors;
  EXPECT_TRUE(Configuration::LoadFromJson("{\n  \"order\": [,]}")->order.empty());
  EXPECT_TRUE(errors.Saw("AdManager.LoadFromJson JsonError : "));
  EXPECT_TRUE(errors.Saw("on Line:2  Col:"));
  auto config =
      Configuration::LoadFromJson(R"({"order": [{"adNetwork": "adhub", "adType": "POPUP", "primaryKey": "x"},
      {"adNetwork": "adhub", "adType": "VIDEO"}, {"adNetwork": "adhub", "adType": "VIDEO", "primaryKey": "v"}]})");
  // Here the text parses, and faulty entries are dropped one by one: an unknown type and a missing
  // primary key go, the third stays. With the syntax error above that makes three errors.
  EXPECT_EQ(config->order.size(), 1u);
  EXPECT_EQ(errors.Errors().size(), 3u);
}

TEST_F(ConfigurationTest, TheShippedZonesReplaceTheStoredOnesOnTheFirstRunAndAfterAnUpdate) {
  const std::string shipped = *rt::Resources::ReadText(Configuration::kZoneResource);
  // Without a stored list this counts as a first run, so the shipped text is copied into the
  // preferences.
  rt::Prefs::Get().DeleteKey("InterstitialZone");
  auto first = Configuration::GetConfig();
  ASSERT_TRUE(first->zoneList);
  EXPECT_EQ(rt::Prefs::Get().GetString("InterstitialZone"), shipped);

  // The app version has not changed, so the stored list wins over the shipped one.
  UseZones(R"([{"Name": "Stored", "When": "OUT", "Interval": 5}])");
  EXPECT_THAT(ZoneNames(*Configuration::GetConfig()),
              ::testing::ElementsAre("Zone (Stored) When (OUT) Interval (5)"));

  // A stored version that differs from the running one makes the next GetConfig overwrite the
  // stored list, which loses "Stored".
  rt::Prefs::Get().SetString("CurrentVersion", "0.9.0");  // the app was updated since
  Configuration::GetConfig();
  EXPECT_EQ(rt::Prefs::Get().GetString("InterstitialZone"), shipped);
}

// The cases split in two: lists with nothing in them, and text that does not parse or holds a
// wrong type, such as a number for Name. Either way zoneList is unset, lookups return nullptr and
// one error is logged.
TEST_F(ConfigurationTest, AnEmptyOrDamagedStoredListLeavesNoZones) {
  struct Case {
    const char* stored;
    const char* error;
  };
  for (const Case& c : {Case{"[]", "zone_is_null_or_empty!!"}, Case{"", "zone_is_null_or_empty!!"},
                        Case{"null", "zone_is_null_or_empty!!"},
                        Case{"[{\"Name\": 3}]", "Promotion.UpdateZoneListByPrefs JsonError : "},
                        Case{"not json", "Promotion.UpdateZoneListByPrefs JsonError : "}}) {
    // Made anew in each round so that the count of one applies to a single case.
    test::ExpectErrors errors;
    UseZones(c.stored);
    auto config = Configuration::GetConfig();
    EXPECT_FALSE(config->zoneList) << c.stored;
    EXPECT_EQ(config->GetZoneByCondition("PlayScene", true), nullptr);
    EXPECT_EQ(errors.Errors().size(), 1u) << c.stored;
    EXPECT_TRUE(errors.Saw(c.error)) << c.stored;
  }
}

TEST_F(ConfigurationTest, AFetchedListWaitsForTheNextStartAndABadOneChangesNothing) {
  remote->value = R"([{"Name": "Fetched", "When": "IN", "Interval": 7}])";
  auto running = Configuration::GetConfig();
  // The fetch finishes on a later frame. By then running already has its zones, so the new list
  // goes to the preferences and is found by the next GetConfig.
  Step();
  EXPECT_EQ(remote->defaults, (std::map<std::string, std::string>{{"adconfig", ""}}));
  EXPECT_EQ(rt::Prefs::Get().GetString("InterstitialZone"), *remote->value);
  EXPECT_EQ(running->GetZoneByCondition("Fetched", true), nullptr);
  EXPECT_NE(Configuration::GetConfig()->GetZoneByCondition("Fetched", true), nullptr);

  for (const char* bad : {"[]", "{oops"}) {
    std::optional<test::ExpectErrors> errors;
    // Errors are collected for the unparsable text alone. An empty list is valid JSON and is
    // passed over without this collector.
    if (std::string_view(bad) != "[]") errors.emplace();
    remote->value = bad;
    Configuration::GetConfig();
    Step();
    EXPECT_THAT(rt::Prefs::Get().GetString("InterstitialZone"), ::testing::HasSubstr("Fetched")) << bad;
  }
}

TEST_F(ConfigurationTest, NothingIsFetchedWhileTheServicesAreUnusable) {
  Kestrune::Platform::SetCheckAndFixedServices(false);
  // The check is still open, so the fetch waits. The empty defaults after three frames show that
  // the remote configuration was not touched.
  Kestrune::Platform::SetFinishedCheckServices(false);
  remote->value = R"([{"Name": "Fetched", "When": "IN", "Interval": 7}])";
  Configuration::GetConfig();
  Step(3);
  EXPECT_TRUE(remote->defaults.empty());
  test::ExpectErrors errors;
  // The check now ends with the services still unusable. The waiting fetch gives up with one
  // warning, and the stored list stays as it was.
  Kestrune::Platform::SetFinishedCheckServices(true);
  Step();
  EXPECT_TRUE(errors.Errors().empty()) << "unusable services are the device's state, not a fault";
  ASSERT_EQ(errors.Warnings().size(), 1u);
  EXPECT_NE(errors.Warnings()[0].find("Could not resolve all service dependencies"), std::string::npos);
  EXPECT_THAT(rt::Prefs::Get().GetString("InterstitialZone"),
              ::testing::Not(::testing::HasSubstr("Fetched")));
}

}  // namespace
}  // namespace ads_test

/*
 * Puts the process-wide economy state (wallet, context, alarm, lives, preferences, clock) back to
 * a known start around each test and builds the store contexts the tests work on. SetUp installs a
 * recorder that turns analytics events into lines of `reports`, and the context makers leave their
 * result in `context` for DropContext to destroy. TearDown undoes SetUp, so a test may change
 * these statics freely.
 */
#include "economy/economy_fixture.h"

#include <fmt/format.h>

#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "economy/heart_system.h"
#include "economy/wallet.h"
#include "platform/analytics/analytics_service.h"
#include "platform/context.h"
#include "platform/native/alarm.h"
#include "platform/platform.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

namespace test {
namespace {

/// Writes each event the analytics service receives as one line: a wallet change as its kind, item,
/// amount, count after and reason (the stage's name left out), any other event as its name and
/// values.
class ReportLines : public Kestrune::AnalyticsService {
 public:
  // Keeps a reference, so the vector must outlive the installed recorder.
  explicit ReportLines(std::vector<std::string>& lines) : lines_(lines) {}
  void LogEvent(std::string_view name, const Params& params) override {
    std::vector<std::string> values;
    for (const auto& [key, value] : params) values.push_back(value);
    // A wallet report has exactly five values; index 3, the stage's name, is skipped.
    // `Pursewell_Buy` with coin, 40, 140, a stage and iap becomes "Buy coin 40 140 iap".
    if (constexpr std::string_view kWallet = "Pursewell_"; name.starts_with(kWallet) && values.size() == 5)
      lines_.push_back(fmt::format("{} {} {} {} {}", name.substr(kWallet.size()), values[0], values[1],
                                   values[2], values[4]));
    else
      lines_.push_back(fmt::format("{} {}", name, fmt::join(values, ",")));
  }
  void SetUserId(std::string_view) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void SetCollectionEnabled(bool) override {}
  void Shutdown() override {}

 private:
  std::vector<std::string>& lines_;
};

}  // namespace

using Kestrune::InventoryItem;
using Kestrune::ShopItem;

Catalogue Catalogue::Small() {
  Catalogue c;
  // Tests count on these starting amounts, such as the five lives shown once unlimited time is
  // over.
  c.items = {
      {"coin", "Coins", 50, true, false},
      {"heart", "Lives", 5, true, false},
      {"hammer", "Hammer", 0, true, false},
      {"rainbow", "Rainbow", 0, true, false},
      {"infinity_heart", "Minutes", 0, true, false},
      {"star", "Stars", -1, true, false},
      {"adsfree", "No Ads", 0, false, false},
  };
  c.shop = {MakeShopItem("510coins", {{"coin", 510}}), MakeShopItem("heart2h", {{"infinity_heart", 120}})};
  return c;
}

ShopItem MakeShopItem(std::string id, std::vector<ShopItem::Package> rewards, Kestrune::ItemType type) {
  ShopItem item;
  item.id = std::move(id);
  item.type = type;
  item.rewards = std::move(rewards);
  item.price = "$ 1.99";
  // Reads `item.id` because `id` has already been moved from. "510coins" gives
  // "com.pebblo.match.510coins"; the other item types share one fixed product id.
  item.productId = type == Kestrune::ItemType::Cash2Item ? "com.pebblo.match." + item.id : "Buy@Lobby.OnBuy";
  return item;
}

void EconomyTest::SetUp() {
  EngineTest::SetUp();
  // Preferences live in memory, so nothing a test stores reaches the next one.
  rt::Prefs::OpenInMemory();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  Kestrune::Alarm::Reset();
  HeartSystem::ResetStatics();
  Kestrune::AnalyticsService::Install(std::make_unique<ReportLines>(reports));
  Kestrune::Platform::SetCheckAndFixedServices(true);
  Kestrune::Platform::SetFinishedCheckServices(true);
}

void EconomyTest::TearDown() {
  // The recorder goes first, since it writes into `reports`, which dies with the fixture.
  Kestrune::AnalyticsService::Install(nullptr);
  Kestrune::Platform::SetCheckAndFixedServices(false);
  Kestrune::Platform::SetFinishedCheckServices(false);
  EngineTest::TearDown();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  Kestrune::Alarm::Reset();
  HeartSystem::ResetStatics();
  DataContainer<Data::Root>::Reset();
  rt::Prefs::Close();
  // A fake clock set by a test would otherwise carry on into the next.
  rt::Clocks::Reset();
}

PursewellContext* EconomyTest::MakeContext(const Catalogue& catalogue) {
  rt::Object* o = rt::Object::Create("Pursewell");
  // The object stays inactive while the catalogue is put in, so the context starts with its items
  // and offers in place.
  o->SetActive(false);
  context = o->Add<PursewellContext>();
  context->inventoryItems = catalogue.items;
  context->shopItems = catalogue.shop;
  o->SetActive(true);
  return context;
}

PursewellContext* EconomyTest::MakeShippedContext() {
  context = PursewellContext::EnsureCreated();
  return context;
}

void EconomyTest::DropContext() {
  // Destruction waits for the end of the frame; the Step below runs that frame, so the object is
  // gone on return.
  if (context) rt::Object::Destroy(&context->Obj());
  context = nullptr;
  Step();
}

// Replaces the whole data root, game record included. After a second call, whatever a test reads
// from the record has to come from storage.
void EconomyTest::InstallLevelSet(int levels) {
  auto root = std::make_unique<Data::Root>();
  root->gameData = std::make_unique<Data::GameData>();
  root->gameData->key = "gameData";
  auto theme = std::make_unique<Data::Theme>();
  theme->levels.emplace();
  for (int i = 0; i < levels; ++i) theme->levels->push_back(std::make_unique<Data::Level>());
  root->themes.emplace();
  root->themes->push_back(std::move(theme));
  Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
  DataContainer<Data::Root>::Install(std::move(root));
}

std::string EconomyTest::StoredWallet() { return rt::Prefs::Get().GetString("wallet_inventory"); }

// Changes only the stored text; a context made afterwards loads it.
void EconomyTest::StoreWallet(const std::string& text) {
  rt::Prefs::Get().SetString("wallet_inventory", text);
}

}  // namespace test

#include "economy/economy_fixture.h"

#include <fmt/format.h>

#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "economy/heart_system.h"
#include "economy/item_reports.h"
#include "economy/wallet.h"
#include "platform/context.h"
#include "platform/native/alarm.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/store/prefs.h"

namespace test {

using Kestrune::InventoryItem;
using Kestrune::ShopItem;

Catalogue Catalogue::Small() {
  Catalogue c;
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
  item.productId = type == Kestrune::ItemType::Cash2Item ? "com.pebblo.match." + item.id : "Buy@Lobby.OnBuy";
  return item;
}

void EconomyTest::SetUp() {
  EngineTest::SetUp();
  rt::Prefs::OpenInMemory();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  Kestrune::Alarm::Reset();
  HeartSystem::ResetStatics();
  auto line = [this](const char* kind) {
    return [this, kind](std::string_view item, int count, int total, std::string_view where) {
      reports.push_back(fmt::format("{} {} {} {} {}", kind, item, count, total, where));
    };
  };
  Kestrune::ItemReports::Set({line("Buy"), line("Earn"), line("Use"),
                              [this](std::string_view name, const std::vector<std::string>& params) {
                                reports.push_back(fmt::format("{} {}", name, fmt::join(params, ",")));
                              }});
}

void EconomyTest::TearDown() {
  Kestrune::ItemReports::Reset();
  EngineTest::TearDown();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  Kestrune::Alarm::Reset();
  HeartSystem::ResetStatics();
  DataContainer<Data::Root>::Reset();
  rt::Prefs::Close();
  rt::Clocks::Reset();
}

PursewellContext* EconomyTest::MakeContext(const Catalogue& catalogue) {
  rt::Object* o = rt::Object::Create("Pursewell");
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
  if (context) rt::Object::Destroy(&context->Obj());
  context = nullptr;
  Step();
}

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

void EconomyTest::StoreWallet(const std::string& text) {
  rt::Prefs::Get().SetString("wallet_inventory", text);
}

}  // namespace test

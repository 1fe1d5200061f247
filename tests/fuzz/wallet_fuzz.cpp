// The stored wallet: any text under "wallet_inventory" must load, keep every count a count, and
// what a loaded wallet saves must load back and save as the very same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "economy/pursewell_context.h"
#include "economy/wallet_instance.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/store/prefs.h"

namespace {

[[noreturn]] void Found(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

// A store context with a catalogue of consumable and non-consumable, finite and endless items.
PursewellContext& Catalogue() {
  static PursewellContext* context = [] {
    rt::log::SetEchoToStderr(false);
    rt::Prefs::OpenInMemory();
    rt::Object* o = rt::Object::Create("Pursewell");
    o->SetActive(false);
    auto* c = o->Add<PursewellContext>();
    c->inventoryItems = {{"coin", "Coins", 50, true, false},
                         {"heart", "Lives", 5, true, false},
                         {"star", "Stars", -1, true, false},
                         {"adsfree", "No Ads", 0, false, false},
                         {"hammer", "Hammer", 0, false, false}};
    o->SetActive(true);
    // The context's object goes before the engine it lives in.
    std::atexit([] { rt::Engine::Reset(); });
    return c;
  }();
  return *context;
}

std::string SaveOf(Kestrune::WalletInstance& w) {
  w.Save();
  return rt::Prefs::Get().GetString(Kestrune::WalletInstance::kStoreKey);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  PursewellContext& catalogue = Catalogue();
  rt::Prefs::Get().SetString(Kestrune::WalletInstance::kStoreKey,
                             std::string_view(reinterpret_cast<const char*>(data), size));
  Kestrune::WalletInstance first(catalogue);
  first.Load();
  std::set<std::string> ids;
  for (const auto& item : first.inventory()) {
    if (!ids.insert(item->id).second) Found("an id is held twice");
    if (!catalogue.GetInventoryItemByID(item->id)) Found("an id the catalogue lacks was loaded");
  }
  const std::string once = SaveOf(first);

  Kestrune::WalletInstance again(catalogue);
  again.Load();
  if (again.inventory().size() != first.inventory().size()) Found("a saved wallet loads with other items");
  if (SaveOf(again) != once) Found("a saved wallet loads as another wallet");
  rt::log::ResetCounts();
  return 0;
}

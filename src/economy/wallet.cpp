/*
 * Keeps one process-wide pointer to the current wallet and the two events, and forwards each
 * operation to that wallet. Operations go through `current()`, which logs when there is none,
 * while the validity test and the raise methods read the pointer directly and stay silent.
 * Listeners belong to this state and not to a wallet, so they survive a change of wallet.
 */
#include "economy/wallet.h"

#include "economy/shop_item.h"
#include "economy/wallet_instance.h"
#include "runtime/core/log.h"

namespace Kestrune {
namespace {

struct State {
  // Not owned. Whoever destroys the wallet must call `Forget` first, or this pointer is left
  // dangling.
  WalletInstance* current = nullptr;
  Wallet::ItemChanged itemChanged;
  Wallet::LoadingDone loadingDone;
};

State& Live() {
  static State state;
  return state;
}

}  // namespace

WalletInstance* Wallet::current() {
  if (!Live().current) rt::log::Error("Wallet.current is null");
  return Live().current;
}

void Wallet::SetCurrent(WalletInstance* wallet) {
  // The old wallet is saved while it is still current; one that has not been loaded is skipped.
  if (WalletInstance* old = Live().current; old && old->loaded()) old->Save();
  Live().current = wallet;
}

bool Wallet::IsValid() { return Live().current && Live().current->loaded(); }

InventoryItem* Wallet::Get(std::string_view id) {
  WalletInstance* w = current();
  return w ? w->Get(id) : nullptr;
}

int Wallet::GetItemCount(std::string_view id) {
  WalletInstance* w = current();
  return w ? w->GetItemCount(id) : 0;
}

void Wallet::Gain(std::string_view id, int count, std::string_view where) {
  if (WalletInstance* w = current()) w->Gain(id, count, where);
}

void Wallet::Gain(const ShopItem& shopItem, std::string_view where) {
  if (WalletInstance* w = current()) w->Gain(shopItem, where);
}

bool Wallet::Use(std::string_view id, int count, std::string_view where) {
  WalletInstance* w = current();
  return w ? w->Use(id, count, where) : false;
}

bool Wallet::Save() {
  WalletInstance* w = current();
  return w ? w->Save() : false;
}

const std::vector<std::unique_ptr<InventoryItem>>* Wallet::inventory() {
  WalletInstance* w = current();
  return w ? &w->inventory() : nullptr;
}

void Wallet::MigrationFromBalanceToInventory(std::string_view id) {
  if (WalletInstance* w = current()) w->MigrationFromBalanceToInventory(id);
}

Wallet::ItemChanged& Wallet::itemChangedCallback() { return Live().itemChanged; }

Wallet::LoadingDone& Wallet::loadingDoneCallback() { return Live().loadingDone; }

void Wallet::FireItemChangedEvent(const InventoryItem& item, int count) {
  // Raised synchronously: listeners run before the wallet operation that raised the event goes on.
  if (Live().current && Live().itemChanged.ListenerCount() > 0) Live().itemChanged.Raise(item, count);
}

void Wallet::FireLoadingDoneEvent() {
  if (Live().current && Live().loadingDone.ListenerCount() > 0) Live().loadingDone.Raise();
}

void Wallet::Forget(const WalletInstance* wallet) {
  // The comparison matters when a newer wallet has already taken over: forgetting the older one
  // must not clear it.
  if (Live().current == wallet) Live().current = nullptr;
}

void Wallet::Reset() {
  // Drops the pointer directly and not through `SetCurrent`, which would save the old wallet.
  Live().current = nullptr;
  Live().itemChanged.Clear();
  Live().loadingDone.Clear();
}

}  // namespace Kestrune

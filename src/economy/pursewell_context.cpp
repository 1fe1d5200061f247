/*
 * Reads the store catalogue from scene data, answers lookups in it and owns the wallet built on
 * it. The codecs turn each catalogue entry into a struct and back, and the component description
 * ties the two lists to their field names. `EnsureCreated` instantiates the template when no
 * usable context exists; `Awake` then publishes the context and loads its wallet. Pausing and
 * quitting save that wallet, and destruction withdraws it.
 */
#include "economy/pursewell_context.h"

#include "economy/wallet.h"
#include "economy/wallet_instance.h"
#include "platform/context.h"
#include "runtime/anim/struct_codec.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

namespace rt {

// The catalogue entries as the scene data writes them.
template <>
struct CodecOf<Kestrune::InventoryItem> {
  static const FieldCodec& Get();
};
// The specialisations are declared before the readers and writers because C++ requires that ahead
// of their first use, such as the codec for the `rewards` list.
template <>
struct CodecOf<Kestrune::ShopItem::Package> {
  static const FieldCodec& Get();
};
template <>
struct CodecOf<Kestrune::ShopItem> {
  static const FieldCodec& Get();
};

namespace {

using Kestrune::InventoryItem;
using Kestrune::ShopItem;

// Reader and writer share this one codec, so a type is written under the same name it is read by.
const FieldCodec& ItemTypeCodec() {
  static const EnumCodec<Kestrune::ItemType> codec{
      {{Kestrune::ItemType::Cash2Item, "Cash2Item"}, {Kestrune::ItemType::Action2Item, "Action2Item"}}};
  return codec;
}

const FieldCodec& ProductTypeCodec() {
  static const EnumCodec<Kestrune::ProductType> codec{
      {{Kestrune::ProductType::Consumable, "Consumable"},
       {Kestrune::ProductType::NonConsumable, "NonConsumable"},
       {Kestrune::ProductType::Subscription, "Subscription"}}};
  return codec;
}

std::string ReadInventoryItem(const Value& v, InventoryItem& item) {
  MapReader r(v, "inventory item", {"id", "name", "count", "consumable", "hidden"});
  r.Get("id", item.id, true).Get("name", item.name).Get("count", item.count);
  r.Get("consumable", item.consumable).Get("hidden", item.hidden);
  return r.Finish();
}

Value WriteInventoryItem(const InventoryItem& item) {
  return Value::Map{{"id", item.id},
                    {"name", item.name},
                    {"count", item.count},
                    {"consumable", item.consumable},
                    {"hidden", item.hidden}};
}

std::string ReadPackage(const Value& v, ShopItem::Package& p) {
  MapReader r(v, "reward package", {"itemId", "count"});
  r.Get("itemId", p.itemId, true).Get("count", p.count, true);
  return r.Finish();
}

Value WritePackage(const ShopItem::Package& p) {
  return Value::Map{{"itemId", p.itemId}, {"count", p.count}};
}

std::string ReadShopItem(const Value& v, ShopItem& item) {
  MapReader r(v, "shop item",
              {"id", "type", "icon", "productType", "name", "description", "enabled", "rewards", "price",
               "productId"});
  r.Get("id", item.id, true).Get("type", &item.type, ItemTypeCodec()).Get("icon", item.icon);
  r.Get("productType", &item.productType, ProductTypeCodec()).Get("name", item.name);
  r.Get("description", item.description).Get("enabled", item.enabled).Get("rewards", item.rewards, true);
  r.Get("price", item.price).Get("productId", item.productId);
  std::string err = r.Finish();
  // The empty-list check runs only after a clean read, so an earlier field error is reported
  // rather than replaced by this one.
  if (err.empty() && item.rewards.empty()) err = "a shop item grants at least one reward package";
  return err;
}

Value WriteShopItem(const ShopItem& item) {
  return Value::Map{
      {"id", item.id},           {"type", ItemTypeCodec().Write(&item.type)},
      {"icon", item.icon},       {"productType", ProductTypeCodec().Write(&item.productType)},
      {"name", item.name},       {"description", item.description},
      {"enabled", item.enabled}, {"rewards", CodecFor<std::vector<ShopItem::Package>>().Write(&item.rewards)},
      {"price", item.price},     {"productId", item.productId}};
}

}  // namespace

const FieldCodec& CodecOf<InventoryItem>::Get() {
  static const StructCodec<InventoryItem> codec{"inventory item", ReadInventoryItem, WriteInventoryItem};
  return codec;
}
const FieldCodec& CodecOf<ShopItem::Package>::Get() {
  static const StructCodec<ShopItem::Package> codec{"reward package", ReadPackage, WritePackage};
  return codec;
}
const FieldCodec& CodecOf<ShopItem>::Get() {
  static const StructCodec<ShopItem> codec{"shop item", ReadShopItem, WriteShopItem};
  return codec;
}

}  // namespace rt

RT_DESCRIBE(PursewellContext, rt::Component) {
  d.Field("shopItems", &PursewellContext::shopItems);
  d.Field("inventoryItems", &PursewellContext::inventoryItems);
}

// Both are defined here, where `WalletInstance` is a complete type, because destroying `wallet_`
// needs its full definition.
PursewellContext::PursewellContext() = default;
PursewellContext::~PursewellContext() = default;

// If two entries share an id, the first wins. The result points into `shopItems`, so it must not
// be kept beyond a change to that list or the end of this context.
const Kestrune::ShopItem* PursewellContext::GetShopItemByID(std::string_view id) const {
  for (const auto& item : shopItems)
    if (item.id == id) return &item;
  return nullptr;
}

const Kestrune::ShopItem* PursewellContext::GetShopItemByPriceID(std::string_view priceId) const {
  for (const auto& item : shopItems)
    if (item.GetPriceID() == priceId) return &item;
  return nullptr;
}

// Null for an unknown id; `InventoryItem::FromCatalogue` turns that into a failed assertion and a
// bare item.
const Kestrune::InventoryItem* PursewellContext::GetInventoryItemByID(std::string_view id) const {
  for (const auto& item : inventoryItems)
    if (item.id == id) return &item;
  return nullptr;
}

// Falls back to the phone store while no platform context exists.
Kestrune::PlatformContext::StoreType PursewellContext::storeType() const {
  const Kestrune::PlatformContext* platform = Kestrune::Context::KXPlatform.Get();
  return platform ? platform->storeType : Kestrune::PlatformContext::StoreType::PhoneStore;
}

PursewellContext* PursewellContext::EnsureCreated() {
  // A context already being destroyed does not count as live, so a replacement is made while the
  // old one is still going away.
  if (PursewellContext* live = Kestrune::Context::Pursewell.Get(); live && !live->IsDestroying()) return live;
  rt::Object* made = rt::SceneLoader::Instantiate(kTemplate);
  if (!made) return nullptr;
  made->KeepAcrossLoads();
  return made->Get<PursewellContext>();
}

// The context is published and the wallet made current before `Load`, so loading code that goes
// through either finds it in place.
void PursewellContext::Awake() {
  Kestrune::Context::Pursewell = this;
  wallet_ = std::make_unique<Kestrune::WalletInstance>(*this);
  Kestrune::Wallet::SetCurrent(wallet_.get());
  wallet_->Load();
}

void PursewellContext::OnPause(bool paused) {
  // Saves on the way to the background, since a mobile system may kill a paused app without a quit
  // call; resuming saves nothing.
  if (paused) SaveWallet();
}

void PursewellContext::OnQuit() { SaveWallet(); }

void PursewellContext::SaveWallet() {
  if (Kestrune::Wallet::IsValid()) Kestrune::Wallet::Save();
}

void PursewellContext::OnDestroy() {
  // The wallet dies with its context; nobody may reach it through the facade afterwards.
  Kestrune::Wallet::Forget(wallet_.get());
  // A replacement made by `EnsureCreated` may already hold the slot, so it is cleared only if it
  // still names this context; clearing it regardless would lose the new one.
  if (Kestrune::Context::Pursewell.Get() == this) Kestrune::Context::Pursewell = {};
}

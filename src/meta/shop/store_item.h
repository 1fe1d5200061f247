#pragma once
/// `StoreItem`: names the shop item that a buy control sells. It sits on the parent of each buy
/// control of the shop page and the coin store, which read it when the control is tapped.
///
/// `STOREITEM` lists what the screens sell; the shop item id is the member's name with every "_"
/// removed, in lower case ("_SPEICIALOFFERBUNDLE" sells "speicialofferbundle", the stored spelling).
#include <string>
#include <string_view>

#include "runtime/core/component.h"

#define PEBBLO_STOREITEMS(M)  \
  M(NONE, 0)                  \
  M(_40COINS, 1)              \
  M(_130COINS, 2)             \
  M(_240COINS, 3)             \
  M(_510COINS, 4)             \
  M(_1100COINS, 5)            \
  M(_2900COINS, 6)            \
  M(_6200COINS, 7)            \
  M(_ADSFREE, 8)              \
  M(_STARTERSBUNDLE, 9)       \
  M(_PEBBLOSBUNDLE, 10)       \
  M(_LUMORASBUNDLE, 11)       \
  M(_CAPTAINSBUNDLE, 12)      \
  M(_SAILORSBUNDLE, 13)       \
  M(_COINSALEBUNDLE, 14)      \
  M(_SPEICIALOFFERBUNDLE, 15) \
  M(_HEART24HFREE, 16)        \
  M(_HEART72HFREE, 17)

#define PEBBLO_STOREITEM_MEMBER(name, value) name = value,
enum class STOREITEM : int { PEBBLO_STOREITEMS(PEBBLO_STOREITEM_MEMBER) };
#undef PEBBLO_STOREITEM_MEMBER

/// The member's name as written ("_40COINS"); empty for a value outside the list.
std::string_view StoreItemName(STOREITEM item);
/// The shop item id of a member ("40coins"); empty for a value outside the list.
std::string StoreItemId(STOREITEM item);

class StoreItem : public rt::Component {
  RT_COMPONENT(StoreItem)
 public:
  /// What the control sells; set in the scene by the member's name.
  STOREITEM storeItem = STOREITEM::NONE;
  /// Kept with the control; nothing reads it.
  std::string id;

  /// The shop item id of `storeItem`.
  std::string GetStoreName() const { return StoreItemId(storeItem); }
};

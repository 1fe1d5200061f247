/*
 * Copies a catalogue entry into a fresh item that the caller may change freely.
 */
#include "economy/inventory_item.h"

#include "app/debugger.h"
#include "economy/pursewell_context.h"

namespace Kestrune {

InventoryItem InventoryItem::FromCatalogue(const PursewellContext* catalogue, std::string_view id) {
  const InventoryItem* entry = catalogue ? catalogue->GetInventoryItemByID(id) : nullptr;
  if (!entry) {
    Diagnostics::Debugger::Assert(false, "Inventory Item Not Found : " + std::string(id));
    InventoryItem bare;
    bare.id = id;
    bare.hidden = false;
    return bare;
  }
  InventoryItem item = *entry;
  // A catalogue count of -1 becomes 2147483647 here, so the copy carries one endless marker.
  if (item.count < 0) item.count = kInfinite;
  return item;
}

}  // namespace Kestrune

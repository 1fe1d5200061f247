#include "runtime/core/ref.h"

namespace rt {
namespace {

struct Table {
  std::vector<Handles::Slot> slots{Handles::Slot{}};  // slot 0 is never used
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& T() {
  static Table t;
  return t;
}

// Serials outlive Reset so that a Ref from an earlier game never matches a new identity.
uint32_t g_nextSerial = 1;

}  // namespace

std::vector<Handles::Slot>& Handles::Table() { return T().slots; }

void Handles::Acquire(Identity* who, uint32_t& slot, uint32_t& serial) {
  auto& t = T();
  if (t.free.empty()) {
    slot = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  } else {
    slot = t.free.back();
    t.free.pop_back();
  }
  serial = g_nextSerial++;
  t.slots[slot] = Slot{who, serial};
  ++t.live;
}

void Handles::Release(uint32_t slot, const Identity* who) {
  auto& t = T();
  if (slot == 0 || slot >= t.slots.size() || t.slots[slot].ptr != who) return;
  t.slots[slot] = Slot{};
  t.free.push_back(slot);
  --t.live;
}

size_t Handles::LiveCount() { return T().live; }

void Handles::Reset() {
  auto& t = T();
  t.slots.assign(1, Slot{});
  t.free.clear();
  t.live = 0;
}

}  // namespace rt

#include "runtime/core/ref.h"

namespace rt {
namespace {

struct Table {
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

void Handles::Acquire(Identity* who, uint32_t& slot, uint32_t& serial) {
  auto& t = T();
  if (slots_.empty()) slots_.emplace_back();  // slot 0 is never used
  if (t.free.empty()) {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = t.free.back();
    t.free.pop_back();
  }
  serial = g_nextSerial++;
  slots_[slot] = Slot{who, serial};
  ++t.live;
}

void Handles::Release(uint32_t slot, const Identity* who) {
  auto& t = T();
  if (slot == 0 || slot >= slots_.size() || slots_[slot].ptr != who) return;
  slots_[slot] = Slot{};
  t.free.push_back(slot);
  --t.live;
}

size_t Handles::LiveCount() { return T().live; }

void Handles::Reset() {
  auto& t = T();
  slots_.assign(1, Slot{});
  t.free.clear();
  t.live = 0;
}

}  // namespace rt

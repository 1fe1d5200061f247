// The two-player match's message reader: any bytes must either be refused or read as a payload
// that writes back and reads again as the same payload.
#include <cstdint>
#include <string>

#include "fuzz_setup.h"
#include "meta/multiplayer/match_impl_base.h"
#include "meta/multiplayer/nrbf.h"

namespace {

using namespace Kestrune::MultiPlayer;

// Built on the first call and then shared by every input. Reading and writing must use the same
// registry, or the round trip would compare two different layouts.
const Nrbf::Registry& Classes() {
  static const Nrbf::Registry registry = [] {
    Nrbf::Registry r;
    r.Register({MatchImplBase::kReadyPacketClass,
                MatchImplBase::kLibrary,
                {{"userData", Nrbf::MemberKind::Object}, {"message", Nrbf::MemberKind::Object}}});
    // The five members have five different kinds, so one class takes the input through each of
    // these member readers and writers.
    r.Register({"Duel.Move",
                MatchImplBase::kLibrary,
                {{"cell", Nrbf::MemberKind::Int32},
                 {"combo", Nrbf::MemberKind::Boolean},
                 {"rate", Nrbf::MemberKind::Double},
                 {"note", Nrbf::MemberKind::String},
                 {"extra", Nrbf::MemberKind::Object}}});
    return r;
  }();
  return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto value = Nrbf::Read(bytes, Classes());
  // Refusing the bytes is a valid outcome; the checks below concern only payloads that were
  // accepted.
  if (!value) return 0;
  auto once = Nrbf::Write(*value, Classes());
  if (!once) fuzz::Found("a payload that was read does not write");
  auto again = Nrbf::Read(*once, Classes());
  if (!again) fuzz::Found("a written payload does not read back");
  // Written bytes are compared, not values: a NaN in "rate" would differ from itself.
  if (Nrbf::Write(*again, Classes()) != once) fuzz::Found("a written payload reads back as another");
  return 0;
}

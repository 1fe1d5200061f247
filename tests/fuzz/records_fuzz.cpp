// The stored progress records: any stored text must load (as itself or as nothing stored), and a
// saved record must load back as the same record.
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/model.h"
#include "fuzz_setup.h"

namespace {

template <class Holder>
void Exercise(std::string_view text) {
  rt::Prefs::Get().SetString("fuzz", text);
  Holder h;
  h.key = "fuzz";
  h.LoadContext();
  h.SaveContext();
  const std::string once = rt::Prefs::Get().GetString("fuzz");
  Holder again;
  again.key = "fuzz";
  if (!again.LoadContext()) fuzz::Found("a saved record does not load");
  again.SaveContext();
  if (rt::Prefs::Get().GetString("fuzz") != once) fuzz::Found("a saved record loads as another record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Exercise<Data::Level>(text);
  Exercise<Data::Theme>(text);
  Exercise<Data::Episode>(text);
  Exercise<Data::GameData>(text);
  return 0;
}

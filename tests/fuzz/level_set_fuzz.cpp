// The binary level set: decoding any bytes must either fail cleanly or give a set that links up,
// and writing a decoded set must read back as the same set.
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/data_builder.h"
#include "fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto decoded = Data::DataBuilder::DecodeRoot(bytes);
  auto* root = std::get_if<std::unique_ptr<Data::Root>>(&decoded);
  if (!root) return 0;
  (*root)->Initialize();
  for (int i = 1; i <= (*root)->TotalLevelCount(); ++i) {
    Data::Level* l = (*root)->GetLevelFromIndex(i);
    if (!l) fuzz::Found("a level number inside the set has no level");
    (void)l->ViewIndex();
    (void)l->backlayersCount();
    (void)l->Opened();
  }
  (void)(*root)->TotalStarCount();
  std::string once = Data::DataBuilder::Encode(**root, Data::DataBuilder::Zeros::Written);
  auto again = Data::DataBuilder::DecodeRoot(once);
  auto* back = std::get_if<std::unique_ptr<Data::Root>>(&again);
  if (!back) fuzz::Found("a written set does not read back");
  if (Data::DataBuilder::Encode(**back, Data::DataBuilder::Zeros::Written) != once)
    fuzz::Found("a written set reads back as another set");
  return 0;
}

// The level text and the set text: any text must either be refused with problems or give a level
// whose own text reads back as the same level; the validator must cope with whatever was read.
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/level_check.h"
#include "data/level_json.h"
#include "fuzz_setup.h"

namespace {

/// Linked level files of a fuzzed set text are never found.
class NoFiles : public Data::IJsonFileSystem {
 public:
  std::optional<std::string> Read(std::string_view) override { return std::nullopt; }
  void Write(std::string_view, std::string_view) override {}
  std::string LoadContext(std::string_view) override { return {}; }
  void SaveContext(std::string_view, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto read = Data::ReadLevelText(text);
  if (auto* level = std::get_if<std::unique_ptr<Data::Level>>(&read)) {
    (void)Data::CheckLevel(**level);
    std::string once = Data::WriteLevelText(**level);
    auto again = Data::ReadLevelText(once);
    auto* back = std::get_if<std::unique_ptr<Data::Level>>(&again);
    if (!back) fuzz::Found("a written level does not read back");
    if (Data::WriteLevelText(**back) != once) fuzz::Found("a written level reads back as another level");
    Data::LevelParams compact = **level;
    (void)Data::CompactLevelText(compact);
  }
  Data::JsonFileSystem::SetFileSystem(std::make_shared<NoFiles>());
  auto root = Data::ReadRootText(text);
  if (auto* set = std::get_if<std::unique_ptr<Data::Root>>(&root)) {
    Data::AssignPositionalKeys(**set);
    auto again = Data::ReadRootText(Data::WriteRootText(**set));
    if (again.index() != 0) fuzz::Found("a written set text does not read back");
  }
  Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
  return 0;
}

/*
 * Chooses which level set DataContainer<Data::Root> uses and lets a scene file configure the
 * choice. The codec turns each candidate into a map and back, the description registers both
 * fields, and SetDataset reads them to set the postfix.
 */
#include "data/level_set_root.h"

#include "app/tools/kx_random.h"
#include "data/data_container.h"

namespace rt {

/// A candidate set in a scene file: {name: MASTER, portion: 50}.
template <>
struct CodecOf<LevelSetInfo> {
  struct Codec final : FieldCodec {
    std::string_view TypeName() const override { return "level set"; }
    // Both members are checked before either is stored, so a faulty entry leaves the field
    // unchanged. An empty text means success.
    std::string Read(const Value& v, void* field, const ReadContext&) const override {
      const Value* name = v.Find("name");
      const Value* portion = v.Find("portion");
      if (!v.IsMap() || !name || !name->AsString() || !portion || !portion->AsInt())
        return "expected {name: text, portion: whole number}";
      auto* info = static_cast<LevelSetInfo*>(field);
      info->name = *name->AsString();
      info->portion = static_cast<std::int32_t>(*portion->AsInt());
      return {};
    }
    Value Write(const void* field) const override {
      const auto* info = static_cast<const LevelSetInfo*>(field);
      return Value::Map{{"name", info->name}, {"portion", info->portion}};
    }
    void Copy(void* dst, const void* src, const Remap&) const override {
      *static_cast<LevelSetInfo*>(dst) = *static_cast<const LevelSetInfo*>(src);
    }
  };
  static const FieldCodec& Get() {
    static Codec codec;
    return codec;
  }
};

}  // namespace rt

RT_DESCRIBE(LevelSetRoot, rt::Component) {
  d.Field("IsABTesting", &LevelSetRoot::IsABTesting);
  d.Field("LevelSets", &LevelSetRoot::LevelSets);
}

std::int32_t LevelSetRoot::DataSetTotal() const {
  std::int32_t total = 0;
  for (const auto& s : LevelSets) total += s.portion;
  return total;
}

// With portions 50, 30 and 20 the total is 100. For u = 65 the running sum is 50, which does not
// exceed it, then 80, which does, so the second set is chosen.
void LevelSetRoot::SetDataset() {
  if (!IsABTesting) {
    DataContainer<Data::Root>::SetPostfix("MASTER");
    return;
  }
  const std::int32_t u = KXCommon::KXTool::GetUniqueIndex(DataSetTotal());
  // Kept in 64 bits so that adding 32-bit portions cannot overflow.
  std::int64_t running = 0;
  for (const auto& s : LevelSets) {
    running += s.portion;
    if (u < running) {
      DataContainer<Data::Root>::SetPostfix(s.name);
      return;
    }
  }
}

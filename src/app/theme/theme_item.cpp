/*
 * Converts the three kinds of theme record to and from map values for scene data. The four shared
 * fields go through one reader and one writer, to which the button and sprite records add their
 * own keys. The `Get` functions bundle each read and write pair into a codec, which is how the
 * rest of the program reaches them.
 */
#include "app/theme/theme_item.h"

#include "runtime/anim/struct_codec.h"
#include "runtime/core/value.h"

namespace {

// A new shared field needs a line here, one in `WriteBase` and its key in the list of each of the
// three readers.
void ReadBase(rt::MapReader& r, ThemeItem& item) {
  r.Get("themeName", item.themeName)
      .Get("enabled", item.enabled)
      .Get("color", item.color)
      .Get("offset", item.offset);
}

rt::Value WriteBase(const ThemeItem& item) {
  rt::Value v;
  v.Set("themeName", rt::CodecFor<std::string>().Write(&item.themeName));
  v.Set("enabled", rt::CodecFor<bool>().Write(&item.enabled));
  v.Set("color", rt::CodecFor<rt::Color>().Write(&item.color));
  v.Set("offset", rt::CodecFor<glm::vec2>().Write(&item.offset));
  return v;
}

std::string ReadItem(const rt::Value& v, ThemeItem& item) {
  rt::MapReader r(v, "theme item", {"themeName", "enabled", "color", "offset"});
  ReadBase(r, item);
  return r.Finish();
}

std::string ReadUpDown(const rt::Value& v, ThemeItemColorUpDown& item) {
  // The reader is given its full key list up front, so the shared keys are repeated here beside
  // the added one.
  rt::MapReader r(v, "theme item", {"themeName", "enabled", "color", "offset", "downColor"});
  ReadBase(r, item);
  r.Get("downColor", item.downColor);
  return r.Finish();
}

std::string ReadSprite(const rt::Value& v, ThemeItemSprite& item) {
  rt::MapReader r(v, "theme item", {"themeName", "enabled", "color", "offset", "collection", "spriteName"});
  ReadBase(r, item);
  r.Get("collection", item.collection).Get("spriteName", item.spriteName);
  return r.Finish();
}

rt::Value WriteItem(const ThemeItem& item) { return WriteBase(item); }

rt::Value WriteUpDown(const ThemeItemColorUpDown& item) {
  // Starting from the shared map keeps the key names the same for all record kinds.
  rt::Value v = WriteBase(item);
  v.Set("downColor", rt::CodecFor<rt::Color>().Write(&item.downColor));
  return v;
}

rt::Value WriteSprite(const ThemeItemSprite& item) {
  rt::Value v = WriteBase(item);
  v.Set("collection", item.collection);
  v.Set("spriteName", item.spriteName);
  return v;
}

}  // namespace

const rt::FieldCodec& rt::CodecOf<ThemeItem>::Get() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const StructCodec<ThemeItem> codec{"theme item", ReadItem, WriteItem};
  return codec;
}
const rt::FieldCodec& rt::CodecOf<ThemeItemColorUpDown>::Get() {
  static const StructCodec<ThemeItemColorUpDown> codec{"theme item with press colour", ReadUpDown,
                                                       WriteUpDown};
  return codec;
}
const rt::FieldCodec& rt::CodecOf<ThemeItemSprite>::Get() {
  static const StructCodec<ThemeItemSprite> codec{"theme item with sprite", ReadSprite, WriteSprite};
  return codec;
}

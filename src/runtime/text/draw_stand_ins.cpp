// Weak stand-ins for the texture calls that the glyph atlas makes, so that the text library links
// and runs in a build without the drawing backend (the glyph pages then stay in memory only).
// Where the backend is linked, its own definitions replace these.
#include "runtime/draw/texture.h"

namespace rt {

[[gnu::weak]] TextureId Textures::Create(int, int, const std::vector<uint8_t>&, bool) {
  static uint32_t next = 1;
  return TextureId{next++};
}

[[gnu::weak]] void Textures::Update(TextureId, const std::vector<uint8_t>&) {}

[[gnu::weak]] void Textures::Destroy(TextureId) {}

}  // namespace rt

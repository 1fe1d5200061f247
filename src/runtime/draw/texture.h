#pragma once
/// Textures by handle. The drawing backend owns the pixels; without a window (headless) only the
/// sizes are kept, so that everything that asks how big a texture is still gets an answer.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace rt {

struct TextureId {
  uint32_t value = 0;  // 0: no texture
  explicit operator bool() const { return value != 0; }
  bool operator==(const TextureId&) const = default;
};

class Textures {
 public:
  /// Loads a PNG: its size at once, its pixels the first time it is drawn. A missing file or one
  /// that is no PNG logs an error naming it and answers no texture; a PNG that cannot be decoded
  /// logs when it is first drawn, and draws nothing.
  static TextureId Load(const std::string& path);
  /// A texture from straight-alpha RGBA8 pixels (`pixels` may be empty for a blank one). A render
  /// target can be drawn into by a camera.
  static TextureId Create(int width, int height, const std::vector<uint8_t>& pixels,
                          bool renderTarget = false);
  static void Update(TextureId id, const std::vector<uint8_t>& pixels);
  /// Size in pixels; zero for no texture.
  static glm::ivec2 Size(TextureId id);
  /// Reads a render target back (empty when headless or not a target).
  static std::vector<uint8_t> Read(TextureId id);
  static void Destroy(TextureId id);
};

}  // namespace rt

#pragma once
/// The drawing folder's view of a texture: its SDL texture, for the draw pass. Not for game code.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "runtime/draw/texture.h"

struct SDL_Texture;

namespace rt::draw {

/// The SDL texture behind `id`, or null (headless, destroyed, or no texture).
SDL_Texture* SdlTexture(TextureId id);
/// Starts reading the pixels of `id`, loaded from a file and not yet drawn, on a thread of its own,
/// so that they are ready, or nearly, when it is first drawn. Nothing for any other texture.
void Prefetch(TextureId id);
/// Whether `id` was made as a render target.
bool IsRenderTarget(TextureId id);
/// The size that a PNG file's header declares, reading nothing else; nullopt with `error` set to
/// what is wrong ("cannot be opened", "is not a PNG file").
std::optional<glm::ivec2> ReadPngSize(const std::string& path, std::string* error);

}  // namespace rt::draw

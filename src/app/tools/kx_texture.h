#pragma once
/// `KXCommon::KXTool` colours and textures: packing a colour into 0xAARRGGBB and back, and the
/// few texture operations the game's screens share (a plain texture, tiling textures into one, and
/// making a texture opaque).
///
/// Pixels are straight-alpha RGBA8, rows from the top. A texture operation given no texture
/// asserts and does nothing else; one whose pixels cannot be read back (the engine reads back
/// render targets only, and nothing without a window) asserts and leaves the texture as it was.
#include <cstdint>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/draw/texture.h"

namespace KXCommon::KXTool {

/// red = bits 16-23, green = bits 8-15, blue = bits 0-7, alpha = bits 24-31.
rt::Color UIntToColor(uint32_t argb);
/// (alpha << 24) | (red << 16) | (green << 8) | blue, each channel rounded to a byte.
uint32_t ColorToUInt(const rt::Color& color);

/// A new width × height texture with every pixel set to `color`, uploaded before it is returned.
rt::TextureId CreateDummyTexture(int width, int height, const rt::Color& color);

/// An image held in memory: the pixels of a texture.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

/// Tiles `sources` into a width × height image as an xCount × yCount grid, the first source in the
/// top-left cell, rows filling downward, each cell filled by nearest sampling; cells no source
/// fills stay transparent black. At most xCount × yCount sources are placed; xCount and yCount
/// below 1 are asserted and give a blank image.
PixelImage MergePixels(int width, int height, const std::vector<PixelImage>& sources, int xCount, int yCount);
/// `MergePixels` into the destination's size, written into the destination.
void MergeTexture2D(rt::TextureId destination, const std::vector<rt::TextureId>& sources, int xCount,
                    int yCount);
/// Sets the alpha byte of every pixel to 255 and uploads the texture.
void ConvertToNonTransparent(rt::TextureId texture);

}  // namespace KXCommon::KXTool

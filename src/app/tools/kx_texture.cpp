/*
 * Packs colours into 32-bit integers and back, and builds, tiles and rewrites RGBA8 textures on
 * the CPU. The operations on existing textures share one path: ReadPixels copies a texture into a
 * PixelImage, the bytes change in memory, and the full buffer is uploaded again. MergePixels does
 * the tiling on memory alone, while MergeTexture2D wraps it with the reading and the upload. A
 * failed read returns before the upload, so a texture is never left half changed.
 */
#include "app/tools/kx_texture.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/debugger.h"

namespace KXCommon::KXTool {

namespace {

using Kestrune::Diagnostics::Debugger;

constexpr int kChannels = 4;
constexpr float kByteMax = 255;
constexpr uint8_t kOpaque = 255;

// Clamps before scaling, because a value outside 0..1 would wrap in the cast to a byte. Rounding
// goes to the nearest step: 0.5 gives 127.5 and so 128.
uint8_t ToByte(float channel) {
  float clamped = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
  return static_cast<uint8_t>(std::lround(clamped * kByteMax));
}

// Widens both factors before multiplying, so the product is not limited to int. MergePixels also
// uses it to turn a row number and a row width into a pixel offset.
size_t PixelCount(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height); }

// Reads a texture's pixels; asserts and answers nothing when they cannot be read.
std::optional<PixelImage> ReadPixels(rt::TextureId id, const char* origin) {
  glm::ivec2 size = rt::Textures::Size(id);
  std::vector<uint8_t> rgba = rt::Textures::Read(id);
  // The size comparison alone would accept a 0 x 0 texture with an empty buffer, hence the
  // separate check for empty.
  bool ok = rgba.size() == PixelCount(size.x, size.y) * kChannels && !rgba.empty();
  Debugger::Assert(ok, std::string(origin) + " - the texture's pixels cannot be read");
  if (!ok) return std::nullopt;
  return PixelImage{size.x, size.y, std::move(rgba)};
}

}  // namespace

rt::Color UIntToColor(uint32_t argb) {
  return {static_cast<float>((argb >> 16) & 0xFFu) / kByteMax,
          static_cast<float>((argb >> 8) & 0xFFu) / kByteMax, static_cast<float>(argb & 0xFFu) / kByteMax,
          static_cast<float>((argb >> 24) & 0xFFu) / kByteMax};
}

uint32_t ColorToUInt(const rt::Color& color) {
  return (uint32_t{ToByte(color.a)} << 24) | (uint32_t{ToByte(color.r)} << 16) |
         (uint32_t{ToByte(color.g)} << 8) | uint32_t{ToByte(color.b)};
}

rt::TextureId CreateDummyTexture(int width, int height, const rt::Color& color) {
  const uint8_t px[kChannels] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  std::vector<uint8_t> rgba(PixelCount(width, height) * kChannels);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = px[i % kChannels];
  return rt::Textures::Create(width, height, rgba);
}

PixelImage MergePixels(int width, int height, const std::vector<PixelImage>& sources, int xCount,
                       int yCount) {
  // Allocated before the counts are checked, so even the early return hands back a buffer of the
  // full size.
  PixelImage out{width, height, std::vector<uint8_t>(PixelCount(width, height) * kChannels, 0)};
  bool countsOk = xCount >= 1 && yCount >= 1;
  Debugger::Assert(countsOk, "KXTool.MergeTexture2D - xCount and yCount must be at least 1");
  if (!countsOk) return out;
  // Integer division drops the remainder: width 10 with xCount 3 gives cells of 3, and the last
  // column stays transparent. Spare rows are left at the top, since cells are placed from the
  // bottom.
  int cw = width / xCount;
  int ch = height / yCount;
  int c = 0;
  int r = 0;
  for (const PixelImage& src : sources) {
    if (r >= yCount) break;
    // A source that is empty or has too few bytes is skipped but still uses up its cell, because
    // the counters below advance regardless.
    if (src.width > 0 && src.height > 0 && src.rgba.size() >= PixelCount(src.width, src.height) * kChannels) {
      // Cells count from the bottom-left in texture space; rows are stored from the top.
      int cellX = cw * c;
      // With height 8 and yCount 2, the first row of cells gets cellY 4; i = 0 then writes stored
      // row 3 and i = 3 writes row 0, the top.
      int cellY = ch * (yCount - 1 - r);
      for (int i = 0; i < ch; ++i) {
        for (int j = 0; j < cw; ++j) {
          auto sx = static_cast<int>(static_cast<float>(j) * static_cast<float>(src.width) /
                                     static_cast<float>(cw));
          auto sy = static_cast<int>(static_cast<float>(src.height) * static_cast<float>(i) /
                                     static_cast<float>(ch));
          size_t from = (PixelCount(src.height - 1 - sy, src.width) + static_cast<size_t>(sx)) * kChannels;
          size_t to =
              (PixelCount(height - 1 - (cellY + i), width) + static_cast<size_t>(cellX + j)) * kChannels;
          for (int k = 0; k < kChannels; ++k) out.rgba[to + k] = src.rgba[from + k];
        }
      }
    }
    if (++c == xCount) {
      c = 0;
      ++r;
    }
  }
  return out;
}

void MergeTexture2D(rt::TextureId destination, const std::vector<rt::TextureId>& sources, int xCount,
                    int yCount) {
  Debugger::Assert(static_cast<bool>(destination), "KXTool.MergeTexture2D - destination is null");
  if (!destination) return;
  std::vector<PixelImage> images;
  for (rt::TextureId id : sources) {
    auto img = ReadPixels(id, "KXTool.MergeTexture2D");
    // One unreadable source cancels the merge as a whole.
    if (!img) return;
    images.push_back(std::move(*img));
  }
  // Only the destination's size is used, not its pixels, so cells without a source replace the old
  // content with transparent black.
  glm::ivec2 size = rt::Textures::Size(destination);
  rt::Textures::Update(destination, MergePixels(size.x, size.y, images, xCount, yCount).rgba);
}

void ConvertToNonTransparent(rt::TextureId texture) {
  Debugger::Assert(static_cast<bool>(texture), "KXTool.ConvertToNonTransparent - texture is null");
  if (!texture) return;
  auto img = ReadPixels(texture, "KXTool.ConvertToNonTransparent");
  if (!img) return;
  // Starts at byte 3, the first alpha, and steps by 4, so the colour bytes keep their values.
  for (size_t i = kChannels - 1; i < img->rgba.size(); i += kChannels) img->rgba[i] = kOpaque;
  rt::Textures::Update(texture, img->rgba);
}

}  // namespace KXCommon::KXTool

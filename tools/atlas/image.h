#pragma once
/// Straight-alpha RGBA8 pictures, read from and written to PNG.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace atlas {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Throws `AtlasError` naming the file when it does not read as an image.
Image LoadPng(const std::filesystem::path& path);
/// Writes atomically; throws `AtlasError` naming the file on failure.
void SavePng(const std::filesystem::path& path, const Image& image);

/// Gives fully transparent pixels the colour of their nearest drawn neighbours (up to `reach`
/// pixels away), so that filtering across a picture's edge blends towards its own colour rather
/// than towards black.
void BleedColour(Image& image, int reach);

}  // namespace atlas

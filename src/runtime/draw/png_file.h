#pragma once
/// Writing pictures to PNG files: screenshots, generated atlases.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

/// Writes straight-alpha RGBA8 pixels, top row first, to `path`. The file is written beside the
/// target under a temporary name and renamed into place, so a failed write leaves no half file
/// (and an older file of that name untouched). Answers false after logging why.
bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace rt

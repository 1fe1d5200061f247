#pragma once
/// The contact sheet that a strip writes: square tiles of RGBA frames, `kColumns` to a row.
#include <cstdint>
#include <vector>

namespace tool::strip {

inline constexpr int kColumns = 4;

/// Tile `index` of `sheet` (`sheetWidth` pixels wide) gets `frame`, a picture of `tile` x `tile`.
void Paste(std::vector<uint8_t>& sheet, int sheetWidth, int index, int tile,
           const std::vector<uint8_t>& frame);

}  // namespace tool::strip

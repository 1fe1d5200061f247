/*
 * Copies one tile into the sheet row by row, since sheet rows are `sheetWidth` pixels apart.
 */
#include "strip_sheet.h"

#include <algorithm>
#include <cstddef>

namespace tool::strip {

void Paste(std::vector<uint8_t>& sheet, int sheetWidth, int index, int tile,
           const std::vector<uint8_t>& frame) {
  // Index 6 with tile 16 lands at left 32, top 16.
  const int left = (index % kColumns) * tile, top = (index / kColumns) * tile;
  const auto row = static_cast<size_t>(tile) * 4;
  // Nothing here resizes: `sheet` must already span the whole cell, and `frame` must hold tile *
  // tile * 4 bytes.
  for (int y = 0; y < tile; ++y)
    std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row), row,
                sheet.begin() + static_cast<std::ptrdiff_t>(
                                    (static_cast<size_t>(top + y) * static_cast<size_t>(sheetWidth) +
                                     static_cast<size_t>(left)) *
                                    4));
}

}  // namespace tool::strip

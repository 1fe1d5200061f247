#pragma once
/// The level-set case of `pebblo-tool bench`: how long a set of the campaign's size takes to decode.

namespace tool {

struct LevelSetFigures {
  int levels = 0;
  int bytes = 0;
  double decodeMs = 0;  ///< the median of several decodes
};

/// Builds a set of `levels` full levels (every cell list given), encodes it and times decoding it.
LevelSetFigures MeasureLevelSetDecode(int levels);

}  // namespace tool

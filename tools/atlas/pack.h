#pragma once
/// Packing pictures into atlas pages.
///
/// Every picture is framed by `extrude` pixels that repeat its own edge, so that filtering at
/// its border samples the picture itself, and `padding` empty pixels keep neighbours (and the
/// page's edge) apart. Pages are powers of two no larger than `maxSize` on a side, as small as
/// the pictures allow; what does not fit on one page goes on the next.
#include <string>
#include <vector>

#include "image.h"

namespace atlas {

struct PackOptions {
  int maxSize = 2048;
  int padding = 2;
  int extrude = 1;
};

struct Placement {
  size_t picture;  // index into the input
  int x, y;        // the picture's top-left corner in the page
};

struct PackedPage {
  int width = 0, height = 0;
  std::vector<Placement> placements;
};

/// Throws `AtlasError` naming a picture that no page can hold. `names` match `sizes`.
std::vector<PackedPage> PackPages(const std::vector<std::pair<int, int>>& sizes,
                                  const std::vector<std::string>& names, const PackOptions& options);

/// Draws a page: every placed picture with its extruded frame.
Image ComposePage(const PackedPage& page, const std::vector<const Image*>& pictures,
                  const PackOptions& options);

}  // namespace atlas

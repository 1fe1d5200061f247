/*
 * Turns picture sizes into page layouts and draws a layout into pixels. `PackPages` grows each
 * picture to a cell that holds its frame and one padding, tries page shapes from small to large
 * with stb_rect_pack, and carries whatever did not fit over to another page. `ComposePage` needs
 * the same options and the same picture order, because the placements already count in padding and
 * extrusion and refer to pictures by index.
 */
#include "pack.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "atlas_config.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace atlas {

namespace {

constexpr int kMinPageSize = 64;

struct Try {
  int width, height;
};

/// Page shapes from small to large: squares and 2:1 rectangles.
std::vector<Try> PageShapes(int maxSize) {
  std::vector<Try> out;
  // With `maxSize` 256, a width of 128 gets the heights 64, 128 and 256. A limit of 300 also stops
  // at 256, as sides only double.
  for (int w = kMinPageSize; w <= maxSize; w *= 2)
    for (int h = std::max(kMinPageSize, w / 2); h <= std::min(maxSize, w * 2); h *= 2) out.push_back({w, h});
  std::sort(out.begin(), out.end(), [](const Try& a, const Try& b) {
    long areaA = static_cast<long>(a.width) * a.height, areaB = static_cast<long>(b.width) * b.height;
    if (areaA != areaB) return areaA < areaB;
    if (std::abs(a.width - a.height) != std::abs(b.width - b.height))
      return std::abs(a.width - a.height) < std::abs(b.width - b.height);
    return a.width > b.width;
  });
  return out;
}

/// Packs the cells into a page of that shape; answers whether all of them fit. The padding along
/// the page's top and left edge is kept by packing into a page shorter by one padding.
bool PackInto(std::vector<stbrp_rect>& cells, Try shape, int padding) {
  stbrp_context context;
  // As many nodes as the target is wide, so the packer cannot run out of them. The context points
  // into this vector, which must outlive the packing.
  std::vector<stbrp_node> nodes(static_cast<size_t>(shape.width));
  stbrp_init_target(&context, shape.width - padding, shape.height - padding, nodes.data(),
                    static_cast<int>(nodes.size()));
  return stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size())) != 0;
}

}  // namespace

std::vector<PackedPage> PackPages(const std::vector<std::pair<int, int>>& sizes,
                                  const std::vector<std::string>& names, const PackOptions& options) {
  // The frame lies on both sides, the padding only right and below: with the defaults a 100x100
  // picture takes a 104x104 cell.
  const int frame = 2 * options.extrude + options.padding;
  std::vector<stbrp_rect> waiting;
  for (size_t i = 0; i < sizes.size(); ++i) {
    auto [w, h] = sizes[i];
    // The extra padding is the one at the page's top or left edge. With the defaults a side may
    // reach 2042 pixels (2042 + 4 + 2 = 2048).
    if (w + frame + options.padding > options.maxSize || h + frame + options.padding > options.maxSize)
      throw AtlasError(
          fmt::format("{}: {}x{} pixels do not fit on a {} pixel page", names[i], w, h, options.maxSize));
    stbrp_rect r{};
    r.id = static_cast<int>(i);
    r.w = w + frame;
    r.h = h + frame;
    waiting.push_back(r);
  }
  const std::vector<Try> shapes = PageShapes(options.maxSize);
  std::vector<PackedPage> pages;
  while (!waiting.empty()) {
    // The smallest shape that takes them all; failing that, a full page of the largest shape.
    std::vector<stbrp_rect> cells;
    Try shape{};
    for (const Try& t : shapes) {
      // A fresh copy for each try, because the packer writes its results into the cells.
      cells = waiting;
      shape = t;
      if (PackInto(cells, t, options.padding)) break;
    }
    PackedPage page{shape.width, shape.height, {}};
    std::vector<stbrp_rect> left;
    for (const auto& c : cells) {
      if (c.was_packed) {
        page.placements.push_back({static_cast<size_t>(c.id), c.x + options.padding + options.extrude,
                                   c.y + options.padding + options.extrude});
      } else {
        left.push_back(c);
      }
    }
    // Without this stop `waiting` would never shrink and the loop would not end.
    if (page.placements.empty()) throw AtlasError("the packer placed nothing on an empty page");
    std::sort(page.placements.begin(), page.placements.end(),
              [](const Placement& a, const Placement& b) { return a.picture < b.picture; });
    pages.push_back(std::move(page));
    waiting = std::move(left);
  }
  return pages;
}

Image ComposePage(const PackedPage& page, const std::vector<const Image*>& pictures,
                  const PackOptions& options) {
  Image out(page.width, page.height);
  const int e = options.extrude;
  for (const Placement& p : page.placements) {
    const Image& src = *pictures[p.picture];
    for (int y = -e; y < src.height + e; ++y)
      for (int x = -e; x < src.width + e; ++x) {
        // Positions outside the picture read its nearest edge pixel: a 3 pixel row with `extrude`
        // 1 is drawn from columns 0, 0, 1, 2, 2.
        const int sx = std::clamp(x, 0, src.width - 1), sy = std::clamp(y, 0, src.height - 1);
        std::memcpy(out.At(p.x + x, p.y + y), src.At(sx, sy), 4);
      }
  }
  return out;
}

}  // namespace atlas

#pragma once
/// Laying text out: measuring clusters with the fonts, breaking them into lines that fit a
/// width, shrinking the size until the text fits its box, and placing every glyph.
///
/// Breaking and placing work on measured clusters alone, so they answer the same with or without
/// a window, and tests can hand them clusters of any width.
#include <cstddef>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/text/clusters.h"
#include "runtime/text/label.h"

namespace rt::text {

/// Picks each cluster's face (`first` when it has the character and its marks, else the first
/// face in the usual order that does), its advance, the kerning against its neighbour and where
/// lines may break. A character that no font has is dropped, with one warning for each such
/// character, so that no missing-glyph box is drawn.
void MeasureClusters(std::vector<Cluster>& clusters, FontFace first = FontFace::Main);

struct LineSpan {
  size_t begin = 0, end = 0;  // clusters [begin, end); the line break itself is outside
  float width = 0;            // in ems, without the spaces that hang at its end
};

struct LineBreaks {
  std::vector<LineSpan> lines;
  /// A word wider than the whole line had to be split where it has no break.
  bool splitWord = false;
};

constexpr float kNoWidthLimit = std::numeric_limits<float>::infinity();

/// Breaks at line breaks and, where a line would pass `maxWidth` ems, at the last place a break
/// is allowed on it (or, when there is none, before the cluster that does not fit). A line holds
/// at least one cluster. No clusters make no lines; a final line break makes a last empty line.
LineBreaks BreakLines(const std::vector<Cluster>& clusters, float maxWidth);

struct LayoutParams {
  float fontSize = 0.5f;  // line height, world units
  glm::vec2 box{0, 0};    // zero on an axis: unbounded there
  bool wrap = true;
  bool fit = false;
  float minFontSize = 0.1f;
  TextAlign align = TextAlign::Center;
  TextAnchor anchor = TextAnchor::Middle;
  float lineHeightEm = 1.25f;
  float ascentEm = 1.0f;
};

struct PlacedGlyph {
  size_t cluster;
  glm::vec2 pen;  // on the baseline, in local world units
};

struct Arrangement {
  float fontSize = 0;  // after fitting
  float worldPerEm = 0;
  std::vector<LineSpan> lines;
  std::vector<PlacedGlyph> glyphs;
  glm::vec2 size{0, 0};            // widest line, and lines times line height
  glm::vec2 min{0, 0}, max{0, 0};  // the lines' extent in local space
};

/// With fitting on and a box, the size shrinks in steps of `kFitStep` until the lines fit the
/// box without splitting a word, but never below the minimum size.
constexpr float kFitStep = 0.95f;
Arrangement Arrange(const std::vector<Cluster>& clusters, const LayoutParams& params);

}  // namespace rt::text

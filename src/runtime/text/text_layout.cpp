#include "runtime/text/text_layout.h"

#include <algorithm>
#include <optional>
#include <set>

#include "runtime/core/log.h"

namespace rt::text {

namespace {

/// Room for rounding when comparing widths, in ems and world units.
constexpr float kSlack = 1e-4f;

bool IsDrawn(const Cluster& c) { return c.kind == ClusterKind::Glyph; }

/// What cluster `i` adds to a line that starts at `lineStart`.
float Step(const std::vector<Cluster>& cl, size_t lineStart, size_t i) {
  return (i > lineStart ? cl[i].kernBefore : 0.0f) + cl[i].advance;
}

/// Width of clusters [begin, end) as a line, without the spaces that hang at its end.
float LineWidth(const std::vector<Cluster>& cl, size_t begin, size_t end) {
  float x = 0, width = 0;
  for (size_t i = begin; i < end; ++i) {
    x += Step(cl, begin, i);
    if (cl[i].kind != ClusterKind::Space) width = x;
  }
  return width;
}

float AlignFactor(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return 0.0f;
    case TextAlign::Center:
      return 0.5f;
    case TextAlign::Right:
      return 1.0f;
  }
  return 0.5f;
}

/// The drawable face for a cluster: one that has all of its characters, else the one that has its
/// first; marks that face lacks are dropped.
bool ChooseFace(Cluster& c, FontFace first) {
  std::vector<char32_t> chars;
  for (size_t pos = 0; pos < c.utf8.size();) chars.push_back(DecodeUtf8(c.utf8, pos));
  std::optional<FontFace> baseFace = Fonts::FaceFor(chars[0]);
  if (!baseFace) return false;
  if (Fonts::Provides(first, chars[0])) baseFace = first;
  for (int f = -1; f < kFontFaceCount; ++f) {
    auto face = f < 0 ? first : static_cast<FontFace>(f);
    if (std::all_of(chars.begin(), chars.end(), [&](char32_t ch) { return Fonts::Provides(face, ch); })) {
      c.face = face;
      return true;
    }
  }
  c.face = *baseFace;
  std::string kept;
  for (char32_t ch : chars)
    if (Fonts::Provides(c.face, ch)) AppendUtf8(kept, ch);
  c.utf8 = std::move(kept);
  return true;
}

void WarnMissing(char32_t c) {
  static std::set<char32_t> told;
  if (told.insert(c).second)
    log::Warning("text: no font has a glyph for U+{:04X}; it is left out", static_cast<uint32_t>(c));
}

/// Where to cut a word that fills the line from `lineStart` and overflows at `overflow`, when no
/// break is allowed inside it: at the latest place where a syllable ends, as long as that keeps
/// half the line; else at the latest place the word may be cut; else, as a last resort, right where
/// it overflows.
size_t WordCut(const std::vector<Cluster>& cl, size_t lineStart, size_t overflow) {
  std::optional<size_t> edge, allowed;
  for (size_t at = overflow; at > lineStart; --at) {
    if (!IsDrawn(cl[at - 1]) || !IsDrawn(cl[at])) continue;
    if (!edge && EndsSyllableBetween(cl[at - 1].utf8, cl[at].utf8)) edge = at;
    if (!allowed && CanSplitWordBetween(cl[at - 1].utf8, cl[at].utf8)) allowed = at;
  }
  if (edge && (*edge - lineStart) * 2 >= overflow - lineStart) return *edge;
  return allowed.value_or(edge.value_or(overflow));
}

}  // namespace

void MeasureClusters(std::vector<Cluster>& clusters, FontFace first) {
  std::vector<Cluster> kept;
  kept.reserve(clusters.size());
  for (Cluster& c : clusters) {
    if (c.kind == ClusterKind::Glyph && !ChooseFace(c, first)) {
      WarnMissing(c.base);
      continue;
    }
    if (c.kind == ClusterKind::Space) {
      c.face = Fonts::Provides(first, U' ') ? first : FontFace::Main;
      c.advance = Fonts::AdvanceEm(c.face, " ");
    } else if (c.kind == ClusterKind::Glyph) {
      // A no-break space is measured as a space, but keeps its neighbours together.
      c.advance = Fonts::AdvanceEm(c.face, c.base == 0xA0 ? std::string_view(" ") : std::string_view(c.utf8));
    }
    if (!kept.empty()) {
      const Cluster& before = kept.back();
      c.breakBefore = before.kind != ClusterKind::Newline && CanBreakBetween(before.base, c.base);
      if (IsDrawn(before) && IsDrawn(c) && before.face == c.face && c.base != 0xA0 && before.base != 0xA0)
        c.kernBefore = Fonts::KerningEm(c.face, before.utf8, c.utf8);
    }
    kept.push_back(std::move(c));
  }
  clusters = std::move(kept);
}

LineBreaks BreakLines(const std::vector<Cluster>& cl, float maxWidth) {
  LineBreaks out;
  if (cl.empty()) return out;
  const auto endLine = [&](size_t begin, size_t end) {
    out.lines.push_back({begin, end, LineWidth(cl, begin, end)});
  };
  size_t lineStart = 0;
  float x = 0;
  for (size_t i = 0; i < cl.size(); ++i) {
    if (cl[i].kind == ClusterKind::Newline) {
      endLine(lineStart, i);
      lineStart = i + 1;
      x = 0;
      continue;
    }
    // Spaces hang past the edge; only a drawn cluster can overflow the line.
    while (IsDrawn(cl[i]) && i > lineStart && x + Step(cl, lineStart, i) > maxWidth + kSlack) {
      size_t at = i;
      while (at > lineStart && !cl[at].breakBefore) --at;
      if (at == lineStart) {
        at = WordCut(cl, lineStart, i);
        out.splitWord = true;
      }
      endLine(lineStart, at);
      lineStart = at;
      x = 0;
      for (size_t k = lineStart; k < i; ++k) x += Step(cl, lineStart, k);
    }
    x += Step(cl, lineStart, i);
  }
  endLine(lineStart, cl.size());
  return out;
}

Arrangement Arrange(const std::vector<Cluster>& clusters, const LayoutParams& p) {
  Arrangement out;
  const bool boxWidth = p.box.x > 0, boxHeight = p.box.y > 0;
  float size = std::max(p.fontSize, 0.0f);
  LineBreaks breaks;
  float widest = 0;
  for (;;) {
    const float worldPerEm = size / p.lineHeightEm;
    const float maxWidth = boxWidth && p.wrap && worldPerEm > 0 ? p.box.x / worldPerEm : kNoWidthLimit;
    breaks = BreakLines(clusters, maxWidth);
    widest = 0;
    for (const auto& line : breaks.lines) widest = std::max(widest, line.width);
    const bool fitsWidth = !boxWidth || (widest * worldPerEm <= p.box.x + kSlack && !breaks.splitWord);
    const bool fitsHeight = !boxHeight || static_cast<float>(breaks.lines.size()) * size <= p.box.y + kSlack;
    if (!p.fit || (!boxWidth && !boxHeight) || (fitsWidth && fitsHeight) || size <= p.minFontSize) break;
    size = std::max(p.minFontSize, size * kFitStep);
  }

  out.fontSize = size;
  out.worldPerEm = size / p.lineHeightEm;
  out.lines = std::move(breaks.lines);
  const float blockWidth = widest * out.worldPerEm;
  const float blockHeight = static_cast<float>(out.lines.size()) * size;
  out.size = {blockWidth, blockHeight};

  float top = 0;
  switch (p.anchor) {
    case TextAnchor::Top:
      top = boxHeight ? p.box.y / 2 : 0;
      break;
    case TextAnchor::Middle:
      top = blockHeight / 2;
      break;
    case TextAnchor::Bottom:
      top = boxHeight ? -p.box.y / 2 + blockHeight : blockHeight;
      break;
  }
  const float f = AlignFactor(p.align);
  const float areaWidth = boxWidth ? p.box.x : blockWidth;
  const float areaLeft = boxWidth ? -p.box.x / 2 : -blockWidth * f;

  float minX = 0, maxX = 0;
  for (size_t k = 0; k < out.lines.size(); ++k) {
    const LineSpan& line = out.lines[k];
    const float lineWidth = line.width * out.worldPerEm;
    const float left = areaLeft + (areaWidth - lineWidth) * f;
    minX = k == 0 ? left : std::min(minX, left);
    maxX = k == 0 ? left + lineWidth : std::max(maxX, left + lineWidth);
    const float baseline = top - static_cast<float>(k) * size - p.ascentEm * out.worldPerEm;
    float x = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      x += i > line.begin ? clusters[i].kernBefore : 0.0f;
      if (IsDrawn(clusters[i])) out.glyphs.push_back({i, {left + x * out.worldPerEm, baseline}});
      x += clusters[i].advance;
    }
  }
  out.min = {minX, top - blockHeight};
  out.max = {maxX, top};
  return out;
}

}  // namespace rt::text

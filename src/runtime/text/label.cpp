/*
 * Turns a string and its style fields into coloured quads for the draw list, in two cached stages.
 * Laid() makes the layout: markup to clusters, measured in the fonts, then arranged into lines in
 * local units. The size, line and bounds questions all go through it, as does Submit(), which adds
 * the second stage: quads cut from the glyph atlas at the pixel size needed on screen. Setters
 * here only mark the layout dirty, so the work waits for the next question or draw.
 */
#include "runtime/text/label.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/text/fonts.h"
#include "runtime/text/glyph_atlas.h"
#include "runtime/text/markup.h"
#include "runtime/text/text_layout.h"

namespace rt {

namespace {

/// Pixels a world unit shows at when the draw list does not say: the game's view, about 13.2
/// units across a 1080 pixel wide window, with a little to spare.
constexpr float kDefaultPixelsPerUnit = 100;

const EnumCodec<TextAlign> kAlignCodec({{TextAlign::Left, "Left"},
                                        {TextAlign::Center, "Center"},
                                        {TextAlign::Right, "Right"}});
const EnumCodec<FontFace> kFaceCodec({{FontFace::Main, "Main"},
                                      {FontFace::Thai, "Thai"},
                                      {FontFace::Korean, "Korean"}});
const EnumCodec<TextAnchor> kAnchorCodec({{TextAnchor::Top, "Top"},
                                          {TextAnchor::Middle, "Middle"},
                                          {TextAnchor::Bottom, "Bottom"}});

// One glyph, or its outline. Positions are local to the label, so moving or turning the object
// needs no new quads.
struct Quad {
  int page;
  glm::vec2 min, max;      // local
  glm::vec2 uvMin, uvMax;  // y down
  Color color;             // the glyph's own, from its tags
  float baseline;          // local y of the glyph's line
  bool outline;
};

// Where a line's gradient begins and ends, in ems from its baseline.
constexpr float kGradientFoot = -0.25f;
constexpr float kGradientHead = 0.75f;

}  // namespace

struct Label::Cache {
  // What the layout was made from.
  std::string text;
  float fontSize = -1, minFontSize = -1, outlineWidth = -1;
  glm::vec2 box{-1, -1};
  bool wrap = false, fit = false;
  TextAlign align = TextAlign::Center;
  TextAnchor anchor = TextAnchor::Middle;
  uint32_t fonts = 0;
  FontFace face = FontFace::Main;

  // The layout's lines and glyphs hold indices into this list, so new clusters need a new
  // arrangement before either is read.
  std::vector<text::Cluster> clusters;
  text::Arrangement layout;

  // The glyph quads, for the drawn size, outline and atlas generation they were made for.
  std::vector<Quad> quads;
  int pixels = 0, outlinePixels = -1;
  uint32_t atlas = 0;
  bool quadsStale = true;
};

// A value written straight to a field leaves dirty_ alone, so a field that affects the layout must
// also be compared and copied in Laid(). The gradient and the colours are not, as Submit() reads
// them afresh.
RT_DESCRIBE(Label, Renderer) {
  d.Field("text", &Label::text_);
  d.Field("fontSize", &Label::fontSize_);
  d.Field("align", &Label::align_, kAlignCodec);
  d.Field("anchor", &Label::anchor_, kAnchorCodec);
  d.Field("box", &Label::box_);
  d.Field("wrap", &Label::wrap_);
  d.Field("fit", &Label::fit_);
  d.Field("minFontSize", &Label::minFontSize_);
  d.Field("outlineColor", &Label::outlineColor_);
  d.Field("outlineWidth", &Label::outlineWidth_);
  d.Field("gradient", &Label::gradient_);
  d.Field("bottomColor", &Label::bottomColor_);
  d.Field("face", &Label::face_, kFaceCodec);
}

Label::Label() = default;
Label::~Label() = default;

void Label::SetText(std::string text) {
  text_ = std::move(text);
  dirty_ = true;
}
void Label::SetFace(FontFace face) {
  face_ = face;
  dirty_ = true;
}
void Label::SetFontSize(float size) {
  fontSize_ = size;
  dirty_ = true;
}
void Label::SetAlign(TextAlign a) {
  align_ = a;
  dirty_ = true;
}
void Label::SetAnchor(TextAnchor a) {
  anchor_ = a;
  dirty_ = true;
}
void Label::SetBoxSize(const glm::vec2& box) {
  box_ = box;
  dirty_ = true;
}
void Label::SetWrap(bool wrap) {
  wrap_ = wrap;
  dirty_ = true;
}
void Label::SetFit(bool fit) {
  fit_ = fit;
  dirty_ = true;
}
void Label::SetMinFontSize(float size) {
  minFontSize_ = size;
  dirty_ = true;
}
void Label::SetOutline(const Color& color, float width) {
  outlineColor_ = color;
  outlineWidth_ = width;
  dirty_ = true;
}

// Returns the cached layout while nothing it depends on has changed. The reference is to the same
// object for the label's whole life, but a later call may overwrite its contents.
const Label::Cache& Label::Laid() const {
  if (!cache_) cache_ = std::make_unique<Cache>();
  Cache& c = *cache_;
  // Scene files and automation write the fields directly, so they are compared, not trusted.
  const bool textChanged = c.text != text_ || c.fonts != Fonts::Generation() || c.face != face_;
  if (!dirty_ && !textChanged && c.fontSize == fontSize_ && c.minFontSize == minFontSize_ && c.box == box_ &&
      c.wrap == wrap_ && c.fit == fit_ && c.align == align_ && c.anchor == anchor_ &&
      c.outlineWidth == outlineWidth_)
    return c;
  // Only the text, the face and the fonts decide the clusters; a new box or size reuses the
  // measured ones and arranges them again.
  if (textChanged || c.clusters.empty()) {
    c.clusters = text::MakeClusters(text::ParseMarkup(text_));
    // The order matters: a text without clusters never asks for the fonts. If they cannot be
    // loaded the clusters are dropped, which gives a layout of no lines.
    if (!c.clusters.empty() && Fonts::Load()) {
      text::MeasureClusters(c.clusters, face_);
    } else {
      c.clusters.clear();
    }
  }
  text::LayoutParams p;
  p.fontSize = fontSize_;
  p.box = glm::max(box_, glm::vec2(0.0f));
  p.wrap = wrap_;
  p.fit = fit_;
  p.minFontSize = minFontSize_;
  p.align = align_;
  p.anchor = anchor_;
  p.lineHeightEm = Fonts::LineHeightEm();
  p.ascentEm = Fonts::AscentEm();
  c.layout = text::Arrange(c.clusters, p);

  c.text = text_;
  // Read after Load(), so that a generation raised by loading is not taken for a change on the
  // next call.
  c.fonts = Fonts::Generation();
  c.face = face_;
  c.fontSize = fontSize_;
  c.minFontSize = minFontSize_;
  c.box = box_;
  c.wrap = wrap_;
  c.fit = fit_;
  c.align = align_;
  c.anchor = anchor_;
  c.outlineWidth = outlineWidth_;
  c.quadsStale = true;
  dirty_ = false;
  return c;
}

glm::vec2 Label::TextSize() const { return Laid().layout.size; }

int Label::LineCount() const { return static_cast<int>(Laid().layout.lines.size()); }

float Label::ShownFontSize() const { return Laid().layout.fontSize; }

std::vector<std::string> Label::ShownLines() const {
  const Cache& c = Laid();
  std::vector<std::string> out;
  for (const auto& line : c.layout.lines) {
    // A line's span includes the spaces that hang at its end: "ab cd" broken after the space has
    // the spans "ab " and "cd", shown as "ab" and "cd". A line of spaces alone gives an empty
    // string, so the count still matches LineCount().
    size_t end = line.end;
    while (end > line.begin && c.clusters[end - 1].kind == text::ClusterKind::Space) --end;
    std::string s;
    for (size_t i = line.begin; i < end; ++i)
      if (c.clusters[i].kind != text::ClusterKind::Invisible) s += c.clusters[i].utf8;
    out.push_back(std::move(s));
  }
  return out;
}

Bounds Label::LocalBounds() const {
  const Cache& c = Laid();
  glm::vec2 lo = c.layout.min, hi = c.layout.max;
  if (!c.layout.glyphs.empty()) {
    // The width is a fraction of the fitted size, not of fontSize_: 0.1 at a shown size of 0.4
    // adds 0.04 on every side.
    const float outline = std::max(outlineWidth_, 0.0f) * c.layout.fontSize;
    lo -= glm::vec2(outline);
    hi += glm::vec2(outline);
  }
  // The box is centred on the origin, and the bounds cover both it and the text: a box 4 wide with
  // text from -2.5 to 1 gives -2.5 to 2. An empty label with a box still has the box's bounds.
  if (box_.x > 0) {
    lo.x = std::min(lo.x, -box_.x / 2);
    hi.x = std::max(hi.x, box_.x / 2);
  }
  if (box_.y > 0) {
    lo.y = std::min(lo.y, -box_.y / 2);
    hi.y = std::max(hi.y, box_.y / 2);
  }
  return Bounds::FromMinMax({lo, 0.0f}, {hi, 0.0f});
}

void Label::Submit(DrawList& list) const {
  const Cache& laid = Laid();
  Cache& c = *cache_;
  if (laid.layout.glyphs.empty()) return;

  const glm::vec3 scale = Obj().LossyScale();
  // Pixels per em at the larger of the two scales, so that a stretched label stays sharp along its
  // longer axis; a mirrored object has a negative scale, hence abs(). With 0.4 units per em, scale
  // 2 and 100 pixels per unit this is 80.
  const float onScreen = c.layout.worldPerEm * std::max(std::abs(scale.x), std::abs(scale.y)) *
                         (list.PixelsPerUnit() > 0 ? list.PixelsPerUnit() : kDefaultPixelsPerUnit);
  const int pixels = text::DrawnPixelsFor(onScreen);
  const int outlinePixels =
      outlineWidth_ > 0
          ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * Fonts::LineHeightEm() * pixels)))
          : 0;

  text::GlyphAtlas& atlas = text::GlyphAtlas::Instance();
  if (c.quadsStale || c.pixels != pixels || c.outlinePixels != outlinePixels ||
      c.atlas != atlas.Generation()) {
    const float worldPerPixel = c.layout.worldPerEm / static_cast<float>(pixels);
    constexpr float kPage = text::GlyphAtlas::kPageSize;
    // Drawing a glyph may fill the atlas and start it again, which loses the glyphs looked up
    // before; then all of them are looked up once more in the fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const uint32_t generation = atlas.Generation();
      c.quads.clear();
      for (bool outline : {true, false}) {
        if (outline && outlinePixels == 0) continue;
        for (const auto& g : c.layout.glyphs) {
          const text::Cluster& cluster = c.clusters[g.cluster];
          const text::GlyphPiece* piece =
              atlas.Find(cluster.face, pixels, outline ? outlinePixels : 0, cluster.utf8);
          if (!piece) continue;
          Quad q;
          q.page = piece->page;
          // The piece's top is measured up from the baseline, so its lower edge lies at top -
          // height: 30 - 40 puts it 10 pixels below the baseline.
          q.min = {g.pen.x + static_cast<float>(piece->left) * worldPerPixel,
                   g.pen.y + static_cast<float>(piece->top - piece->height) * worldPerPixel};
          q.max = q.min + glm::vec2(static_cast<float>(piece->width), static_cast<float>(piece->height)) *
                              worldPerPixel;
          // Page rows run down while local y runs up, so uvMin is the glyph's upper left; the
          // corners in the drawing loop swap v to match.
          q.uvMin = {static_cast<float>(piece->x) / kPage, static_cast<float>(piece->y) / kPage};
          q.uvMax = {static_cast<float>(piece->x + piece->width) / kPage,
                     static_cast<float>(piece->y + piece->height) / kPage};
          q.color = cluster.color;
          q.baseline = g.pen.y;
          q.outline = outline;
          c.quads.push_back(q);
        }
      }
      if (atlas.Generation() == generation) break;
      if (attempt == 1) log::Warning("text: {} needs more glyphs than the glyph atlas holds", Describe());
    }
    c.pixels = pixels;
    c.outlinePixels = outlinePixels;
    c.atlas = atlas.Generation();
    c.quadsStale = false;
  }

  // Every outline goes behind every glyph: outlines first, a run for each page.
  const glm::mat4& world = Obj().WorldMatrix();
  const float z = Obj().Position().z;
  // An outline takes its glyph's alpha, so that it fades with it.
  const Color outlineTint = outlineColor_.WithAlpha(outlineColor_.a * color_.a);
  for (bool outline : {true, false}) {
    for (int page = 0; page < atlas.PageCount(); ++page) {
      bool begun = false;
      for (const Quad& q : c.quads) {
        if (q.outline != outline || q.page != page) continue;
        if (!begun) {
          // Begun at the first matching quad, so a page this label does not use adds no empty run.
          // PageTexture() brings the texture up to date, so it has to follow the lookups that may
          // have drawn new glyphs.
          list.Begin(atlas.PageTexture(page), z, sortingOrder_, Blend::Alpha, std::nullopt, sortingLayer_);
          begun = true;
        }
        const glm::vec2 local[4] = {
            {q.min.x, q.min.y}, {q.max.x, q.min.y}, {q.max.x, q.max.y}, {q.min.x, q.max.y}};
        glm::vec3 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(world * glm::vec4(local[i], 0.0f, 1.0f));
        const glm::vec2 uvs[4] = {
            {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMin.x, q.uvMin.y}};
        if (outline) {
          // Three alphas multiply here: an outline of 0.8 on a label at 0.5 with a tag at 0.5 is
          // drawn at 0.2.
          list.Quad(corners, uvs, outlineTint.WithAlpha(outlineTint.a * q.color.a));
        } else if (!gradient_) {
          list.Quad(corners, uvs, q.color * color_);
        } else {
          const float em = c.layout.worldPerEm;
          Color colors[4];
          for (int i = 0; i < 4; ++i) {
            // Runs from 0 at the line's foot to 1 at its head, whatever the glyph's own height: a
            // corner on the baseline gets 0.25 / 1 = 0.25. Glyph rectangles can reach past both
            // ends, hence the clamp.
            float t =
                (local[i].y - (q.baseline + kGradientFoot * em)) / ((kGradientHead - kGradientFoot) * em);
            colors[i] = q.color * Color::Lerp(bottomColor_, color_, std::clamp(t, 0.0f, 1.0f));
          }
          list.Quad(corners, uvs, colors);
        }
      }
    }
  }
}

}  // namespace rt

#pragma once
/// Text: a renderer that lays out and draws a string in the game's fonts.
///
/// The text may carry colour tags, `<color=#ff8800>orange</color>` (also `<color=#ff880080>`),
/// which nest. Glyphs missing from the main font come from the fallback fonts (Thai, Korean), so
/// no text shows a missing-glyph box. With a box size set the text wraps at word boundaries
/// (between any two Korean characters where a line must break; Thai at the zero-width spaces
/// that mark its words) and, with fitting on, shrinks until it fits the box. An outline of its
/// own colour and width can surround the glyphs.
///
/// Without a window (headless) the layout is still computed, so sizes and line counts answer;
/// nothing is rasterised.
///
/// Glyphs are drawn (once, into the glyph atlas shared by all labels) at the pixel size they
/// take on screen, from the draw list's pixels per unit (the camera's) and the object's scale,
/// rounded up to one of a few fixed sizes; so text is sharp at any window size and the GPU only
/// ever shrinks it a little. The
/// fonts come from `Fonts` (fonts.h), which must know the assets folder.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/draw/renderer.h"
#include "runtime/text/fonts.h"

namespace rt {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextAnchor : uint8_t { Top, Middle, Bottom };

class Label : public Renderer {
  RT_COMPONENT(Label)
 public:
  Label();
  ~Label() override;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  /// Height of a line in world units.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlign Align() const { return align_; }
  void SetAlign(TextAlign a);
  TextAnchor Anchor() const { return anchor_; }
  void SetAnchor(TextAnchor a);
  /// Zero size: no box, one line per explicit line break.
  const glm::vec2& BoxSize() const { return box_; }
  void SetBoxSize(const glm::vec2& box);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  /// Shrinks the font (down to `MinFontSize()`) until the text fits the box.
  bool Fit() const { return fit_; }
  void SetFit(bool fit);
  float MinFontSize() const { return minFontSize_; }
  void SetMinFontSize(float size);
  const Color& OutlineColor() const { return outlineColor_; }
  /// Width of the outline as a fraction of the font size; 0 draws none.
  float OutlineWidth() const { return outlineWidth_; }
  void SetOutline(const Color& color, float width);
  /// A vertical gradient on every line: the renderer's colour at the top of the line, the bottom
  /// colour at its foot. Colour tags tint both; outlines are not graded.
  bool Gradient() const { return gradient_; }
  void SetGradient(bool on) { gradient_ = on; }
  const Color& BottomColor() const { return bottomColor_; }
  void SetBottomColor(const Color& c) { bottomColor_ = c; }

  /// The face each character is first looked for in (the main font unless set): a locale whose
  /// texts read better in another of the game's fonts sets it. What that face lacks comes from
  /// the others in their usual order.
  FontFace Face() const { return face_; }
  void SetFace(FontFace face);

  /// The size the laid-out text takes, and its number of lines, after wrapping and fitting.
  glm::vec2 TextSize() const;
  int LineCount() const;
  /// The font size actually used after fitting.
  float ShownFontSize() const;
  /// The characters of each laid-out line, without tags and without the spaces where it broke.
  std::vector<std::string> ShownLines() const;

  Bounds LocalBounds() const override;
  void Submit(DrawList& list) const override;

 private:
  std::string text_;
  float fontSize_ = 0.5f;
  TextAlign align_ = TextAlign::Center;
  TextAnchor anchor_ = TextAnchor::Middle;
  glm::vec2 box_{0, 0};
  bool wrap_ = true;
  bool fit_ = false;
  float minFontSize_ = 0.1f;
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 0;
  bool gradient_ = false;
  Color bottomColor_ = Color::White();
  FontFace face_ = FontFace::Main;
  mutable bool dirty_ = true;  // the layout is rebuilt on the next question or draw

  struct Cache;
  mutable std::unique_ptr<Cache> cache_;
  /// The layout for the current fields, rebuilt when any of them (or the fonts) changed.
  const Cache& Laid() const;
};

}  // namespace rt

#pragma once
/// `SpecialEffect2`: the strokes that a block crash draws for special pieces: line strokes that grow
/// along their length and fade (horizontal, vertical, the two diagonals, all four), bomb and
/// rainbow-bomb bursts, and the honey stroke, a band that a brush or stick paints across the board.
/// It lives under a `BlockCrash` and holds at most one running show.
///
/// Sizes are the sliced strokes' dimensions in picture pixels (100 to a world unit). A colour index
/// picks the stroke's picture by piece colour (red, yellow, green, blue, purple, orange); an index
/// outside them is asserted and keeps the picture the stroke has. Disabling the object jumps a
/// running show to its end.
#include <array>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/tween/tween.h"

namespace rt {
class Object;
class ParticleSystem;
class SpriteRenderer;
}  // namespace rt

class SpecialEffect2 : public rt::Component {
  RT_COMPONENT(SpecialEffect2)
 public:
  using Strokes = std::vector<rt::SpriteRenderer*>;
  /// World units per stroke dimension.
  static constexpr float kUnitsPerDimension = 0.01f;
  /// Stroke pictures by piece colour.
  static constexpr std::array<const char*, 6> sprites = {"eft_line_red",    "eft_line_yellow",
                                                         "eft_line_green",  "eft_line_blue",
                                                         "eft_line_purple", "eft_line_orange"};

  /// Hides the three groups.
  void Reset();
  /// Shows the stroke group with only `strokes`, each at dimensions (x, y), in colour `index`, at
  /// the origin and opaque. A missing list is asserted and nothing is shown.
  void LineReset(const Strokes* strokes, int index, float x, float y);
  /// Shows the burst group with every burst stopped.
  void BombReset();
  /// Shows the honey group at the origin, opaque, with the centre band at no length.
  void ResetHoneyLine();
  /// Grows `strokes` to (x, y) over `dur` and fades them from a third of the way. A missing list is
  /// asserted and nothing plays.
  void Play(const Strokes* strokes, float x, float y, float dur);

  void ShowEffectHorizontal(int index);
  void ShowEffectVertical(int index);
  void ShowEffectX(int index);
  void ShowEffectCrossLineX(int index);
  void ShowEffectBomb();
  void ShowEffectLineBomb(int index);
  void ShowEffectRainbowBomb();
  /// The two diagonals in purple, short and quick.
  void ShowEffectRainbowX();
  /// The honey stroke: the band grows to `dimension` while the brush (horizontal) or stick leads
  /// it, then everything fades; the brush and the band's end go back in place at the end.
  void PlayHoneyLine(int dimension, bool isHorizontal, float duration);

  rt::Ref<rt::Object> line, spreaderLine, bomb;
  /// 0 horizontal, 1 vertical, 2 and 3 the diagonals.
  std::vector<rt::Ref<rt::SpriteRenderer>> lines;
  rt::Ref<rt::SpriteRenderer> spreaderStick;
  /// 0 left, 1 centre, 2 right.
  std::vector<rt::Ref<rt::SpriteRenderer>> spreaderLines;
  /// 0 and 1 the bomb burst, 2 and 3 the rainbow bomb's.
  std::vector<rt::Ref<rt::ParticleSystem>> bombs;
  /// The running show; inactive when none.
  rt::Tween seq;

 protected:
  void OnDisable() override;

 private:
  Strokes Pick(std::initializer_list<int> which) const;
  void ShowLines(std::initializer_list<int> which, int index, glm::vec2 from, glm::vec2 to, float dur);
  void PlayBursts(std::initializer_list<int> which);
};

#pragma once
/// The game's fonts: Quicksand Bold for everything it covers, and fallbacks for the characters
/// it lacks, Loma Bold for Thai and NanumGothic Bold for Korean.
///
/// The fonts are read from `<assets>/fonts/` (`main.ttf`, `thai.otf`, `korean.ttf`, which the
/// build copies there). `SetRoot` names the assets folder; the fonts open on `Load()` or on the
/// first question that needs them. They need no window: headless play measures text with them
/// and draws nothing.
///
/// Measures are in ems, the font's size in pixels: a label scales them by its font size.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class FontFace : uint8_t { Main, Thai, Korean };
constexpr int kFontFaceCount = 3;

class Fonts {
 public:
  /// The assets folder that holds `fonts/`. Setting another one closes the open fonts.
  static void SetRoot(std::string assetsRoot);
  static const std::string& Root();
  /// Opens the three fonts; answers whether all three are open. A missing or unreadable file is
  /// one error line naming it; after that, `Load` answers false at once until the root changes
  /// or `Unload` runs.
  static bool Load();
  static bool IsLoaded();
  /// Closes the fonts and forgets every measure and drawn glyph.
  static void Unload();
  /// Grows by one whenever the fonts open or close, so that a cached layout can tell it is stale.
  static uint32_t Generation();

  /// The first face that has a glyph for `c`: the main font, then Thai, then Korean; none when
  /// no font has it (or none is open).
  static std::optional<FontFace> FaceFor(char32_t c);
  static bool Provides(FontFace face, char32_t c);

  /// Height of a line and the distance from a line's top to its baseline, from the main font.
  static float LineHeightEm();
  static float AscentEm();
  /// How far `cluster` (one character with its marks, UTF-8) moves the pen, shaped as a whole.
  static float AdvanceEm(FontFace face, std::string_view cluster);
  /// The adjustment between two neighbouring clusters of one face (negative: closer together).
  static float KerningEm(FontFace face, std::string_view first, std::string_view second);
};

}  // namespace rt

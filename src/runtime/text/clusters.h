#pragma once
/// The units that text is laid out in: a character with the marks that sit on it (a Thai
/// consonant with its vowel and tone marks is one unit, drawn and measured together), and the
/// rules for where a line may break between two of them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/text/fonts.h"
#include "runtime/text/markup.h"

namespace rt::text {

enum class ClusterKind : uint8_t {
  Glyph,      // drawn
  Space,      // advances; a line may break after it, and it hangs past the line's end
  Newline,    // ends the line
  Invisible,  // takes no room (zero-width space, soft hyphen); a line may break after it
};

struct Cluster {
  std::string utf8;
  char32_t base = 0;
  ClusterKind kind = ClusterKind::Glyph;
  Color color;
  // Set by measuring (see text_layout.h), in ems.
  FontFace face = FontFace::Main;
  float advance = 0;
  float kernBefore = 0;      // against the cluster before it, when both are glyphs of one face
  bool breakBefore = false;  // a line may start here
};

/// Groups characters into clusters. Control characters other than the line break are dropped;
/// a tab counts as a space and a no-break space as a glyph that must not be split from its
/// neighbours.
std::vector<Cluster> MakeClusters(const std::vector<StyledChar>& chars);

/// Whether `c` joins the cluster before it (a combining mark, Thai vowel or tone mark).
bool ExtendsCluster(char32_t c);

/// Whether a line may break between two neighbouring clusters whose base characters are
/// `before` and `after`: after a space or a zero-width space, where Thai meets another script,
/// and between Korean or CJK characters; never before closing or after opening punctuation,
/// after a Thai leading vowel or before a Thai trailing vowel or repetition mark. Two Thai
/// characters are parts of one word unless a zero-width space (or a space) stands between them:
/// Thai texts mark their word boundaries so. A space or a zero-width space never starts a line, and
/// neither does MAIYAMOK, though Thai writes a space before it.
bool CanBreakBetween(char32_t before, char32_t after);

/// Where a word too long for its line may be cut, between two neighbouring clusters given by their
/// text: anywhere in a word of a script with spaces, but never before closing or after opening
/// punctuation; in Thai never after a leading vowel (SARA E to SAI MAI MALAI), before a following
/// vowel (SARA A, SARA AA, LAKKHANGYAO), MAIYAMOK or PAIYANNOI, before a mark, nor after a letter
/// with MAI HAN-AKAT or MAITAIKHU, whose final consonant follows.
bool CanSplitWordBetween(std::string_view before, std::string_view after);

/// Whether a Thai syllable surely ends between two clusters, which makes the best place to cut a
/// word: before a leading vowel, or after SARA A, SARA AM, MAIYAMOK or PAIYANNOI. Between two
/// other consonants a cut may fall inside a syllable, which only a dictionary could tell.
bool EndsSyllableBetween(std::string_view before, std::string_view after);

/// Whether `c` belongs to a script written without spaces between words whose lines may break
/// between any two characters (Korean, Chinese, Japanese; not Thai, see `CanBreakBetween`).
bool BreaksAnywhere(char32_t c);

}  // namespace rt::text

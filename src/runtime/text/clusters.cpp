#include "runtime/text/clusters.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace rt::text {

namespace {

struct Range {
  char32_t first, last;
};

// Combining marks of the scripts the game's fonts cover, and the Thai marks that sit on a
// consonant; SARA AM joins its consonant too, as its circle is drawn over it.
constexpr Range kExtending[] = {
    {0x0300, 0x036F}, {0x0E31, 0x0E31}, {0x0E33, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200D, 0x200D}, {0x20D0, 0x20FF},
    {0x302A, 0x302F}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};

constexpr Range kNoSpaces[] = {
    {0x1100, 0x11FF},                    // Hangul jamo
    {0x2E80, 0x2FFF},                    // CJK radicals
    {0x3040, 0x30FF},                    // kana
    {0x3130, 0x318F},                    // Hangul compatibility jamo
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},  // CJK ideographs
    {0xAC00, 0xD7AF},                    // Hangul syllables
    {0xF900, 0xFAFF},                    // CJK compatibility ideographs
};

bool In(const Range* begin, const Range* end, char32_t c) {
  return std::any_of(begin, end, [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool IsThaiLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
/// Thai characters that belong to the syllable before them: SARA A, SARA AA, LAKKHANGYAO,
/// MAIYAMOK and PAIYANNOI.
bool IsThaiTrailing(char32_t c) {
  return c == 0x0E30 || c == 0x0E32 || c == 0x0E45 || c == 0x0E46 || c == 0x0E2F;
}
constexpr char32_t kMaiyamok = 0x0E46;
/// Marks after which a Thai syllable needs its final consonant still: MAI HAN-AKAT, MAITAIKHU.
bool NeedsFinal(char32_t c) { return c == 0x0E31 || c == 0x0E47; }
/// Characters that end a Thai syllable: SARA A, SARA AM, MAIYAMOK, PAIYANNOI.
bool EndsThaiSyllable(char32_t c) { return c == 0x0E30 || c == 0x0E33 || c == 0x0E46 || c == 0x0E2F; }

std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) out.push_back(DecodeUtf8(text, pos));
  return out;
}

bool IsClosing(char32_t c) {
  constexpr std::u32string_view kClosing =
      U".,!?:;)]}%'\"\u2019\u201D\u2026\u3001\u3002\u300D\u300F\uFF01\uFF09\uFF0C\uFF1F";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool IsOpening(char32_t c) {
  constexpr std::u32string_view kOpening = U"([{\u2018\u201C\u300C\u300E\uFF08";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool IsInvisible(char32_t c) { return c == 0x200B || c == 0x00AD || c == 0x2060 || c == 0xFEFF; }

}  // namespace

bool ExtendsCluster(char32_t c) { return In(std::begin(kExtending), std::end(kExtending), c); }

bool BreaksAnywhere(char32_t c) { return In(std::begin(kNoSpaces), std::end(kNoSpaces), c); }

bool CanBreakBetween(char32_t before, char32_t after) {
  if (IsSpace(after) || IsInvisible(after) || after == '\n' || after == kMaiyamok) return false;
  if (IsSpace(before) || IsInvisible(before)) return true;
  if (IsClosing(after) || IsOpening(before)) return false;
  if (IsThaiLeadingVowel(before) || IsThaiTrailing(after)) return false;
  // Thai words follow each other without a space: finding them needs a dictionary, so a Thai text
  // marks them with zero-width spaces, and a line breaks inside Thai only there (or where the
  // text changes script).
  if (IsThai(before) != IsThai(after)) return true;
  if (IsThai(before)) return false;
  return BreaksAnywhere(before) || BreaksAnywhere(after);
}

bool CanSplitWordBetween(std::string_view before, std::string_view after) {
  const std::u32string a = Decode(before), b = Decode(after);
  if (a.empty() || b.empty()) return false;
  if (IsClosing(b.front()) || IsOpening(a.back()) || ExtendsCluster(b.front())) return false;
  if (IsThaiLeadingVowel(a.front()) || IsThaiTrailing(b.front())) return false;
  return std::none_of(a.begin(), a.end(), NeedsFinal);
}

bool EndsSyllableBetween(std::string_view before, std::string_view after) {
  const std::u32string a = Decode(before), b = Decode(after);
  if (a.empty() || b.empty() || !IsThai(a.front()) || !IsThai(b.front())) return false;
  if (!CanSplitWordBetween(before, after)) return false;
  return IsThaiLeadingVowel(b.front()) || EndsThaiSyllable(a.back());
}

std::vector<Cluster> MakeClusters(const std::vector<StyledChar>& chars) {
  std::vector<Cluster> out;
  for (const StyledChar& ch : chars) {
    char32_t c = ch.code;
    if (c == '\r' || (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c < 0xA0)) continue;
    if (ExtendsCluster(c) && !out.empty() && out.back().kind == ClusterKind::Glyph) {
      AppendUtf8(out.back().utf8, c);
      continue;
    }
    Cluster cluster;
    cluster.base = c == '\t' ? U' ' : c;
    cluster.color = ch.color;
    cluster.kind = c == '\n'        ? ClusterKind::Newline
                   : IsSpace(c)     ? ClusterKind::Space
                   : IsInvisible(c) ? ClusterKind::Invisible
                                    : ClusterKind::Glyph;
    AppendUtf8(cluster.utf8, cluster.base);
    out.push_back(std::move(cluster));
  }
  return out;
}

}  // namespace rt::text

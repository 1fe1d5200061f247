/*
 * Converts between UTF-8 and UTF-16 by decoding one code point at a time and re-encoding it.
 * Malformed input never stops a conversion; it is replaced and reading goes on behind it.
 */
#include "platform/utf16_text.h"

#include <cstdint>

namespace Kestrune::utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void PutUnits(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // U+1F600 leaves 0xF600 here, which splits into 0x3D and 0x200 and gives the pair D83D DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void PutUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  // Enough for any input, as no sequence yields more units than it has bytes.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<std::uint8_t>(text[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Masks off the length bits: 0x1F, 0x0F or 0x07 for one, two or three continuation bytes.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    std::size_t n = 1;
    for (; n <= static_cast<std::size_t>(extra) && i + n < text.size(); ++n) {
      auto c = static_cast<std::uint8_t>(text[i + n]);
      // Stops without consuming the offending byte, so E2 82 41 becomes one U+FFFD followed by
      // "A".
      if ((c & 0xC0) != 0x80) break;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point allowed for each length; C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    bool complete = n == static_cast<std::size_t>(extra) + 1;
    if (!complete || cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      i += n;
      continue;
    }
    PutUnits(out, cp);
    i += n;
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      PutUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      // The low surrogate was consumed together with the high one.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      PutUtf8(out, kReplacement);
    } else {
      PutUtf8(out, u);
    }
  }
  return out;
}

}  // namespace Kestrune::utf16

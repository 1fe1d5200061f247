/*
 * Splits a label's text into characters, each with its colour. ParseMarkup() walks the bytes once
 * with a stack of open colours: a tag pushes or pops, and whatever is no tag goes through
 * DecodeUtf8() one character at a time, which moves the shared position on. AppendUtf8() leads
 * back from code points to bytes.
 */
#include "runtime/text/markup.h"

#include <optional>

namespace rt::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

/// Reads `<color=#rrggbb>` or `<color=#rrggbbaa>` at `pos`; answers its colour and length.
std::optional<std::pair<Color, size_t>> ReadOpenTag(std::string_view text, size_t pos) {
  if (text.substr(pos, kOpen.size()) != kOpen) return std::nullopt;
  size_t at = pos + kOpen.size();
  uint32_t value = 0;
  size_t digits = 0;
  // Stops after eight digits, which just fill the 32 bits; a ninth then stands where '>' must be,
  // and the tag is refused.
  while (at < text.size() && digits < 8) {
    auto d = HexDigit(text[at]);
    if (!d) break;
    value = value << 4 | static_cast<uint32_t>(*d);
    ++digits;
    ++at;
  }
  if ((digits != 6 && digits != 8) || at >= text.size() || text[at] != '>') return std::nullopt;
  // With eight digits the last two are the alpha: ff880080 splits into ff8800 and 0x80 / 255,
  // about 0.5.
  Color c = digits == 6 ? Color::FromHex(value) : Color::FromHex(value >> 8, (value & 0xff) / 255.0f);
  return std::pair{c, at + 1 - pos};
}

}  // namespace

// The position must lie inside the text, as the lead byte is read unchecked.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  // The smallest code that needs the sequence's length goes in least: C0 80 would give 0, below
  // 0x80, and is refused.
  char32_t code = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    // Only the lead is skipped, so the byte that broke the sequence is read anew: C3 41 gives
    // U+FFFD, then A.
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    // E0 B8 81 builds up as 0, 0x38, 0xE01.
    code = code << 6 | (byte(pos + i) & 0x3F);
  }
  // Over-long forms, surrogates and values past Unicode are not characters.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return code;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::vector<StyledChar> ParseMarkup(std::string_view text, const Color& base) {
  std::vector<StyledChar> out;
  // An upper bound, since every character takes at least one byte.
  out.reserve(text.size());
  std::vector<Color> open;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '<') {
      if (auto tag = ReadOpenTag(text, pos)) {
        open.push_back(tag->first);
        pos += tag->second;
        continue;
      }
      if (!open.empty() && text.substr(pos, kClose.size()) == kClose) {
        open.pop_back();
        pos += kClose.size();
        continue;
      }
    }
    const Color& color = open.empty() ? base : open.back();
    // Decoding moves at least one byte on, so the loop ends even on bad input.
    out.push_back({DecodeUtf8(text, pos), color});
  }
  return out;
}

}  // namespace rt::text

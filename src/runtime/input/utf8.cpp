/*
 * Cleans typed bytes into well-formed UTF-8 and counts and locates code points in such text.
 * CleanTyped checks each sequence through Decode, while Length and Offset only tell lead bytes
 * from continuations, which is why they need text that is already clean.
 */
#include "runtime/input/utf8.h"

#include <cstdint>

namespace rt::utf8 {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// The length of the well-formed sequence at `s[at]` and its value, or 0 when it is malformed.
size_t Decode(std::string_view s, size_t at, char32_t& cp) {
  auto b = static_cast<unsigned char>(s[at]);
  size_t len = 0;
  char32_t min = 0;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    // min is the smallest value that needs this length: C0 AF decodes to 0x2F, below 0x80, and is
    // refused as overlong.
    len = 2, cp = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, cp = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4, cp = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + len > s.size()) return 0;
  for (size_t i = 1; i < len; ++i) {
    auto c = static_cast<unsigned char>(s[at + i]);
    if (!IsContinuation(c)) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > kMaxCodePoint || (cp >= kFirstSurrogate && cp <= kLastSurrogate)) return 0;
  return len;
}

}  // namespace

std::string CleanTyped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    char32_t cp = 0;
    size_t len = Decode(text, at, cp);
    if (len == 0) {
      // Skipping one byte, not the claimed length, keeps good text after a break: in E2 82 41 the
      // first two bytes go and the A stays.
      ++at;
      continue;
    }
    if (!IsControl(cp)) out.append(text.substr(at, len));
    at += len;
  }
  return out;
}

size_t Length(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

size_t Offset(std::string_view text, size_t index) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // In C3 A9 61, index 1 answers offset 2, past both bytes of the first character.
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

}  // namespace rt::utf8

#pragma once
/// The little UTF-8 that typing needs: cleaning what arrives, and counting and finding characters
/// (code points) in text that is already clean.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt::utf8 {

/// `text` without malformed sequences (stray, overlong or truncated bytes, surrogates, values
/// past U+10FFFF) and without control characters (below U+0020, U+007F to U+009F).
std::string CleanTyped(std::string_view text);
/// Number of code points in well-formed text.
size_t Length(std::string_view text);
/// Byte offset of code point `index` in well-formed text; the text's size for an index at or
/// past its end.
size_t Offset(std::string_view text, size_t index);

}  // namespace rt::utf8

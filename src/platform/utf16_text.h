#pragma once
/// Texts as UTF-16 code units, the form in which our servers count the length of a text. Malformed
/// input (a stray or truncated UTF-8 sequence, a lone surrogate) becomes U+FFFD on the way, as the
/// servers' own readers do.
#include <string>
#include <string_view>

namespace Kestrune::utf16 {

std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);

}  // namespace Kestrune::utf16

#pragma once
/// The escaping of texts that go into a web address or a stored field: letters, digits and "-_."
/// stand for themselves, a blank becomes "+", every other byte "%" and two lower-case hex digits.
#include <optional>
#include <string>
#include <string_view>

namespace Kestrune {

std::string EscapeURL(std::string_view text);
/// The reverse; none for a "%" that is not followed by two hex digits.
std::optional<std::string> UnescapeURL(std::string_view text);

}  // namespace Kestrune

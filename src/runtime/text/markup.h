#pragma once
/// Reads a label's text: UTF-8 with colour tags.
///
/// `<color=#rrggbb>` or `<color=#rrggbbaa>` colours what follows up to its `</color>`; tags nest,
/// and a tag left open colours to the end. Anything else that starts with `<` (another tag, a tag
/// with a bad colour, a `</color>` with nothing open) is not markup and stays in the text as it
/// was written. Bytes that are not UTF-8 read as U+FFFD.
#include <string_view>
#include <vector>

#include "runtime/core/color.h"

namespace rt::text {

struct StyledChar {
  char32_t code;
  Color color;
};

/// The characters of `text` with their colours; untagged ones are `base`.
std::vector<StyledChar> ParseMarkup(std::string_view text, const Color& base = Color::White());

/// Decodes one character at `pos` and moves past it; a bad sequence reads as U+FFFD and moves by one byte.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t code);

}  // namespace rt::text

#pragma once
/// `Kestrune::TextMeshEx`: counters that count to a new value instead of jumping to it.
///
/// `IncreaseNumberWithAnimation` reads the number a label shows, then counts it to `goal` over
/// `duration` seconds at an even pace, writing each value with group separators ("12,345") and,
/// when given, through a post-processor ("x 12,345"). The count is a tween whose id is the instance
/// id of the label's object: a second count on the same label stops the first where it is and
/// starts from the number then shown, and destroying the label ends it silently. Only the digits of
/// a text are read back, so a label that counts must show no sign and no digits besides the number.
/// Main thread only.
///
/// `Kestrune::SprTextMeshEx` is the same for the labels of the sprite screens, which here are the
/// same labels.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/text/label.h"

namespace Kestrune::TextMeshEx {

/// The characters kept when a shown text is read back as a number.
inline constexpr std::string_view NUMBERS = "0123456789";

/// Turns the formatted number into the text shown ("1,250" into "x 1,250").
using PostProcessor = std::function<std::string(std::string)>;

/// Counts the number `tm` shows to `goal` over `duration` seconds; the last value written is
/// `goal`. A label showing no number counts from 0 (see `TrimToNumber`).
void IncreaseNumberWithAnimation(rt::Label& tm, int goal, float duration, PostProcessor preProcessing = {});
/// The number made of every digit `tm` shows, in order ("x 1,250" gives 1250, "-5" gives 5). With
/// no digit, or more than a 32-bit integer holds, it logs "Error : TrimToNumber" and answers 0.
int TrimToNumber(const rt::Label& tm);

}  // namespace Kestrune::TextMeshEx

namespace Kestrune {
namespace SprTextMeshEx = TextMeshEx;
}

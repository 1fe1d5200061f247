#include "platform/analytics/event_value.h"

#include <fmt/format.h>

namespace Kestrune {

EventValue::EventValue(int v) : text_(fmt::format("{}", v)) {}
EventValue::EventValue(std::int64_t v) : text_(fmt::format("{}", v)) {}
// The shortest text that reads back as the same number: 12.5f is "12.5", 3.0f is "3".
EventValue::EventValue(float v) : text_(fmt::format("{}", v)) {}
EventValue::EventValue(double v) : text_(fmt::format("{}", v)) {}
EventValue::EventValue(bool v) : text_(v ? "True" : "False") {}

}  // namespace Kestrune

#pragma once
/// One parameter of an analytics event: any value, sent as its text, or absent (sent as the empty
/// text). Numbers take their plain text form: 3 is "3", 12.5f is "12.5"; true is "True".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune {

class EventValue {
 public:
  EventValue() = default;
  EventValue(std::nullptr_t) {}
  EventValue(std::nullopt_t) {}
  EventValue(const char* s) : text_(s ? std::optional<std::string>(s) : std::nullopt) {}
  EventValue(std::string s) : text_(std::move(s)) {}
  EventValue(std::string_view s) : text_(std::string(s)) {}
  EventValue(int v);
  EventValue(std::int64_t v);
  EventValue(float v);
  EventValue(double v);
  EventValue(bool v);

  bool IsNull() const { return !text_; }
  /// The text sent; the empty text for an absent value.
  std::string Text() const { return text_.value_or(std::string()); }

 private:
  std::optional<std::string> text_;
};

using EventParams = std::vector<EventValue>;

}  // namespace Kestrune

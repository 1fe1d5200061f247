/*
 * Converts a Value between its stored shape and the type a caller asks for, edits it as a map or
 * list, and prints it as compact text. The typed reads test the variant's alternatives in turn and
 * answer nullopt when none fits, so a mismatch is never an exception there. Set and Append instead
 * require a null or a matching container. Printing recurses through Write, which leans on AsString
 * for the scalars.
 */
#include "runtime/core/value.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace rt {

std::string SourceLocation::ToString() const {
  std::string f = file ? *file : std::string("<memory>");
  return line > 0 ? fmt::format("{}:{}", f, line) : f;
}

std::optional<bool> Value::AsBool() const {
  if (auto b = std::get_if<bool>(&data_)) return *b;
  if (auto s = std::get_if<std::string>(&data_)) {
    if (*s == "true" || *s == "yes" || *s == "on") return true;
    if (*s == "false" || *s == "no" || *s == "off") return false;
  }
  return std::nullopt;
}

std::optional<int64_t> Value::AsInt() const {
  if (auto i = std::get_if<int64_t>(&data_)) return *i;
  if (auto d = std::get_if<double>(&data_)) {
    // Only a whole number that an int64 can hold; casting anything else is undefined.
    constexpr double kLimit = 9223372036854775807.0;
    // As a double, kLimit rounds up to 2^63, one more than an int64 can hold, hence >= at the top.
    // -2^63 itself does fit, so the lower test is a plain <.
    if (!std::isfinite(*d) || *d < -kLimit || *d >= kLimit) return std::nullopt;
    if (*d == static_cast<double>(static_cast<int64_t>(*d))) return static_cast<int64_t>(*d);
    return std::nullopt;
  }
  if (auto s = std::get_if<std::string>(&data_)) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
    // The whole text must be used up: "12" reads as 12, but "12px" and "3.0" stop early and give
    // nullopt, as do empty text and a number too big for int64.
    if (ec == std::errc() && p == s->data() + s->size()) return v;
  }
  return std::nullopt;
}

std::optional<double> Value::AsNumber() const {
  if (auto i = std::get_if<int64_t>(&data_)) return static_cast<double>(*i);
  if (auto d = std::get_if<double>(&data_)) return *d;
  if (auto s = std::get_if<std::string>(&data_)) {
    double v = 0;
    auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
    if (ec == std::errc() && p == s->data() + s->size()) return v;
  }
  return std::nullopt;
}

std::optional<std::string> Value::AsString() const {
  if (auto s = std::get_if<std::string>(&data_)) return *s;
  if (auto i = std::get_if<int64_t>(&data_)) return std::to_string(*i);
  if (auto d = std::get_if<double>(&data_)) return fmt::format("{}", *d);
  if (auto b = std::get_if<bool>(&data_)) return std::string(*b ? "true" : "false");
  return std::nullopt;
}

// Scans in order, so the first of any duplicate keys wins. The pointer leads into this value's own
// map and dies when the map grows or is replaced.
const Value* Value::Find(std::string_view key) const {
  if (auto m = AsMap())
    for (auto& [k, v] : *m)
      if (k == key) return &v;
  return nullptr;
}

// Throws std::bad_variant_access when the value is neither null nor a map. An existing key keeps
// its place and takes the new value along with its location. The returned reference lasts until
// another entry is added.
Value& Value::Set(std::string key, Value v) {
  if (IsNull()) data_ = Map{};
  auto& m = std::get<Map>(data_);
  for (auto& [k, old] : m)
    if (k == key) return old = std::move(v);
  m.emplace_back(std::move(key), std::move(v));
  return m.back().second;
}

void Value::Append(Value v) {
  if (IsNull()) data_ = List{};
  std::get<List>(data_).push_back(std::move(v));
}

namespace {

void Quote(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void Write(std::string& out, const Value& v) {
  if (v.IsNull()) {
    out += "null";
  } else if (auto l = v.AsList()) {
    out += '[';
    for (size_t i = 0; i < l->size(); ++i) {
      if (i) out += ',';
      Write(out, (*l)[i]);
    }
    out += ']';
  } else if (auto m = v.AsMap()) {
    out += '{';
    bool first = true;
    for (auto& [k, e] : *m) {
      if (!first) out += ',';
      first = false;
      Quote(out, k);
      out += ':';
      Write(out, e);
    }
    out += '}';
  } else if (v.IsString()) {
    Quote(out, *v.AsString());
  } else {
    // Only bool, int64 and double are left here, and AsString answers for all three, so there is a
    // value to dereference.
    out += *v.AsString();
  }
}

}  // namespace

std::string Value::ToString() const {
  std::string out;
  Write(out, *this);
  return out;
}

}  // namespace rt

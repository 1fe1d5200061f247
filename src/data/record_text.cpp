/*
 * Writes a record as JSON object text and reads it back member by member. `RecordWriter` appends
 * straight to a string; `RecordReader` parses the whole text once on construction, and each call
 * then looks up one name in the result. A member that is missing or has the wrong type leaves the
 * caller's value as it was, so values must hold their defaults before reading.
 */
#include "data/record_text.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/core/log.h"

namespace Data {

void RecordWriter::Name(std::string_view name) {
  // The first member gets no comma only while the text holds at most one character before it.
  if (text_.size() > 1) text_ += ',';
  text_ += '"';
  text_ += name;  // member names are our own identifiers: nothing to escape
  text_ += "\":";
}

void RecordWriter::operator()(std::string_view name, std::int32_t value) {
  Name(name);
  text_ += fmt::to_string(value);
}

void RecordWriter::operator()(std::string_view name, bool value) {
  Name(name);
  text_ += value ? "true" : "false";
}

void RecordWriter::operator()(std::string_view name, const std::optional<std::vector<std::int32_t>>& value) {
  // An absent list writes no member while an empty one writes [], so the two stay apart in the
  // text.
  if (!value) return;
  Name(name);
  text_ += '[';
  for (size_t i = 0; i < value->size(); ++i) {
    if (i) text_ += ',';
    text_ += fmt::to_string((*value)[i]);
  }
  text_ += ']';
}

struct RecordReader::Impl {
  nlohmann::json object;
};

RecordReader::RecordReader(std::string_view text) : impl_(std::make_unique<Impl>()) {
  // With exceptions turned off, bad text yields a discarded value instead of a throw. `find` on a
  // non-object answers `end()`, so reads after a failed parse change nothing.
  impl_->object = nlohmann::json::parse(text, nullptr, false);
  if (impl_->object.is_discarded()) {
    problem_ = "not JSON";
  } else if (!impl_->object.is_object()) {
    problem_ = impl_->object.is_null() ? "null" : "not a JSON object";
  } else {
    valid_ = true;
  }
}

RecordReader::~RecordReader() = default;

namespace {

/// A JSON integer that fits 32 bits.
std::optional<std::int32_t> Int32(const nlohmann::json& v) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // Tested first because `is_number_integer` is true for unsigned values too. 3000000000 is above
  // 2147483647 and gives nullopt.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(hi)) return static_cast<std::int32_t>(u);
  } else if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i >= lo && i <= hi) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

void Skip(std::string_view name) {
  rt::log::Warning("A stored record member \"{}\" has the wrong type; kept as it was", name);
}

}  // namespace

void RecordReader::operator()(std::string_view name, std::int32_t& value) {
  auto it = impl_->object.find(name);
  if (it == impl_->object.end()) return;
  if (auto v = Int32(*it)) {
    value = *v;
  } else {
    Skip(name);
  }
}

void RecordReader::operator()(std::string_view name, bool& value) {
  auto it = impl_->object.find(name);
  if (it == impl_->object.end()) return;
  if (it->is_boolean()) {
    value = it->get<bool>();
  } else {
    Skip(name);
  }
}

void RecordReader::operator()(std::string_view name, std::optional<std::vector<std::int32_t>>& value) {
  auto it = impl_->object.find(name);
  if (it == impl_->object.end()) return;
  if (it->is_null()) {
    value.reset();
    return;
  }
  if (!it->is_array()) return Skip(name);
  // Filled aside so that one bad element rejects the whole list: [1,"x"] leaves `value` untouched.
  std::vector<std::int32_t> list;
  for (const auto& e : *it) {
    auto v = Int32(e);
    if (!v) return Skip(name);
    list.push_back(*v);
  }
  value = std::move(list);
}

}  // namespace Data

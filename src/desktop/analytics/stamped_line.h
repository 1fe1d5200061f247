#pragma once
/// The shape every line of the desktop's analytics, crash and attribution files takes: a JSON
/// object stamped with the UTC time and its kind. Only the stand-ins' sources include this (it
/// brings the JSON header).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace desktop {

using Json = nlohmann::ordered_json;

/// {"at": <UTC time>, "kind": kind}, for the caller to fill.
Json Stamped(std::string_view kind);
/// A stamped "event" line with its name and its (key, value) pairs, in their order, under `valuesKey`.
template <class Pairs>
Json EventLine(std::string_view name, std::string_view valuesKey, const Pairs& values) {
  Json line = Stamped("event");
  line["name"] = name;
  Json object = Json::object();
  for (const auto& [key, value] : values) object[key] = value;
  line[std::string(valuesKey)] = std::move(object);
  return line;
}
/// The line as one line of text; invalid UTF-8 from a caller is replaced, so the line is still written.
std::string Dump(const Json& line);

}  // namespace desktop

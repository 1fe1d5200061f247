#pragma once
/// Reading and writing `Value` trees: YAML (scenes, templates, settings) and JSON (data files,
/// automation). Every value read remembers its file and line.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/value.h"

namespace rt {

struct ParseResult {
  std::optional<Value> value;
  /// "file:line: what is wrong" when parsing failed.
  std::string error;
};

/// Parses YAML text. Scalars arrive as strings (numbers and booleans convert on reading), except
/// that `null`, `~` and empty scalars become null.
ParseResult ParseYaml(std::string_view text, const std::string& fileName);
/// Parses JSON text; numbers, booleans and null keep their types. Lines are those of the values.
ParseResult ParseJson(std::string_view text, const std::string& fileName);
/// Compact JSON, or indented by `indent` spaces.
std::string WriteJson(const Value& v, int indent = -1);

}  // namespace rt

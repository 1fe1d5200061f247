/*
 * Turns YAML or JSON text into a `Value` tree, and a tree back into JSON. Each parse runs the
 * library first and then copies its nodes recursively, handing down one shared file-name string so
 * that the values need no copy of it. Errors the libraries throw, during the parse or the copy,
 * are caught in the parse functions and come back as the result's message with no value.
 */
#include "runtime/assets/value_io.h"

#include <memory>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>
#include <nlohmann/json.hpp>

namespace rt {
namespace {

Value FromYaml(const YAML::Node& node, const std::shared_ptr<const std::string>& file) {
  Value out;
  switch (node.Type()) {
    case YAML::NodeType::Null:
    case YAML::NodeType::Undefined:
      break;
    case YAML::NodeType::Scalar: {
      const std::string& s = node.Scalar();
      // A quoted scalar carries the tag "!", so "null" in quotes stays text, while a plain null
      // leaves `out` as it was built.
      if (node.Tag() == "!" || (s != "~" && s != "null" && s != "Null" && s != "NULL")) out = Value(s);
      break;
    }
    case YAML::NodeType::Sequence: {
      Value::List list;
      for (const auto& item : node) list.push_back(FromYaml(item, file));
      out = Value(std::move(list));
      break;
    }
    case YAML::NodeType::Map: {
      Value::Map map;
      // A key that is itself a list or map makes `as` throw, and ParseYaml's catch reports it.
      for (const auto& kv : node) map.emplace_back(kv.first.as<std::string>(), FromYaml(kv.second, file));
      out = Value(std::move(map));
      break;
    }
  }
  out.SetWhere({file, node.Mark().line + 1});
  return out;
}

// nlohmann keeps no line numbers, so JSON values carry the file only; a parse error has the line.
Value FromJson(const nlohmann::ordered_json& j, const std::shared_ptr<const std::string>& file) {
  Value out;
  if (j.is_boolean()) {
    out = Value(j.get<bool>());
  } else if (j.is_number_integer()) {
    // Tested before is_number, which is true for integers too: 3 stays an integer and 3.0 becomes
    // a double.
    out = Value(j.get<int64_t>());
  } else if (j.is_number()) {
    out = Value(j.get<double>());
  } else if (j.is_string()) {
    out = Value(j.get<std::string>());
  } else if (j.is_array()) {
    Value::List list;
    for (const auto& e : j) list.push_back(FromJson(e, file));
    out = Value(std::move(list));
  } else if (j.is_object()) {
    Value::Map map;
    for (const auto& [k, e] : j.items()) map.emplace_back(k, FromJson(e, file));
    out = Value(std::move(map));
  }
  out.SetWhere({file, 0});
  return out;
}

// Whatever passes the other tests is dereferenced as a map, so a new kind of value needs its own
// branch above that. Integers are tested before numbers so that they are written without a
// fraction.
nlohmann::ordered_json ToJson(const Value& v) {
  if (v.IsNull()) return nullptr;
  if (v.IsBool()) return *v.AsBool();
  if (v.IsInt()) return *v.AsInt();
  if (v.IsNumber()) return *v.AsNumber();
  if (v.IsString()) return *v.AsString();
  if (auto* l = v.AsList()) {
    auto a = nlohmann::ordered_json::array();
    for (auto& e : *l) a.push_back(ToJson(e));
    return a;
  }
  auto o = nlohmann::ordered_json::object();
  // A repeated key overwrites the earlier value in place, so the last one wins.
  for (auto& [k, e] : *v.AsMap()) o[k] = ToJson(e);
  return o;
}

}  // namespace

ParseResult ParseYaml(std::string_view text, const std::string& fileName) {
  auto file = std::make_shared<const std::string>(fileName);
  try {
    YAML::Node root = YAML::Load(std::string(text));
    return {FromYaml(root, file), {}};
  } catch (const YAML::Exception& e) {
    return {std::nullopt, fmt::format("{}:{}: {}", fileName, e.mark.line + 1, e.msg)};
  }
}

ParseResult ParseJson(std::string_view text, const std::string& fileName) {
  auto file = std::make_shared<const std::string>(fileName);
  try {
    auto j = nlohmann::ordered_json::parse(text);
    return {FromJson(j, file), {}};
  } catch (const nlohmann::json::parse_error& e) {
    // Count the lines up to the byte where parsing stopped.
    int line = 1;
    // When the text ends too soon, the reported byte can lie past its end, hence the cap.
    for (size_t i = 0; i < std::min(e.byte, text.size()); ++i)
      if (text[i] == '\n') ++line;
    return {std::nullopt, fmt::format("{}:{}: {}", fileName, line, e.what())};
  } catch (const nlohmann::json::exception& e) {
    // Well-formed text can still be refused, e.g. a number beyond a double's range ("1e400").
    return {std::nullopt, fmt::format("{}: {}", fileName, e.what())};
  }
}

// Strings must be valid UTF-8, or dump throws to the caller.
std::string WriteJson(const Value& v, int indent) { return ToJson(v).dump(indent); }

}  // namespace rt

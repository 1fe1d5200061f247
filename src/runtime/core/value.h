#pragma once
/// A small tree of plain data: what a scene file, a settings file or an automation request says.
///
/// The YAML and JSON readers turn their text into `Value`s that remember the file and line they
/// came from, so that whoever rejects a value can name the place. Maps keep their order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

/// Where a value was written: "assets/scenes/title.yaml:12".
struct SourceLocation {
  std::shared_ptr<const std::string> file;
  int line = 0;
  std::string ToString() const;
};

class Value {
 public:
  using List = std::vector<Value>;
  using Map = std::vector<std::pair<std::string, Value>>;

  Value() = default;
  Value(std::nullptr_t) {}                         // NOLINT(google-explicit-constructor)
  Value(bool b) : data_(b) {}                      // NOLINT(google-explicit-constructor)
  Value(int i) : data_(int64_t{i}) {}              // NOLINT(google-explicit-constructor)
  Value(int64_t i) : data_(i) {}                   // NOLINT(google-explicit-constructor)
  Value(double d) : data_(d) {}                    // NOLINT(google-explicit-constructor)
  Value(float d) : data_(double{d}) {}             // NOLINT(google-explicit-constructor)
  Value(std::string s) : data_(std::move(s)) {}    // NOLINT(google-explicit-constructor)
  Value(const char* s) : data_(std::string(s)) {}  // NOLINT(google-explicit-constructor)
  Value(List l) : data_(std::move(l)) {}           // NOLINT(google-explicit-constructor)
  Value(Map m) : data_(std::move(m)) {}            // NOLINT(google-explicit-constructor)

  bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
  bool IsBool() const { return std::holds_alternative<bool>(data_); }
  bool IsInt() const { return std::holds_alternative<int64_t>(data_); }
  bool IsNumber() const { return IsInt() || std::holds_alternative<double>(data_); }
  bool IsString() const { return std::holds_alternative<std::string>(data_); }
  bool IsList() const { return std::holds_alternative<List>(data_); }
  bool IsMap() const { return std::holds_alternative<Map>(data_); }

  /// Typed reads answer nullopt (or nullptr) when the value has another shape. A scalar read from a
  /// text file arrives as a string and converts: "3" reads as a number, "true" as a bool.
  std::optional<bool> AsBool() const;
  std::optional<int64_t> AsInt() const;
  std::optional<double> AsNumber() const;
  std::optional<std::string> AsString() const;
  const List* AsList() const { return std::get_if<List>(&data_); }
  const Map* AsMap() const { return std::get_if<Map>(&data_); }
  List* AsList() { return std::get_if<List>(&data_); }
  Map* AsMap() { return std::get_if<Map>(&data_); }

  /// The entry of a map under `key`, or nullptr.
  const Value* Find(std::string_view key) const;
  /// Sets or adds a map entry; turns a null value into a map first.
  Value& Set(std::string key, Value v);
  void Append(Value v);

  const SourceLocation& Where() const { return where_; }
  void SetWhere(SourceLocation w) { where_ = std::move(w); }

  /// Compact JSON-like text, for messages and automation replies.
  std::string ToString() const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, List, Map> data_;
  SourceLocation where_;
};

}  // namespace rt

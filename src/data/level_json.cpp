/*
 * Converts one level between its JSON text and a LevelParams. Reading drops a dangling comma,
 * parses the text, then finds each member in a table built from PEBBLO_LEVEL_FIELDS and passes its
 * value to the Field overload for the field's type, which checks it through Take. Writing runs the
 * same field list through Put and ToJson, so both directions use the same names. The readers add
 * to one shared problem list and carry on, so a single pass gathers the problems of the whole
 * object, and a field with a faulty value keeps what it held before.
 */
#include "data/level_json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "data/level_json_values.h"

namespace Data {

std::string TextProblem::Text() const { return where.empty() ? what : where + ": " + what; }

TextPosition PositionOf(std::string_view text, size_t byte) {
  TextPosition p;
  for (size_t i = 0; i < std::min(byte, text.size()); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

namespace json_form {
namespace {

using nlohmann::json;

// An empty prefix adds no dot: "" and "panels" give "panels", while "themes[0]" and "key" give
// "themes[0].key".
std::string At(const std::string& at, std::string_view name) {
  return at.empty() ? std::string(name) : at + "." + std::string(name);
}

/// A float as the shortest decimal that reads back the same, so 0.1 is written as 0.1.
Json FloatValue(float f) {
  // JSON has no number for infinity or NaN.
  if (!std::isfinite(f)) return nullptr;
  // The shortest form of a float takes about 15 characters at most, so the buffer cannot run out
  // and `ec` needs no check.
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), f);
  // The detour through text yields the double nearest to 0.1; widening the float directly would be
  // written as 0.10000000149011612.
  return std::stod(std::string(buf.data(), end));
}

Json ToJson(std::int32_t v) { return v; }
Json ToJson(bool v) { return v; }
Json ToJson(float v) { return FloatValue(v); }
Json ToJson(const ImpressionInfo& i) {
  return Json{{"enable", i.enable},
              {"interval", i.interval},
              {"minCount", i.minCount},
              {"maxCount", i.maxCount},
              {"spawnCount", i.spawnCount}};
}
// The list must be present, which Put checks before calling. Strings are pushed directly, as no
// ToJson overload takes them.
template <class T>
Json ToJson(const std::optional<std::vector<T>>& list) {
  Json out = Json::array();
  for (const auto& e : *list) {
    if constexpr (std::is_same_v<T, bool>) {
      out.push_back(static_cast<bool>(e));
    } else if constexpr (std::is_same_v<T, std::string>) {
      out.push_back(e);
    } else {
      out.push_back(ToJson(e));
    }
  }
  return out;
}

template <class T>
void Put(Json& out, const char* name, const T& v) {
  out[name] = ToJson(v);
}
// More specialised than the general Put, so overload resolution picks it for lists and an absent
// one never reaches ToJson, which would dereference it.
template <class T>
void Put(Json& out, const char* name, const std::optional<std::vector<T>>& v) {
  if (v) out[name] = ToJson(v);
}
void Put(Json& out, const char* name, const std::optional<std::string>& v) {
  if (v) out[name] = *v;
}

// Reading ----------------------------------------------------------------------------------------

struct Context {
  // Borrowed from the caller of LevelFromJson, so the list must outlive the context.
  std::vector<TextProblem>& problems;
  void Fail(std::string where, std::string what) const {
    problems.push_back({std::move(where), std::move(what)});
  }
};

// The Take overloads share one contract: true with `out` set, or false with at least one problem
// recorded and `out` untouched.
bool Take(const json& v, std::int32_t& out, const std::string& where, const Context& c) {
  // The parser stores 3.0 as a floating-point number, so it is refused here although its value is
  // whole.
  if (v.is_number_integer()) {
    // An unsigned value above the signed 64-bit range would wrap when converted:
    // 18446744073709551615 would become -1 and pass the range check below. Capping it keeps it too
    // large.
    std::int64_t i =
        v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()
            ? std::numeric_limits<std::int64_t>::max()
            : v.get<std::int64_t>();
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()) {
      out = static_cast<std::int32_t>(i);
      return true;
    }
    c.Fail(where, fmt::format("{} is outside the 32-bit range", v.dump()));
    return false;
  }
  c.Fail(where, fmt::format("expected a whole number, found {}", v.dump()));
  return false;
}

bool Take(const json& v, bool& out, const std::string& where, const Context& c) {
  if (v.is_boolean()) {
    out = v.get<bool>();
    return true;
  }
  c.Fail(where, fmt::format("expected true or false, found {}", v.dump()));
  return false;
}

bool Take(const json& v, float& out, const std::string& where, const Context& c) {
  if (v.is_number()) {
    double d = v.get<double>();
    // The range is tested as a double because casting an out-of-range double to float is
    // undefined; 1e39 is refused, as the largest float is about 3.4e38.
    if (std::abs(d) <= std::numeric_limits<float>::max()) {
      out = static_cast<float>(d);
      return true;
    }
  }
  c.Fail(where, fmt::format("expected a number within float range, found {}", v.dump()));
  return false;
}

bool Take(const json& v, std::string& out, const std::string& where, const Context& c) {
  if (v.is_null()) {  // a null entry keeps its position as an empty text
    out.clear();
    return true;
  }
  if (v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  c.Fail(where, fmt::format("expected a text, found {}", v.dump()));
  return false;
}

// Members gather in a fresh `info`, so those the object leaves out take the defaults of
// ImpressionInfo, not the values `out` held. One bad member leaves `out` as it was.
bool Take(const json& v, ImpressionInfo& out, const std::string& where, const Context& c) {
  if (!v.is_object()) {
    c.Fail(where, "expected an object of blocker spawn settings");
    return false;
  }
  ImpressionInfo info;
  bool ok = true;
  for (const auto& [k, e] : v.items()) {
    std::string at = where + "." + k;
    if (k == "enable") {
      // With &= the call runs even after an earlier failure, so later members still report their
      // problems; && would skip them.
      ok &= Take(e, info.enable, at, c);
    } else if (k == "interval") {
      ok &= Take(e, info.interval, at, c);
    } else if (k == "minCount") {
      ok &= Take(e, info.minCount, at, c);
    } else if (k == "maxCount") {
      ok &= Take(e, info.maxCount, at, c);
    } else if (k == "spawnCount") {
      ok &= Take(e, info.spawnCount, at, c);
    } else {
      c.Fail(at, "no such setting");
      ok = false;
    }
  }
  if (ok) out = info;
  return ok;
}

// Plain fields have no absent state: for a number or a bool, null goes to Take and is reported as
// a problem instead of clearing the field.
template <class T>
void Field(const json& v, T& out, const std::string& where, const Context& c) {
  T value{};
  if (Take(v, value, where, c)) out = value;
}

// A null member clears the field, while a member missing from the object never gets here and
// leaves the field as it was.
void Field(const json& v, std::optional<std::string>& out, const std::string& where, const Context& c) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  if (!v.is_string()) return c.Fail(where, fmt::format("expected a text, found {}", v.dump()));
  out = v.get<std::string>();
}

// A list is taken whole or not at all: [1, "x", 3] for `panels` reports "panels[1]" and leaves the
// old list in place. The loop goes on after a bad entry to report the others too.
template <class T>
void Field(const json& v, std::optional<std::vector<T>>& out, const std::string& where, const Context& c) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  if (!v.is_array()) return c.Fail(where, fmt::format("expected a list, found {}", v.dump()));
  std::vector<T> list;
  list.reserve(v.size());
  bool ok = true;
  for (size_t i = 0; i < v.size(); ++i) {
    T e{};
    if (Take(v[i], e, fmt::format("{}[{}]", where, i), c)) {
      list.push_back(std::move(e));
    } else {
      ok = false;
    }
  }
  if (ok) out = std::move(list);
}

// Not being a template, this overload wins for bool lists. A bad entry is pushed as false, but the
// list is then dropped.
void Field(const json& v, std::optional<std::vector<bool>>& out, const std::string& where, const Context& c) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  if (!v.is_array()) return c.Fail(where, fmt::format("expected a list, found {}", v.dump()));
  std::vector<bool> list;
  bool ok = true;
  for (size_t i = 0; i < v.size(); ++i) {
    bool e = false;
    ok &= Take(v[i], e, fmt::format("{}[{}]", where, i), c);
    list.push_back(e);
  }
  if (ok) out = std::move(list);
}

using MemberReader = void (*)(const json&, LevelParams&, const std::string&, const Context&);

struct Member {
  std::string_view name;
  // A plain function pointer is enough because the lambdas below capture nothing, which also lets
  // the table be constexpr.
  MemberReader read;
};

// The stringised field name serves as the member name, and the array's length follows from the
// list. A field added to PEBBLO_LEVEL_FIELDS is thus read and written without further code,
// provided Field, Take and ToJson handle its type.
constexpr std::array kMembers{
#define PEBBLO_MEMBER(number, name, Kind)                                                       \
  Member{#name, [](const json& v, LevelParams& l, const std::string& where, const Context& c) { \
           Field(v, l.name, where, c);                                                          \
         }},
    PEBBLO_LEVEL_FIELDS(PEBBLO_MEMBER)
#undef PEBBLO_MEMBER
};

}  // namespace

// An ordered_json keeps insertion order, so members come out in the order of the field list, not
// by name.
Json LevelToJson(const LevelParams& level) {
  Json out = Json::object();
#define PEBBLO_PUT(number, name, Kind) Put(out, #name, level.name);
  PEBBLO_LEVEL_FIELDS(PEBBLO_PUT)
#undef PEBBLO_PUT
  return out;
}

// Fields that read well are stored even when others fail, so a caller that needs a complete level
// must check `problems`.
void LevelFromJson(const json& object, LevelParams& level, const std::string& at,
                   std::vector<TextProblem>& problems) {
  Context c{problems};
  if (!object.is_object()) return c.Fail(at, "expected a level object");
  for (const auto& [k, v] : object.items()) {
    const Member* m = nullptr;
    for (const Member& candidate : kMembers)
      if (candidate.name == k) m = &candidate;
    if (!m) {
      c.Fail(At(at, k), "no such level field");
      continue;
    }
    m->read(v, level, At(at, k), c);
  }
}

}  // namespace json_form

// Only the comma before the last brace goes: {"a":1,} becomes {"a":1}, while a dangling comma in a
// nested object stays and fails to parse.
std::string WithoutDanglingComma(std::string_view text) {
  std::string out(text);
  const size_t brace = out.find_last_not_of(" \t\r\n");
  // With the brace at 0, `brace - 1` below would wrap round and search the whole text.
  if (brace == std::string::npos || brace == 0 || out[brace] != '}') return out;
  const size_t before = out.find_last_not_of(" \t\r\n", brace - 1);
  if (before != std::string::npos && out[before] == ',') out.erase(before, 1);
  return out;
}

std::vector<TextProblem> ReadLevelTextInto(std::string_view text, LevelParams& level) {
  std::vector<TextProblem> problems;
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(WithoutDanglingComma(text));
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts the byte it stopped at from 1.
    TextPosition at = PositionOf(text, e.byte > 0 ? e.byte - 1 : 0);
    problems.push_back({"", fmt::format("not valid JSON: {}", e.what()), at.line, at.column});
    return problems;
  } catch (const nlohmann::json::exception& e) {
    // These exceptions carry no byte position, so line and column stay 0.
    problems.push_back({"", fmt::format("not valid JSON: {}", e.what())});
    return problems;
  }
  json_form::LevelFromJson(parsed, level, "", problems);
  return problems;
}

// One problem is enough to drop the whole level; a partly filled one is not returned.
LevelTextResult ReadLevelText(std::string_view text) {
  auto level = std::make_unique<Level>();
  std::vector<TextProblem> problems = ReadLevelTextInto(text, *level);
  if (!problems.empty()) return problems;
  return level;
}

// The lines are put together by hand because an indented dump would spread each list over many
// lines.
std::string WriteLevelText(const LevelParams& level) {
  json_form::Json object = json_form::LevelToJson(level);
  std::string out = "{\n";
  size_t i = 0;
  for (const auto& [k, v] : object.items()) {
    out += "\t";
    out += json_form::Json(k).dump();
    out += ": ";
    // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
    // would throw.
    out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += ++i < object.size() ? ",\n" : "\n";
  }
  out += "}\n";
  return out;
}

}  // namespace Data

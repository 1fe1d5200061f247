// The JSON text of the whole set ("Data.Root.txt") and its linked level files.
#include <fmt/format.h>

#include "data/json_file_system.h"
#include "data/level_json.h"
#include "data/level_json_values.h"

namespace Data {
namespace {

using json_form::Json;
using nlohmann::json;

// Turns the parsed tree into objects and gathers problems instead of stopping at the first, so one
// pass reports them all. `problems` is the caller's own list, and `ReadRootText` decides by it
// whether the result is kept. Each `where` is a path such as `themes[0].levels[3]`.
struct Reader {
  std::vector<TextProblem>& problems;
  std::vector<std::string>* origins;

  void Fail(std::string where, std::string what) { problems.push_back({std::move(where), std::move(what)}); }

  // Null clears the text; a value of another type is reported and leaves `out` as it was.
  void Text(const json& v, std::optional<std::string>& out, const std::string& where) {
    if (v.is_null()) {
      out.reset();
    } else if (v.is_string()) {
      out = v.get<std::string>();
    } else {
      Fail(where, "expected a text");
    }
  }

  void Int(const json& v, std::int32_t& out, const std::string& where) {
    // The unsigned test has to come first: converted to a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass the range test. A number written as 3.0 is
    // a floating-point value and is refused.
    if (v.is_number_integer() && !(v.is_number_unsigned() && v.get<std::uint64_t>() > INT32_MAX) &&
        v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX) {
      out = static_cast<std::int32_t>(v.get<std::int64_t>());
    } else {
      Fail(where, "expected a 32-bit whole number");
    }
  }

  // A string names a linked level file; anything else is read as a level written in place. A level
  // comes back even after a failure, so that later entries keep their index; the recorded problem
  // discards the whole set in the end.
  std::unique_ptr<Level> LevelEntry(const json& v, const std::string& where) {
    auto level = std::make_unique<Level>();
    if (v.is_string()) {
      // A linked level file.
      std::string name = v.get<std::string>();
      // Noted before the file is read, and once on either path, so `origins` runs parallel to the
      // levels in reading order even when a file is missing.
      if (origins) origins->push_back(name);
      std::optional<std::string> text = JsonFileSystem::Read(name);
      if (!text) {
        Fail(where, fmt::format("the level file {} is missing", name));
        return level;
      }
      for (TextProblem p : ReadLevelTextInto(*text, *level)) {
        // Puts the file's name in front of the place: for a level file `a`, the place `b` becomes
        // `a.txt: b`. Only `where` changes, so a line and column still refer to the linked file.
        p.where = p.where.empty() ? name + ".txt" : name + ".txt: " + p.where;
        problems.push_back(std::move(p));
      }
      return level;
    }
    if (origins) origins->push_back(where);
    json_form::LevelFromJson(v, *level, where, problems);
    return level;
  }

  std::unique_ptr<Episode> EpisodeEntry(const json& v, const std::string& where) {
    auto e = std::make_unique<Episode>();
    if (!v.is_object()) {
      Fail(where, "expected an episode object");
      return e;
    }
    // An unknown name is a problem, so a misspelt field is reported instead of silently keeping
    // its default. A field that is left out is accepted.
    for (const auto& [k, m] : v.items()) {
      std::string at = where + "." + k;
      if (k == "key")
        Text(m, e->key, at);
      else if (k == "Index")
        Int(m, e->Index, at);
      else if (k == "count")
        Text(m, e->count, at);
      else if (k == "requireStarCount")
        Int(m, e->requireStarCount, at);
      else if (k == "rewardCoin")
        Int(m, e->rewardCoin, at);
      else
        Fail(at, "no such episode field");
    }
    return e;
  }

  std::unique_ptr<Theme> ThemeEntry(const json& v, const std::string& where) {
    auto t = std::make_unique<Theme>();
    if (!v.is_object()) {
      Fail(where, "expected a theme object");
      return t;
    }
    for (const auto& [k, m] : v.items()) {
      std::string at = where + "." + k;
      if (k == "key") {
        Text(m, t->key, at);
      } else if (k == "id") {
        Text(m, t->id, at);
      } else if (k == "name") {
        Text(m, t->name, at);
      } else if (k == "levels" || k == "episodes") {
        // Null leaves the list absent, which differs from `[]`: the `emplace` below makes that a
        // present, empty list, and `WriteRootText` keeps the two apart.
        if (m.is_null()) continue;
        if (!m.is_array()) {
          Fail(at, "expected a list");
          continue;
        }
        if (k == "levels") {
          t->levels.emplace();
          for (size_t i = 0; i < m.size(); ++i)
            t->levels->push_back(LevelEntry(m[i], fmt::format("{}[{}]", at, i)));
        } else {
          t->episodes.emplace();
          for (size_t i = 0; i < m.size(); ++i)
            t->episodes->push_back(EpisodeEntry(m[i], fmt::format("{}[{}]", at, i)));
        }
      } else {
        Fail(at, "no such theme field");
      }
    }
    return t;
  }
};

}  // namespace

// Gives either the whole set or the list of problems. A syntax error ends the reading at once, as
// there is no tree to walk.
RootTextResult ReadRootText(std::string_view text, std::vector<std::string>* levelOrigins) {
  std::vector<TextProblem> problems;
  json parsed;
  try {
    parsed = json::parse(text);
  } catch (const json::parse_error& e) {
    // `e.byte` counts from 1, so an error at byte 1 lies at offset 0; the test keeps a 0 from
    // wrapping round.
    TextPosition at = PositionOf(text, e.byte > 0 ? e.byte - 1 : 0);
    problems.push_back({"", fmt::format("not valid JSON: {}", e.what()), at.line, at.column});
    return problems;
  } catch (const json::exception& e) {
    problems.push_back({"", fmt::format("not valid JSON: {}", e.what())});
    return problems;
  }
  if (!parsed.is_object()) {
    problems.push_back({"", "expected the level set object"});
    return problems;
  }
  Reader r{problems, levelOrigins};
  auto root = std::make_unique<Root>();
  // The parsed object is sorted by name, so members and their problems come in that order, not in
  // the order of the text. Of a repeated name the parser keeps the last value.
  for (const auto& [k, v] : parsed.items()) {
    if (k == "gameData") {
      if (v.is_null()) continue;
      if (!v.is_object()) {
        r.Fail("gameData", "expected an object");
        continue;
      }
      root->gameData = std::make_unique<GameData>();
      for (const auto& [gk, gv] : v.items()) {
        if (gk == "key") {
          r.Text(gv, root->gameData->key, "gameData.key");
        } else {
          r.Fail("gameData." + gk, "no such field");
        }
      }
    } else if (k == "themes") {
      if (v.is_null()) continue;
      if (!v.is_array()) {
        r.Fail("themes", "expected a list");
        continue;
      }
      root->themes.emplace();
      for (size_t i = 0; i < v.size(); ++i)
        root->themes->push_back(r.ThemeEntry(v[i], fmt::format("themes[{}]", i)));
    } else {
      r.Fail(k, "no such field of the level set");
    }
  }
  if (!problems.empty()) return problems;
  return root;
}

// Absent texts and lists are left out, while numbers are written even when 0. Levels are written
// in place, so a set read from linked files comes out as one text without links.
std::string WriteRootText(const Root& root) {
  Json out = Json::object();
  if (root.gameData) {
    Json g = Json::object();
    if (root.gameData->key) g["key"] = *root.gameData->key;
    out["gameData"] = g;
  }
  if (root.themes) {
    Json themes = Json::array();
    for (const auto& t : *root.themes) {
      Json tj = Json::object();
      if (t->key) tj["key"] = *t->key;
      if (t->id) tj["id"] = *t->id;
      if (t->name) tj["name"] = *t->name;
      if (t->levels) {
        Json levels = Json::array();
        for (const auto& l : *t->levels) levels.push_back(json_form::LevelToJson(*l));
        tj["levels"] = levels;
      }
      if (t->episodes) {
        Json episodes = Json::array();
        for (const auto& e : *t->episodes) {
          Json ej = Json::object();
          if (e->key) ej["key"] = *e->key;
          ej["Index"] = e->Index;
          if (e->count) ej["count"] = *e->count;
          ej["requireStarCount"] = e->requireStarCount;
          ej["rewardCoin"] = e->rewardCoin;
          episodes.push_back(ej);
        }
        tj["episodes"] = episodes;
      }
      themes.push_back(tj);
    }
    out["themes"] = themes;
  }
  // Indents with one tab per depth and keeps non-ASCII characters unescaped. Bytes that are not
  // valid UTF-8 become the replacement character; the default handler would throw.
  return out.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// Replaces existing keys by zero-based positions: the first level of the third theme gets
// "themes.2.levels.0". Inserting or moving an entry changes the keys of those behind it, and
// records are stored under their holder's key.
void AssignPositionalKeys(Root& root) {
  if (root.gameData) root.gameData->key = "gameData";
  // The lists are dereferenced without a test, so the counts must be 0 for an absent list.
  for (std::int32_t i = 0; i < root.ThemeCount(); ++i) {
    Theme& t = *(*root.themes)[i];
    t.key = fmt::format("themes.{}", i);
    for (std::int32_t j = 0; j < t.LevelCount(); ++j)
      (*t.levels)[j]->key = fmt::format("themes.{}.levels.{}", i, j);
    for (std::int32_t j = 0; j < t.EpisodeCount(); ++j)
      (*t.episodes)[j]->key = fmt::format("themes.{}.episodes.{}", i, j);
  }
}

}  // namespace Data

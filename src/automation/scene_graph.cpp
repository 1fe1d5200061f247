/*
 * Loads the scene graph resource and converts it between JSON values and structs. Get reads the
 * text, parses it and passes the result to FromValue, which accepts the layout that ToValue
 * writes. A failed parse is repeated with a second parser, only to describe where it stopped.
 */
#include "automation/scene_graph.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/value_io.h"

namespace Automation {
namespace {

// A null pointer or a value that is no list gives an empty vector, and entries that are not
// strings are dropped.
std::vector<std::string> Texts(const rt::Value* list) {
  std::vector<std::string> out;
  if (!list || !list->AsList()) return out;
  for (const rt::Value& v : *list->AsList())
    if (v.IsString()) out.push_back(*v.AsString());
  return out;
}

rt::Value List(const std::vector<std::string>& texts) {
  rt::Value::List out;
  for (const std::string& t : texts) out.emplace_back(t);
  return rt::Value(std::move(out));
}

/// The parser's error name, its message and where it stopped: " on Line:" and "  Col:", both from 1.
std::string ParseErrorText(const std::string& text) {
  try {
    (void)nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    int line = 1, col = 1;
    for (size_t i = 0; i + 1 < std::min(e.byte, text.size() + 1); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    return fmt::format("ParseError {} on Line:{}  Col:{}", e.what(), line, col);
  } catch (const nlohmann::json::exception& e) {
    return fmt::format("ParseError {}", e.what());
  }
  // Reached when this parser accepts text that the runtime's own parser refused, so there is no
  // position to report.
  return "ParseError";
}

}  // namespace

std::optional<SceneGraph> SceneGraph::Get() {
  std::optional<std::string> text = rt::Resources::ReadText(kResource);
  if (!text) {
    Kestrune::Diagnostics::Debugger::LogError("SceneGraph.txt is not exist");
    return std::nullopt;
  }
  rt::ParseResult parsed = rt::ParseJson(*text, kResource);
  if (!parsed.value) {
    Kestrune::Diagnostics::Debugger::LogError(ParseErrorText(*text));
    return std::nullopt;
  }
  return FromValue(*parsed.value);
}

rt::Value SceneGraph::ToValue() const {
  rt::Value::List scenes;
  for (const EngineScene& e : engineScenes) {
    rt::Value s;
    s.Set("name", rt::Value(e.name));
    s.Set("scenes", List(e.scenes));
    s.Set("popups", List(e.popups));
    scenes.push_back(std::move(s));
  }
  rt::Value out;
  out.Set("engineScenes", rt::Value(std::move(scenes)));
  return out;
}

std::optional<SceneGraph> SceneGraph::FromValue(const rt::Value& v) {
  const rt::Value* list = v.Find("engineScenes");
  // Without an engineScenes list there is no graph, and Get then returns nothing without logging.
  // Gaps inside an entry are tolerated: a missing name or list stays empty.
  if (!list || !list->AsList()) return std::nullopt;
  SceneGraph g;
  for (const rt::Value& e : *list->AsList()) {
    EngineScene s;
    if (const rt::Value* n = e.Find("name"); n && n->IsString()) s.name = *n->AsString();
    s.scenes = Texts(e.Find("scenes"));
    s.popups = Texts(e.Find("popups"));
    g.engineScenes.push_back(std::move(s));
  }
  return g;
}

}  // namespace Automation

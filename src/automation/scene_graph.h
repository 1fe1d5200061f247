#pragma once
/// The scene graph: every engine scene with the scene members and popups that can show in it, as
/// the build writes it into the resource "SceneGraph.json" from the scene files.
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/value.h"

namespace Automation {

struct SceneGraph {
  struct EngineScene {
    std::string name;
    std::vector<std::string> scenes;
    std::vector<std::string> popups;
  };
  std::vector<EngineScene> engineScenes;

  static constexpr const char* kResource = "SceneGraph.json";

  /// Reads the resource. Nothing, after an error line, when it is missing ("SceneGraph.txt is not
  /// exist") or cannot be parsed (the parser's message with its line and column).
  static std::optional<SceneGraph> Get();
  rt::Value ToValue() const;
  static std::optional<SceneGraph> FromValue(const rt::Value& v);
};

}  // namespace Automation

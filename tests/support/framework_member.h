#pragma once
/// Scene text for tests that build a small scene framework of their own: one member (a scene, a
/// popup or an overlay) as the framework expects it.
#include <string>

namespace test {

/// One framework member at the list depth of a root's children: its handler (with its fields, as a
/// YAML flow map), its camera at `depth`, its inactive curtain, then `children` (lines at the same
/// depth as the camera's).
inline std::string FrameworkMember(const std::string& name, const std::string& handler, int depth,
                                   const std::string& children = "") {
  return "      - name: " + name + "\n        components:\n          - " + handler +
         "\n        children:\n"
         "          - {name: cam, components: [{type: Camera, depth: " +
         std::to_string(depth) +
         "}]}\n"
         "          - {name: curtain, active: false, components: [{type: BoxCollider}]}\n" +
         children;
}

/// The framework's waiting indicator as its template file "templates/IndicatorWithMessage.yaml":
/// the indicator with its message label and the blocker that takes the touches meanwhile.
inline constexpr const char* kIndicatorTemplate =
    "object:\n  name: IndicatorWithMessage\n  components:\n"
    "    - {type: IndicatorWithMessage, message: /Text, boxCollider: /Blocker}\n"
    "  children:\n  - name: Text\n    components: [{type: Label}]\n"
    "  - name: Blocker\n    components: [{type: BoxCollider, size: [100, 100]}]\n";

}  // namespace test

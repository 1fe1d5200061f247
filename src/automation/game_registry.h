#pragma once
/// What a driver may call or read in the game by name: a fixed table, nothing found by a name from
/// the wire beyond it. The operations read and drive the screens and popups, the wallet and the
/// running game; none of them runs a command or opens a path that the caller gives.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Component;
class Value;
}  // namespace rt

namespace Automation {

class GameRegistry {
 public:
  /// Calls the operation `method` of the class `className` with its arguments taken from
  /// `params` (see `Arguments`). Throws "type not found : <class>" or "method not found : <method>"
  /// (both also asserted), and what the operation throws. Answers the result's text, "" when it
  /// has none.
  static std::string CallStatic(std::string_view className, std::string_view method, const rt::Value& params);
  /// The arguments of an operation of `count` text parameters: parameter i gets the member
  /// "p<i+1>" of `params` as text (a number or flag written as text), and none when that member is
  /// missing, whatever members follow it.
  static std::vector<std::optional<std::string>> Arguments(const rt::Value& params, std::size_t count);
  /// A property of a component the table knows (the running game's "State", "Score", "Moves");
  /// nothing when the table has none for it.
  static std::optional<std::string> Property(rt::Component& c, std::string_view name);
  /// A method without arguments of a component the table knows ("ToString"); nothing likewise.
  static std::optional<std::string> Method0(rt::Component& c, std::string_view name);
  /// "Class.method" for every operation, in table order.
  static std::vector<std::string> Operations();
};

}  // namespace Automation

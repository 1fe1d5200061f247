#pragma once
/// The two-player match's payloads and their wire form, the subset of the published binary object
/// format (MS-NRBF) that its messages need.
///
/// A payload is a `Value`: a boolean, a 32-bit integer, a double, a text, or a `Record` (an object
/// of a registered class, its members in the class's order). Only classes registered in a
/// `Registry` travel: writing an unregistered record fails, and a message naming a class that is
/// not registered, or registered with other members, does not read. The records read are the
/// stream header, library, class with members and types, system class with members and types (the
/// boxed primitives), string, primitive-typed member, null and message end; anything else (arrays,
/// references, class ids) is refused. Nothing the reader does depends on more than the bytes given.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Kestrune::MultiPlayer::Nrbf {

struct Record;
/// A member that holds nothing is `std::monostate`; a payload is never one.
using Value =
    std::variant<std::monostate, bool, std::int32_t, double, std::string, std::shared_ptr<const Record>>;

struct Record {
  std::string className;
  std::vector<std::pair<std::string, Value>> members;
  /// The member of that name, or nullptr.
  const Value* Find(std::string_view name) const;
};

/// What a member holds: one primitive, a text (or null), or any value.
enum class MemberKind { Boolean, Int32, Double, String, Object };

struct ClassShape {
  std::string name;     // full class name
  std::string library;  // the library that the class lives in
  std::vector<std::pair<std::string, MemberKind>> members;
};

/// The classes that may travel. Names are unique; registering a name again replaces its shape.
class Registry {
 public:
  void Register(ClassShape shape);
  const ClassShape* Find(std::string_view name) const;

 private:
  std::map<std::string, ClassShape, std::less<>> classes_;
};

/// Builds a record of a class; a helper for callers and tests.
std::shared_ptr<const Record> MakeRecord(std::string className,
                                         std::vector<std::pair<std::string, Value>> members);

/// The value's full type name, as logged ("System.Int32", a record's class name, "null").
std::string TypeName(const Value& value);

/// The wire form of `value`; none when it is null, holds a record whose class is not registered,
/// or a record whose members do not match its class (a logged error names the class).
std::optional<std::string> Write(const Value& value, const Registry& registry);

/// The value in `bytes`, which must hold exactly one message; none (with `why` set when given)
/// for anything malformed, truncated, over the nesting limit, or naming an unregistered class.
std::optional<Value> Read(std::string_view bytes, const Registry& registry, std::string* why = nullptr);

/// Records may nest this deep, and a message may hold this many records.
inline constexpr int kMaxDepth = 16;
inline constexpr int kMaxRecords = 4096;

}  // namespace Kestrune::MultiPlayer::Nrbf

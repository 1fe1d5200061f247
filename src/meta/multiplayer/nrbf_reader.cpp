// Reads one payload from the binary object format. Every count and length is checked against the
// bytes that are left before it is used, every class against the registry before its members are
// read, and every object id for uniqueness; the first fault ends the read with its reason.
#include <bit>
#include <map>
#include <set>

#include "meta/multiplayer/nrbf.h"
#include "meta/multiplayer/nrbf_common.h"

namespace Kestrune::MultiPlayer::Nrbf {
namespace {

// Thrown from any depth of the parse and caught in `Read`, so no method here has to pass a failure
// up by hand.
struct Fault {
  std::string why;
};

// Walks the payload once, front to back, with `pos_` as the only cursor. Each reading method
// consumes exactly the bytes it decodes, so the order of calls is the format itself. It keeps a
// view and a reference, so the bytes and the registry must outlive it; ids and libraries build up
// for one payload, and each read needs a fresh instance.
class Reader {
 public:
  Reader(std::string_view bytes, const Registry& registry) : in_(bytes), registry_(registry) {}

  Value Root() {
    if (Byte() != Code::kHeader) throw Fault{"no stream header"};
    std::int32_t rootId = Int32();
    Int32();  // the header id carries nothing for us
    // `||` runs left to right, which makes the first number read the major version and the second
    // the minor.
    if (Int32() != Code::kMajorVersion || Int32() != Code::kMinorVersion)
      throw Fault{"unknown format version"};
    if (rootId <= 0) throw Fault{"bad root id"};
    // Must be set before `Next`, because `ObjectId` compares every object id with it.
    rootId_ = rootId;
    Value value = Next(0, true);
    if (Byte() != Code::kMessageEnd) throw Fault{"no message end"};
    if (pos_ != in_.size()) throw Fault{"bytes after the message end"};
    if (std::holds_alternative<std::monostate>(value)) throw Fault{"null payload"};
    return value;
  }

 private:
  std::uint8_t Byte() {
    if (pos_ >= in_.size()) throw Fault{"truncated"};
    return static_cast<std::uint8_t>(in_[pos_++]);
  }
  std::int32_t Int32() {
    std::uint32_t u = 0;
    // Low byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. Building the value by shifts keeps the
    // result the same whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) u |= std::uint32_t{Byte()} << (8 * i);
    return static_cast<std::int32_t>(u);
  }
  double Double() {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= std::uint64_t{Byte()} << (8 * i);
    return std::bit_cast<double>(u);
  }
  bool Boolean() {
    std::uint8_t b = Byte();
    if (b > 1) throw Fault{"bad boolean"};
    return b == 1;
  }
  // The length comes in groups of seven bits, lowest group first, and a set high bit means another
  // byte follows. For example AC 02 is 44 + (2 << 7) = 300.
  std::string Text() {
    std::uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) throw Fault{"bad text length"};
      std::uint8_t b = Byte();
      // Four bytes have given 28 bits by now, so the fifth may add only three. The limit also
      // rules out its continuation bit, which ends the loop here and keeps the length below 2^31.
      if (shift == 28 && b > 0x07) throw Fault{"bad text length"};
      n |= std::uint32_t{b & 0x7fu} << shift;
      if (!(b & 0x80)) break;
    }
    // Comparing with the remaining bytes avoids a sum that could overflow, and the subtraction
    // can't wrap because `pos_` never passes the size.
    if (n > in_.size() - pos_) throw Fault{"truncated text"};
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  // Libraries and objects draw on one set of ids, so a library can't share a number with an object
  // either.
  void Id(std::int32_t id) {
    if (id <= 0 || !ids_.insert(id).second) throw Fault{"bad or repeated object id"};
  }
  // The root must be the object that the header names; nested ones must not be.
  void ObjectId(std::int32_t id, bool root) {
    if (root != (id == rootId_)) throw Fault{"object id does not match the root"};
    Id(id);
  }

  // Reads one whole record, with any libraries in front of it. `depth` is 0 for the root and grows
  // by one for each record held in a member, which bounds the recursion.
  Value Next(int depth, bool root) {
    if (depth > kMaxDepth) throw Fault{"nested too deep"};
    if (++records_ > kMaxRecords) throw Fault{"too many records"};
    std::uint8_t type = Byte();
    // Libraries are taken in a loop, so they add no depth, but each one still counts towards
    // `kMaxRecords`.
    while (type == Code::kLibrary) {
      std::int32_t id = Int32();
      Id(id);
      // The id is read in its own statement above because it comes before the name in the stream.
      // `Id` has already refused repeats, so this never meets an existing key.
      libraries_.emplace(id, Text());
      if (++records_ > kMaxRecords) throw Fault{"too many records"};
      type = Byte();
    }
    switch (type) {
      case Code::kObjectNull:
        if (root) throw Fault{"null payload"};
        return std::monostate{};
      case Code::kObjectString: {
        ObjectId(Int32(), root);
        return Text();
      }
      case Code::kMemberPrimitiveTyped:
        // A primitive at the top has to come boxed as a system class, which carries the object id
        // that the header names.
        if (root) throw Fault{"a bare primitive is no payload"};
        return Primitive(Byte());
      case Code::kSystemClassWithMembersAndTypes:
        return BoxedPrimitive(root);
      case Code::kClassWithMembersAndTypes:
        return Class(depth, root);
      default:
        throw Fault{"record type not read: " + std::to_string(type)};
    }
  }

  Value Primitive(std::uint8_t primitive) {
    switch (primitive) {
      case Code::kBoolean:
        return Boolean();
      case Code::kInt32:
        return Int32();
      case Code::kDouble:
        return Double();
      default:
        throw Fault{"primitive type not read: " + std::to_string(primitive)};
    }
  }

  Value BoxedPrimitive(bool root) {
    ObjectId(Int32(), root);
    std::string name = Text();
    std::uint8_t want;
    if (name == Code::kBooleanClass)
      want = Code::kBoolean;
    else if (name == Code::kInt32Class)
      want = Code::kInt32;
    else if (name == Code::kDoubleClass)
      want = Code::kDouble;
    else
      throw Fault{"system class not registered: " + name};
    // Each operand consumes its field as it is evaluated, so their order is the layout: member
    // count, member name, binary type, primitive type. The value follows directly.
    if (Int32() != 1 || Text() != Code::kBoxMember || Byte() != Code::kPrimitive || Byte() != want)
      throw Fault{"boxed primitive of another shape: " + name};
    return Primitive(want);
  }

  // The description comes in columns: all names, then all binary types, then the primitive types,
  // then the library id and at last the values. The loops run over the registered shape, never
  // over a count from the input.
  Value Class(int depth, bool root) {
    ObjectId(Int32(), root);
    std::string name = Text();
    const ClassShape* shape = registry_.Find(name);
    if (!shape) throw Fault{"class not registered: " + name};
    std::int32_t count = Int32();
    if (count < 0 || static_cast<std::size_t>(count) != shape->members.size())
      throw Fault{"member count does not match: " + name};
    for (auto& [member, kind] : shape->members)
      if (Text() != member) throw Fault{"member names do not match: " + name};
    for (auto& [member, kind] : shape->members)
      if (Byte() != Code::TypeOf(kind)) throw Fault{"member types do not match: " + name};
    // `&&` stops before `Byte` for a text or object member, which has no entry here. A String and
    // an Int32 member give the types 1, 0 and then the single byte 8.
    for (auto& [member, kind] : shape->members)
      if (Code::TypeOf(kind) == Code::kPrimitive && Byte() != Code::PrimitiveOf(kind))
        throw Fault{"member types do not match: " + name};
    auto library = libraries_.find(Int32());
    if (library == libraries_.end() || library->second != shape->library)
      throw Fault{"class from another library: " + name};
    auto record = std::make_shared<Record>();
    record->className = name;
    for (auto& [member, kind] : shape->members) record->members.emplace_back(member, Member(kind, depth));
    return std::shared_ptr<const Record>(std::move(record));
  }

  // Primitive members are bare bytes, since the class has already told their type; text and object
  // members are records of their own.
  Value Member(MemberKind kind, int depth) {
    switch (kind) {
      case MemberKind::Boolean:
        return Boolean();
      case MemberKind::Int32:
        return Int32();
      case MemberKind::Double:
        return Double();
      case MemberKind::String: {
        Value v = Next(depth + 1, false);
        if (!std::holds_alternative<std::monostate>(v) && !std::holds_alternative<std::string>(v))
          throw Fault{"a text member holds something else"};
        return v;
      }
      case MemberKind::Object:
        break;
    }
    return Next(depth + 1, false);
  }

  std::string_view in_;
  const Registry& registry_;
  std::size_t pos_ = 0;
  std::int32_t rootId_ = 0;
  int records_ = 0;
  std::set<std::int32_t> ids_;
  std::map<std::int32_t, std::string> libraries_;
};

}  // namespace

// `why` is written only on failure and may be null. Only `Fault` is caught, so something like a
// failed allocation still reaches the caller.
std::optional<Value> Read(std::string_view bytes, const Registry& registry, std::string* why) {
  try {
    return Reader(bytes, registry).Root();
  } catch (const Fault& fault) {
    if (why) *why = fault.why;
    return std::nullopt;
  }
}

}  // namespace Kestrune::MultiPlayer::Nrbf

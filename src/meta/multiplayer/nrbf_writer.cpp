// Writes payloads in the binary object format: a header, the libraries as they are first needed,
// every record inline in member order, and the message end.
#include <bit>
#include <map>

#include "app/debugger.h"
#include "meta/multiplayer/nrbf.h"
#include "meta/multiplayer/nrbf_common.h"

namespace Kestrune::MultiPlayer::Nrbf {
namespace {

using Kestrune::Diagnostics::Debugger;

// Appends to `out_` as it walks the value. Objects and libraries take their ids from `nextId_`,
// which starts at 2 because the root has 1; the reader refuses an id that occurs twice.
class Writer {
 public:
  explicit Writer(const Registry& registry) : registry_(registry) {}

  // On false, `out_` may hold part of a payload, so the caller must drop it, as `Write` does.
  bool Root(const Value& value) {
    Byte(Code::kHeader);
    Int32(Code::kRootId);
    Int32(Code::kHeaderId);
    Int32(Code::kMajorVersion);
    Int32(Code::kMinorVersion);
    bool ok = true;
    // A primitive at the top is boxed, because the reader takes no bare one as the root. Inside an
    // object member the shorter typed record is used instead.
    if (auto* b = std::get_if<bool>(&value)) {
      Box(Code::kBooleanClass, Code::kBoolean);
      Byte(*b ? 1 : 0);
    } else if (auto* i = std::get_if<std::int32_t>(&value)) {
      Box(Code::kInt32Class, Code::kInt32);
      Int32(*i);
    } else if (auto* d = std::get_if<double>(&value)) {
      Box(Code::kDoubleClass, Code::kDouble);
      Double(*d);
    } else if (auto* s = std::get_if<std::string>(&value)) {
      ObjectString(Code::kRootId, *s);
    } else if (auto* r = std::get_if<std::shared_ptr<const Record>>(&value); r && *r) {
      ok = Class(**r, Code::kRootId);
    } else {
      Debugger::LogError("Nrbf.Write : a payload is never null");
      return false;
    }
    Byte(Code::kMessageEnd);
    return ok;
  }

  std::string Take() { return std::move(out_); }

 private:
  void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void Int32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    // Low byte first, as the reader expects: 513 goes out as 01 02 00 00.
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void Double(double v) {
    auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void Text(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // 300 leaves 44 in the low seven bits and 2 above them, so it goes out as AC 02. The test
    // comes last so that an empty text still writes its one zero length byte.
    do {
      std::uint8_t b = n & 0x7f;
      n >>= 7;
      Byte(n ? (b | 0x80) : b);
    } while (n);
    out_.append(s);
  }
  void ObjectString(std::int32_t id, std::string_view s) {
    Byte(Code::kObjectString);
    Int32(id);
    Text(s);
  }
  // Writes everything but the value, which the caller must append at once. The id is fixed to the
  // root's, so this serves only a boxed root.
  void Box(std::string_view name, std::uint8_t primitive) {
    Byte(Code::kSystemClassWithMembersAndTypes);
    Int32(Code::kRootId);
    Text(name);
    Int32(1);
    Text(Code::kBoxMember);
    Byte(Code::kPrimitive);
    Byte(primitive);
  }

  // The record must have the registered members in the registered order, since the names and types
  // written are those of the shape and the values follow by position.
  bool Class(const Record& record, std::int32_t id) {
    const ClassShape* shape = registry_.Find(record.className);
    if (!shape) {
      Debugger::LogError("Nrbf.Write : class not registered : " + record.className);
      return false;
    }
    if (record.members.size() != shape->members.size()) {
      Debugger::LogError("Nrbf.Write : members do not match the class : " + record.className);
      return false;
    }
    // Must come before the class record starts: a first use writes a library record of its own,
    // which would otherwise land in the middle of this one.
    std::int32_t library = Library(shape->library);
    Byte(Code::kClassWithMembersAndTypes);
    Int32(id);
    Text(shape->name);
    Int32(static_cast<std::int32_t>(shape->members.size()));
    for (auto& [name, kind] : shape->members) Text(name);
    for (auto& [name, kind] : shape->members) Byte(Code::TypeOf(kind));
    for (auto& [name, kind] : shape->members)
      if (Code::TypeOf(kind) == Code::kPrimitive) Byte(Code::PrimitiveOf(kind));
    Int32(library);
    // The head is already out when a mismatch shows up, so false here spoils the whole payload. A
    // fault in a nested record is logged again by each class around it, which gives the path to
    // it.
    for (std::size_t i = 0; i < shape->members.size(); ++i) {
      if (record.members[i].first != shape->members[i].first ||
          !Member(shape->members[i].second, record.members[i].second)) {
        Debugger::LogError("Nrbf.Write : member " + shape->members[i].first +
                           " does not match the class : " + record.className);
        return false;
      }
    }
    return true;
  }

  // Writes the value only if it fits the kind, with no conversion: an int32 in a Double member
  // fails. The comma expressions write first and then yield true.
  bool Member(MemberKind kind, const Value& value) {
    switch (kind) {
      case MemberKind::Boolean:
        if (auto* b = std::get_if<bool>(&value)) return Byte(*b ? 1 : 0), true;
        return false;
      case MemberKind::Int32:
        if (auto* i = std::get_if<std::int32_t>(&value)) return Int32(*i), true;
        return false;
      case MemberKind::Double:
        if (auto* d = std::get_if<double>(&value)) return Double(*d), true;
        return false;
      case MemberKind::String:
        if (std::holds_alternative<std::monostate>(value)) return Byte(Code::kObjectNull), true;
        if (auto* s = std::get_if<std::string>(&value)) return ObjectString(nextId_++, *s), true;
        return false;
      case MemberKind::Object:
        break;
    }
    if (std::holds_alternative<std::monostate>(value)) return Byte(Code::kObjectNull), true;
    if (auto* s = std::get_if<std::string>(&value)) return ObjectString(nextId_++, *s), true;
    if (auto* r = std::get_if<std::shared_ptr<const Record>>(&value)) {
      if (!*r) return Byte(Code::kObjectNull), true;
      // The nested record takes its id before its library does. With 3 as the next id and a new
      // library, the record is 3 and the library 4, although the library stands first in the
      // stream.
      return Class(**r, nextId_++);
    }
    // Null, text and records have returned by now, so only the three primitives are left and
    // `std::get<double>` can't miss.
    Byte(Code::kMemberPrimitiveTyped);
    if (auto* b = std::get_if<bool>(&value)) return Byte(Code::kBoolean), Byte(*b ? 1 : 0), true;
    if (auto* i = std::get_if<std::int32_t>(&value)) return Byte(Code::kInt32), Int32(*i), true;
    return Byte(Code::kDouble), Double(std::get<double>(value)), true;
  }

  // The first use of a name writes its record and later ones only give back the id, so each
  // library appears once in a payload.
  std::int32_t Library(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    std::int32_t id = nextId_++;
    libraries_.emplace(name, id);
    Byte(Code::kLibrary);
    Int32(id);
    Text(name);
    return id;
  }

  const Registry& registry_;
  std::string out_;
  std::map<std::string, std::int32_t> libraries_;
  std::int32_t nextId_ = Code::kRootId + 1;
};

}  // namespace

// A new writer for each call, so ids and libraries start afresh with every payload.
std::optional<std::string> Write(const Value& value, const Registry& registry) {
  Writer writer(registry);
  if (!writer.Root(value)) return std::nullopt;
  return writer.Take();
}

}  // namespace Kestrune::MultiPlayer::Nrbf

#pragma once
// The record and type codes of the binary object format that the reader and writer share.
#include <cstdint>

#include "meta/multiplayer/nrbf.h"

namespace Kestrune::MultiPlayer::Nrbf::Code {

enum Record : std::uint8_t {
  kHeader = 0,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kMemberPrimitiveTyped = 8,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
};

enum BinaryType : std::uint8_t { kPrimitive = 0, kString = 1, kObject = 2 };

enum Primitive : std::uint8_t { kBoolean = 1, kDouble = 6, kInt32 = 8 };

inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
inline constexpr std::int32_t kRootId = 1;
// A boxed primitive is a system class with this one member.
inline constexpr const char* kBoxMember = "m_value";
// The system classes of the boxed primitives that travel.
inline constexpr const char* kBooleanClass = "System.Boolean";
inline constexpr const char* kInt32Class = "System.Int32";
inline constexpr const char* kDoubleClass = "System.Double";

// How a member of a kind is laid out: its binary type, and for a primitive its primitive type.
constexpr BinaryType TypeOf(MemberKind kind) {
  switch (kind) {
    case MemberKind::String:
      return kString;
    case MemberKind::Object:
      return kObject;
    default:
      return kPrimitive;
  }
}
constexpr Primitive PrimitiveOf(MemberKind kind) {
  switch (kind) {
    case MemberKind::Boolean:
      return kBoolean;
    case MemberKind::Double:
      return kDouble;
    default:
      return kInt32;
  }
}

}  // namespace Kestrune::MultiPlayer::Nrbf::Code

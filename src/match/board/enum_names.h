#pragma once
/// Enumerations of the rules whose member names the game itself uses as text: log lines ("STATE
/// CHANGED : PLAY => OVER"), goal slot names ("BOOSTER_LINE_BOMB", "SINKER_3") and assertion
/// messages. One list per enumeration gives both the members and `Name()`, so the two cannot drift.
///
///     #define PEBBLO_FRUIT(M) M(APPLE, 0) M(PEAR, 1)
///     PEBBLO_ENUM(FRUIT, PEBBLO_FRUIT)          // at namespace scope
///     PEBBLO_NESTED_ENUM(STATE, PEBBLO_STATE)   // inside a class: Board::STATE
///
/// `Name()` answers the member's name as written, or an empty view for a value that is no member.
#include <cstdint>
#include <string_view>

#define PEBBLO_ENUM_VALUE_(name, value) name = value,
#define PEBBLO_ENUM_CASE_(name, value) \
  case value:                          \
    return #name;

#define PEBBLO_ENUM(Enum, LIST)                                \
  enum class Enum : std::int32_t { LIST(PEBBLO_ENUM_VALUE_) }; \
  constexpr std::string_view Name(Enum e) {                    \
    switch (static_cast<std::int32_t>(e)) {                    \
      LIST(PEBBLO_ENUM_CASE_)                                  \
      default:                                                 \
        return {};                                             \
    }                                                          \
  }

#define PEBBLO_NESTED_ENUM(Enum, LIST)                         \
  enum class Enum : std::int32_t { LIST(PEBBLO_ENUM_VALUE_) }; \
  friend constexpr std::string_view Name(Enum e) {             \
    switch (static_cast<std::int32_t>(e)) {                    \
      LIST(PEBBLO_ENUM_CASE_)                                  \
      default:                                                 \
        return {};                                             \
    }                                                          \
  }

#pragma once
/// The binary form of the level set: one Protocol Buffers message `Data.Root` and nothing else (no
/// header, no length, no trailer), in the standard wire format. Field numbers come from the level's
/// field table (data/level_fields.h) and from the messages below:
///
/// | message        | fields (number, name; * repeated)                                         |
/// |----------------|---------------------------------------------------------------------------|
/// | Root           | 1 gameData, 2 themes*                                                     |
/// | GameData       | 1 key                                                                     |
/// | Theme          | 1 key, 2 id, 3 name, 8 levels*, 9 episodes*                               |
/// | Episode        | 1 key, 2 Index, 3 count (text), 4 requireStarCount, 5 rewardCoin          |
/// | ImpressionInfo | 1 enable, 2 interval, 3 minCount, 4 maxCount, 5 spawnCount                |
/// | Level          | the 218 fields of the table, ascending, `author` (1000) last              |
///
/// Writing: fields in ascending number; scalars that are 0 or false and absent strings and lists
/// are left out unless `Zeros::Written` is asked (the authoring form); repeated numbers are written
/// one field per element, never packed. An empty entry of a repeated text is written as an empty
/// text, so a cell array keeps its 81 positions.
///
/// Reading: the last occurrence of a single field wins; repeated numbers are read unpacked or
/// packed, and separate runs of one field are joined in order; unknown fields are skipped. Truncated
/// data, a wire type that a known field cannot be read from, a boolean other than 0 or 1 and a length
/// past its message are errors: nothing is returned, and the error names the message and field.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "data/model.h"

namespace Data {

class DataBuilder {
 public:
  /// Whether scalars that are 0, false or 0.0 are written.
  enum class Zeros { Skipped, Written };

  /// The position of each message type in the type list of the format, its "type key".
  enum class Key { Episode = 0, GameData = 1, ImpressionInfo = 2, Level = 3, Root = 4, Theme = 5 };
  /// The type key of a message class, or -1 for any other type.
  template <class T>
  static constexpr int GetKeyImpl() {
    if constexpr (std::is_same_v<T, Episode>)
      return static_cast<int>(Key::Episode);
    else if constexpr (std::is_same_v<T, GameData>)
      return static_cast<int>(Key::GameData);
    else if constexpr (std::is_same_v<T, ImpressionInfo>)
      return static_cast<int>(Key::ImpressionInfo);
    else if constexpr (std::is_same_v<T, Level>)
      return static_cast<int>(Key::Level);
    else if constexpr (std::is_same_v<T, Root>)
      return static_cast<int>(Key::Root);
    else if constexpr (std::is_same_v<T, Theme>)
      return static_cast<int>(Key::Theme);
    else
      return -1;
  }

  /// The encoded set.
  static std::string Encode(const Root& root, Zeros zeros = Zeros::Skipped);
  static std::string Encode(const Level& level, Zeros zeros = Zeros::Skipped);
  static std::string Encode(const ImpressionInfo& info, Zeros zeros = Zeros::Skipped);
  static std::string Encode(const Episode& episode, Zeros zeros = Zeros::Skipped);

  /// A decoded set, or the reason it could not be decoded. Decoding makes every holder of the set,
  /// so they register in the record pool (data/context_holder.h).
  using RootResult = std::variant<std::unique_ptr<Root>, std::string>;
  static RootResult DecodeRoot(std::string_view bytes);
  /// One level message, for tools and tests; the error text as above.
  using LevelResult = std::variant<std::unique_ptr<Level>, std::string>;
  static LevelResult DecodeLevel(std::string_view bytes);
};

}  // namespace Data

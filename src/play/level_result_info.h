#pragma once
/// The records that the play screen hands to its clear and fail popups: which level, how it went.
/// Plain values, passed by value in the popup's `std::any`.
#include <cstdint>
#include <string>

namespace Data {
class Level;
}

/// "ClearPopup"'s parameter, made after the clear has been recorded.
struct ClearInfo {
  Data::Level* level = nullptr;
  /// The level's stored grade before this clear (0 to 3).
  std::int32_t prevGrade = 0;
  /// This clear's grade, 1 to 3.
  std::int32_t currGrade = 0;
  std::int32_t score = 0;
  /// The level's global index.
  std::int32_t levelNumber = 0;
  /// Always "PlayScene".
  std::string fromScene;
};

/// "FailPopup"'s parameter.
struct FailInfo {
  Data::Level* level = nullptr;
  std::int32_t score = 0;
};

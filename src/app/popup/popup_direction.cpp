/*
 * Builds the two tables that pair direction and ease values with their names in scene files. Each
 * is a function-local static, built on the first call and shared by later ones.
 */
#include "app/popup/popup_direction.h"

#include <string>
#include <utility>
#include <vector>

const rt::FieldCodec& DirectionCodec() {
  static const rt::EnumCodec<DIRECTION> codec({{DIRECTION::NONE, "NONE"},
                                               {DIRECTION::UP, "UP"},
                                               {DIRECTION::DOWN, "DOWN"},
                                               {DIRECTION::LEFT, "LEFT"},
                                               {DIRECTION::RIGHT, "RIGHT"},
                                               {DIRECTION::RANDOM, "RANDOM"}});
  return codec;
}

const rt::FieldCodec& EaseCodec() {
  static const rt::EnumCodec<rt::Ease> codec([] {
    std::vector<std::pair<rt::Ease, std::string>> names;
    // Runs from value 0 up to InOutElastic; an ease numbered beyond it would have no name here.
    for (int e = 0; e <= static_cast<int>(rt::Ease::InOutElastic); ++e)
      names.emplace_back(static_cast<rt::Ease>(e), rt::EaseName(static_cast<rt::Ease>(e)));
    return names;
  }());
  return codec;
}

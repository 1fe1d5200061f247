#pragma once
/// The sides a popup's body slides from and to, and the ease table the popup animations share.
#include <cstdint>

#include "runtime/core/field_codec.h"
#include "runtime/tween/ease.h"

enum class DIRECTION : int32_t { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4, RANDOM = 5 };

/// Scene files name directions ("LEFT") and eases ("OutElastic").
const rt::FieldCodec& DirectionCodec();
const rt::FieldCodec& EaseCodec();

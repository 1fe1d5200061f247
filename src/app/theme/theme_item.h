#pragma once
/// The records of a theme: per themed object and theme, whether the object shows, its colour, an
/// offset of its place and, for sprites, which collection and picture it uses.
///
/// A sprite collection is an atlas, by name: the themes list their collections in one shared
/// order, so that a collection of one theme stands for the one at the same place in another.
#include <string>

#include <glm/vec2.hpp>

#include "runtime/core/color.h"
#include "runtime/core/field_codec.h"

struct ThemeItem {
  std::string themeName;
  bool enabled = true;
  rt::Color color = rt::Color::White();
  glm::vec2 offset{0, 0};

  virtual ~ThemeItem() = default;
  bool operator==(const ThemeItem&) const = default;
};

/// Adds the pressed colour of a button.
struct ThemeItemColorUpDown : ThemeItem {
  rt::Color downColor = rt::Color::White();
  bool operator==(const ThemeItemColorUpDown&) const = default;
};

/// Adds the collection (an atlas name) and the picture; an empty name keeps the picture shown.
struct ThemeItemSprite : ThemeItem {
  std::string collection;
  std::string spriteName;
  bool operator==(const ThemeItemSprite&) const = default;
};

template <>
struct rt::CodecOf<ThemeItem> {
  static const FieldCodec& Get();
};
template <>
struct rt::CodecOf<ThemeItemColorUpDown> {
  static const FieldCodec& Get();
};
template <>
struct rt::CodecOf<ThemeItemSprite> {
  static const FieldCodec& Get();
};

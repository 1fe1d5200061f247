#pragma once
/// Kind look-ups shared by the cell's sources: the running engine's kind object of an exact class.
#include <string>

#include "match/elements/panel_definition.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_definition.h"

namespace board_internal {

/// The engine's piece kind whose class is exactly T (or derives from it when no exact one is
/// listed); null without an engine or such a kind.
template <class T>
T* PieceKind(const GameManager* gm) {
  if (gm == nullptr) return nullptr;
  T* derived = nullptr;
  for (PieceDefinition* pd : gm->PieceTypes) {
    auto* kind = dynamic_cast<T*>(pd);
    if (kind == nullptr) continue;
    if (&kind->Type() == &T::StaticType()) return kind;
    if (derived == nullptr) derived = kind;
  }
  if (derived != nullptr) return derived;
  for (const auto& [name, component] : gm->typeDict) {
    if (auto* kind = dynamic_cast<T*>(component); kind != nullptr && &kind->Type() == &T::StaticType())
      return kind;
  }
  return nullptr;
}

template <class T>
T* PanelKind(const GameManager* gm) {
  if (gm == nullptr) return nullptr;
  for (PanelDefinition* pnd : gm->PanelTypes) {
    auto* kind = dynamic_cast<T*>(pnd);
    if (kind != nullptr && &kind->Type() == &T::StaticType()) return kind;
  }
  for (const auto& [name, component] : gm->typeDict) {
    if (auto* kind = dynamic_cast<T*>(component); kind != nullptr && &kind->Type() == &T::StaticType())
      return kind;
  }
  return nullptr;
}

/// The kind is exactly of class T.
template <class T, class K>
bool IsExactly(const K* kind) {
  return kind != nullptr && &kind->Type() == &T::StaticType();
}

}  // namespace board_internal

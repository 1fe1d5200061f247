#pragma once
/// `LocalPositionPin`: holds chosen axes of its object's local position against other movement,
/// at the engine callbacks chosen (creation, first frame, every physics step, every frame, after
/// every frame's updates).
///
/// A refresh sets the local position to `offset` (`isAbsolute`) or to the remembered position plus
/// `offset`. A locked axis remembers its value at creation, so it returns there (plus the offset) at
/// every refresh; an unlocked axis remembers its current value, so it moves on by the offset at
/// every refresh.
#include <glm/vec3.hpp>

#include "runtime/core/component.h"

class LocalPositionPin : public rt::Component {
  RT_COMPONENT(LocalPositionPin)
 public:
  bool onCreate = false, onFirstFrame = false, onPhysics = false, onFrame = false, onLateFrame = false;
  bool isAbsolute = false;
  glm::vec3 offset{0.0f};
  bool lockX = false, lockY = false, lockZ = false;
  /// Working value: the position the offset is added to.
  glm::vec3 originPosition{0.0f};

  void Refresh();

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
};

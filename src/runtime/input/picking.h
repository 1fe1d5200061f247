#pragma once
/// Picking: which collider a pixel of the game area hits.
///
/// The cameras are asked from the highest depth down (the one drawn last first), and only those
/// whose viewport holds the pixel; a camera that draws into a texture picks nothing. Through a
/// camera, the pixel becomes a world point; the colliders that contain it, enabled, on active
/// objects whose layer is in the camera's culling mask and not clipped away there by a
/// `ClipMask` at or above them (what is not drawn is not pressed), are candidates. The nearest wins: the
/// lowest world z of its object. Among equal z, the one later in hierarchy order wins (scenes in load order,
/// then depth first, children in order: a child beats its parent, a later sibling an earlier one), just as it
/// is drawn over them. The first camera with a candidate answers; the pick is the same for the same scene,
/// whatever the order in which colliders were made or enabled.
///
/// Cameras reach picking as views. By default the views are the engine's cameras
/// (`Camera::AllByDepth`); a test, a tool or an editor viewport may supply its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "runtime/core/ref.h"

namespace rt {

class Collider;
class Object;

/// What picking needs of a camera.
struct PickView {
  /// The camera this view stands for, if any.
  AnyRef camera;
  /// Bit i set: colliders on objects of layer i are hit.
  uint32_t cullingMask = 0xffffffffu;
  /// Whether the pixel lies in the view's viewport; false once its camera is gone.
  std::function<bool(const glm::vec2& pixel)> contains;
  /// The pixel as a world point; nothing once its camera is gone.
  std::function<std::optional<glm::vec3>(const glm::vec2& pixel)> toWorld;
};

struct PickHit {
  Collider* collider = nullptr;
  Object* object = nullptr;
  /// The pixel in the world, through the view that answered.
  glm::vec3 world{0, 0, 0};
  PickView view;
};

class Picking {
 public:
  /// Answers the views in drawing order: lowest depth first, as `Camera::AllByDepth` does.
  using ViewSource = std::function<std::vector<PickView>()>;

  /// What the pixel hits, or nothing.
  static std::optional<PickHit> Pick(const glm::vec2& pixel);
  /// What the pixel hits through one view only (also when its viewport does not hold the pixel).
  static std::optional<PickHit> PickIn(const PickView& view, const glm::vec2& pixel);

  /// The views picking asks, in drawing order.
  static std::vector<PickView> Views();
  /// Replaces where the views come from; an empty function restores the engine's cameras.
  static void SetViewSource(ViewSource source);

  /// Whether `a` comes after `b` in hierarchy order (and so is drawn, and picked, over it).
  static bool IsLaterInHierarchy(const Object& a, const Object& b);
};

}  // namespace rt

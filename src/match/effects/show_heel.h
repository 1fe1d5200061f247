#pragma once
/// `ShowHeel`: the marshmallow run, a decoration that editor wiring plays. Up to three marshmallow
/// figures, each with its shadow, stand about the origin and then hop away along fixed paths in a
/// random order, squashing on every landing, with a jump sound on each hop of the first figure;
/// after about 2.9 s the whole group hides.
///
/// The hop paths are a fixed table of seven points each (`GetPathPosition`). They were taken from
/// spline curves authored beside the figures; `SetPathPosition` rebuilds the table from those curves
/// and logs where it differs, so that a moved curve is noticed. Paths 1 and 2 are the same track.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/tween/tween.h"

class BezierSpline;
namespace rt {
class Object;
}

class ShowHeel : public rt::Component {
  RT_COMPONENT(ShowHeel)
 public:
  /// Number of fixed paths.
  static constexpr int kPathCount = 7;
  /// Seconds from one hop to the next.
  static constexpr float kHopStep = 0.375f;

  /// The hop points of path `index` in local x, y (z -5, unused by the run); none above 6.
  static std::optional<std::vector<glm::vec3>> GetPathPosition(int index);

  /// Places the figures, shows the group and starts the run `CoShowHeelAnimation`.
  void ShowAnimation();
  /// Builds `localPaths` once: one fixed path per curve in `marshmallowPaths`.
  void SetLocalPathPosition();
  /// Orders the figures at random; the first three stand near the origin and are shown, any
  /// others are hidden.
  void SetPosition();
  /// Every figure, shown or hidden, hops along its own random path; then the group hides. Paths run
  /// out after seven figures, and later figures stay put.
  rt::Task CoShowHeelAnimation();
  /// The authoring check: rebuilds `localPaths` from the curves (in the parent's space, to two
  /// decimals) and logs an error for each path that differs from the fixed table, with the rebuilt
  /// points written out as code.
  void SetPathPosition();

  std::vector<rt::Ref<rt::Object>> marshmallows;
  std::vector<rt::Ref<rt::Object>> marshmallowShadows;
  std::vector<rt::Ref<BezierSpline>> marshmallowPaths;
  std::vector<rt::Ref<rt::Object>> tmpMarshmallows;
  std::vector<rt::Ref<rt::Object>> tmpMarshmallowShadows;
  std::optional<std::vector<std::vector<glm::vec3>>> localPaths;
  /// Hops per path.
  int dotCnt = 7;
  /// The running hops; inactive when none.
  rt::Tween seq;

 protected:
  void OnDisable() override;

 private:
  rt::TaskHandle running_;
};

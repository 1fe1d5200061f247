#include "match/effects/shining.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(Shining, rt::Component) {
  d.Field("duration", &Shining::duration);
  d.Field("isClockwise", &Shining::isClockwise);
}

void Shining::OnEnable() {
  static constexpr float kFullTurn = 360.0f;
  tweener.Kill();
  Obj().SetLocalEuler({0, 0, 0});
  // A whole turn ends where it began, so it is asked for beyond 360 degrees: otherwise the
  // shortest way from 0 to 360 is no turn at all.
  tweener = Obj()
                .RotateTo({0, 0, isClockwise ? -kFullTurn : kFullTurn}, duration, true)
                .SetEase(rt::Ease::Linear)
                .SetLoops(-1, rt::LoopType::Restart);
}

void Shining::OnDisable() {
  tweener.Kill();
  tweener = {};
}

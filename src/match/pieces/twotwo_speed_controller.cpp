/*
 * Supplies flight timing through one registered instance: `Awake` publishes it, `OnDestroy`
 * withdraws it, and `Current` hands out a copy, so a flight keeps the values it read even if the
 * instance goes away later.
 */
#include "match/pieces/twotwo_speed_controller.h"

#include "app/popup/popup_direction.h"
#include "runtime/core/describe.h"

TwotwoSpeedController* TwotwoSpeedController::me = nullptr;

RT_DESCRIBE(TwotwoSpeedController, rt::Component) {
  d.Field("fromStart2NextPos_Min", &TwotwoSpeedController::fromStart2NextPos_Min);
  d.Field("fromStart2NextPos_Max", &TwotwoSpeedController::fromStart2NextPos_Max);
  d.Field("stayTime", &TwotwoSpeedController::stayTime);
  d.Field("fromNextPosToTarget_Min", &TwotwoSpeedController::fromNextPosToTarget_Min);
  d.Field("fromNextPosToTarget_Max", &TwotwoSpeedController::fromNextPosToTarget_Max);
  d.Field("easeFromStart2NextPos", &TwotwoSpeedController::easeFromStart2NextPos, EaseCodec());
  d.Field("easeFromNextPos2Target", &TwotwoSpeedController::easeFromNextPos2Target, EaseCodec());
}

void TwotwoSpeedController::Awake() { me = this; }

void TwotwoSpeedController::OnDestroy() {
  // When a second instance has replaced this one in `me`, destroying the older must not unregister
  // the newer.
  if (me == this) me = nullptr;
}

TwotwoSpeedController::Timing TwotwoSpeedController::Current() {
  if (me == nullptr) return {};
  // Filled by position: the order must match `Timing`'s declarations, since swapped floats would
  // still compile.
  return {me->fromStart2NextPos_Min,   me->fromStart2NextPos_Max,   me->stayTime,
          me->fromNextPosToTarget_Min, me->fromNextPosToTarget_Max, me->easeFromStart2NextPos,
          me->easeFromNextPos2Target};
}

#pragma once
/// `TwotwoSpeedController`: the timing of a 2 x 2 piece's flight, set in the play scene. A flight
/// lifts off over a time drawn from [`fromStart2NextPos_Min`, `fromStart2NextPos_Max`], hovers
/// `stayTime`, and reaches its target over a time drawn from [`fromNextPosToTarget_Min`,
/// `fromNextPosToTarget_Max`]. The instance made last registers itself in `me` and leaves it when
/// destroyed; without one the flights use these defaults. Main thread only.
#include "runtime/core/component.h"
#include "runtime/tween/ease.h"

class TwotwoSpeedController : public rt::Component {
  RT_COMPONENT(TwotwoSpeedController)
 public:
  /// The live instance, or null.
  static TwotwoSpeedController* me;

  void Awake() override;
  void OnDestroy() override;

  /// The timing a flight uses: the live instance's fields, else the defaults.
  struct Timing {
    float fromStart2NextPos_Min = 0.15f;
    float fromStart2NextPos_Max = 0.15f;
    float stayTime = 0.7f;
    float fromNextPosToTarget_Min = 0.3f;
    float fromNextPosToTarget_Max = 0.3f;
    rt::Ease easeFromStart2NextPos = rt::Ease::Linear;
    rt::Ease easeFromNextPos2Target = rt::Ease::Linear;
  };
  static Timing Current();

  float fromStart2NextPos_Min = Timing{}.fromStart2NextPos_Min;
  float fromStart2NextPos_Max = Timing{}.fromStart2NextPos_Max;
  float stayTime = Timing{}.stayTime;
  float fromNextPosToTarget_Min = Timing{}.fromNextPosToTarget_Min;
  float fromNextPosToTarget_Max = Timing{}.fromNextPosToTarget_Max;
  rt::Ease easeFromStart2NextPos = Timing{}.easeFromStart2NextPos;
  rt::Ease easeFromNextPos2Target = Timing{}.easeFromNextPos2Target;
};

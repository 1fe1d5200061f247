#pragma once
// The records behind `Tween` handles. Private to the tween engine.
#include <memory>
#include <vector>

#include "runtime/core/task_scheduler.h"
#include "runtime/tween/tween.h"

namespace rt::detail {

inline constexpr double kEndless = 1e300;

struct TweenRecord {
  virtual ~TweenRecord() = default;

  uint32_t serial = 0;
  TweenId id;
  AnyRef target;
  bool hasTarget = false;
  /// What the tween moves ("MoveLocalY", "float", "sequence"), named in the line of a failure.
  const char* kind = "tween";

  float delay = 0;
  float duration = 0;  // one loop; for a speed-based tween, the speed until it begins
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float easeParam = kDefaultOvershoot;
  float easePeriod = 0;
  bool relative = false;
  bool from = false;
  bool speedBased = false;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  TweenCallback onStart, onUpdate, onStep, onComplete;

  double elapsed = 0;  // delay included
  int lastLoop = 0;
  bool started = false;
  bool playing = true;
  bool complete = false;
  bool completing = false;  // inside CompleteNow
  bool killed = false;
  bool fresh = false;  // made during the tween phase: first update on the next step
  bool inSequence = false;
  std::vector<TaskScheduler::Token> waiters;

  bool Endless() const { return loops < 0; }
  double Full() const { return Endless() ? kEndless : static_cast<double>(duration) * loops; }
  /// Full duration as a part of a sequence, where endless loops play once.
  double FullInSequence() const { return Endless() ? duration : Full(); }
  virtual bool IsSequence() const { return false; }

  /// Reads the start value; computes the duration of a speed-based tween.
  virtual void Startup() {}
  /// Applies the eased progress of loop `loop`.
  virtual void Evaluate(float eased, int loop) {}
};

struct SequenceItem {
  double at = 0;
  uint32_t child = 0;  // record index, 0 for a callback
  uint32_t childSerial = 0;
  TweenCallback callback;
  bool fired = false;
};

struct SequenceRecord final : TweenRecord {
  SequenceRecord() {
    ease = Ease::Linear;
    kind = "sequence";
  }
  bool IsSequence() const override { return true; }
  std::vector<SequenceItem> items;
  double lastAppendAt = 0;
};

/// Names what the tween made last moves; the engine's own helpers call it right after making one.
void SetLastKind(const char* kind);

}  // namespace rt::detail

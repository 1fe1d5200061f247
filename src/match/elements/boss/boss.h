#pragma once
/// `Boss`: the boss of a boss level, reached through `Boss::Current` (null when no boss is enabled),
/// and `BossProgress`, its health bar. Both follow `QRVRelay::OnChangeBossHealth`.
#include <cstdint>
#include <string>

#include "match/board/board_fwd.h"
#include "match/elements/boss/boss_type.h"
#include "runtime/core/component.h"
#include "runtime/core/task.h"

class Boss : public rt::Component {
  RT_COMPONENT(Boss)
 public:
  /// The boss of the running level, or null.
  static Boss* Current();
  /// Its `BOSS_TYPE` as a number (1 shortens the wait before bonus time).
  int32_t type = 0;
  bool Dead() const;
  /// For BOSS_TYPE 1 to 7 replaces the form by its pooled form at (0, -0.2, 0), unit scale; any other
  /// type asserts "Boss.SetForm Type is error. type : " + the type's name and changes nothing.
  void SetForm(BOSS_TYPE type);
  void SetActiveBossForm();
  rt::Task CoAnimateAppearBoss(Callback callback);
};

class BossProgress : public rt::Component {
  RT_COMPONENT(BossProgress)
 public:
  /// Refreshes the bar from the engine's boss health.
  void SetProgress();
};

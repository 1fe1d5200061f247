#pragma once
/// The moves counter (`TimeOrMove`) and the score bar with its three stars (`ScoreProgress`) of the
/// play overlay. Both follow the hub while enabled and leave it when disabled.
///
/// The counter warns at `WARNING_MOVE_AMOUNT` moves and below, with a pulse of the number and a
/// low-moves banner that slides in from its home position each time. The bar shows score /
/// the third threshold, empty when that is 0 or missing; each star plays its effect once a level.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "runtime/anim/particle_system.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween.h"

class TimeOrMove : public rt::Component {
  RT_COMPONENT(TimeOrMove)
 public:
  /// Kept as the counter has it; it has no time mode.
  static constexpr float WARNING_TIME_AMOUNT = 10.0f;
  static constexpr int32_t WARNING_MOVE_AMOUNT = 5;

  void OnEnable() override;
  void OnDisable() override;
  void OnGameReady();
  void OnGameStart();
  void OnChangeRemainMove(int32_t moves);
  /// The sparkle on the counter during bonus time.
  void StartBonusEffect();
  /// The number pulses red, without end; a running pulse is stopped first.
  void StartWarningEffect();
  /// Ends the pulse and restores the number's scale; its tint stays until the next ready or start.
  void StopWarningEffect();
  /// A pop of `go`; completes a pop already running on it. Asserts and answers an empty tween when
  /// `go` is missing.
  rt::Tween AnimateGain(rt::Object* go);

  rt::Ref<rt::Label> clearCondition;
  rt::Ref<rt::Label> count;
  rt::Ref<rt::Object> warningMessage;
  rt::Ref<rt::ParticleSystem> bonusEffect;
  rt::Tween warningSeq;
  /// Where the banner stands when it is not sliding; taken at its first slide.
  std::optional<glm::vec3> warningHome;
};

class ScoreProgress : public rt::Component {
  RT_COMPONENT(ScoreProgress)
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnGameReady();
  void OnGameStart();
  void OnChangeScore(int64_t score);
  void OnAchieveStar(int32_t grade);

  rt::Ref<rt::Label> scoreText;
  rt::Ref<rt::SpriteRenderer> progressFg;
  /// The three star marks along the bar, configured with the component.
  std::vector<rt::Ref<rt::SpriteRenderer>> stars = std::vector<rt::Ref<rt::SpriteRenderer>>(3);
  std::array<bool, 3> isAchievedScores{};
  float boarder = 1.0f / 3.0f;
  /// The slice borders the bar is drawn with at its present width.
  float leftBorder = 0.0f;
  float rightBorder = 0.0f;
};

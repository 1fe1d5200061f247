#pragma once
/// Tweens: values that move over time, and sequences of them.
///
///     obj.MoveLocalY(2, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
///     Tween s = tween::Sequence();
///     s.Append(a.ScaleTo(1.2f, 0.5f)).Insert(0.5f, a.ScaleTo(1, 0.5f)).SetLoops(-1, LoopType::Restart);
///     co_await s;   // inside a task: waits until it completes or is killed
///
/// The rules a level relies on, since a cell settles only when its tween completes:
/// - a tween updates in the tween phase of each step; one made during that phase (by a callback)
///   starts on the next step. Empty and zero-length tweens and sequences complete on their first
///   update, in the order they were made;
/// - the start value is read when the tween begins, after its delay;
/// - the default ease is OutQuad (sequences are linear);
/// - `Complete` jumps to the end and fires the completion unless told not to; on an endless loop it
///   does nothing and returns; `Kill` fires nothing;
/// - killing or completing by target spares sequences and the tweens inside them;
/// - callbacks may start, kill and complete tweens, their own included;
/// - a tween whose target has been destroyed is killed, silently.
/// An exception that escapes a callback or setter is logged and kills that tween.
///
/// `Tween` is a small handle. Once its tween has been killed or has completed the handle reads as
/// inactive and every setter on it does nothing.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "runtime/core/color.h"
#include "runtime/core/ref.h"
#include "runtime/tween/ease.h"

namespace rt {

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

/// A tween's identifier: a number (often an object's instance id, or id + 1), or a text.
class TweenId {
 public:
  TweenId() = default;
  TweenId(int id) : v_(int64_t{id}) {}              // NOLINT(google-explicit-constructor)
  TweenId(int64_t id) : v_(id) {}                   // NOLINT(google-explicit-constructor)
  TweenId(std::string id) : v_(std::move(id)) {}    // NOLINT(google-explicit-constructor)
  TweenId(const char* id) : v_(std::string(id)) {}  // NOLINT(google-explicit-constructor)
  bool Empty() const { return std::holds_alternative<std::monostate>(v_); }
  bool operator==(const TweenId&) const = default;

 private:
  std::variant<std::monostate, int64_t, std::string> v_;
};

using TweenCallback = std::function<void()>;

class Tween {
 public:
  Tween() = default;

  /// Not yet killed and not yet complete.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Duration of one loop, or of all loops.
  float Duration(bool includeLoops = false) const;
  /// Seconds played since the tween began, delay excluded.
  float Elapsed() const;

  // Settings; they apply before the tween begins.
  Tween& SetEase(Ease ease, float param = kDefaultOvershoot, float period = 0);
  Tween& SetDelay(float seconds);
  /// `loops` -1 loops for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// Starts at the given value and ends at the value the property has when the tween begins.
  Tween& From(bool relative = false);
  /// The duration given was a speed in units per second.
  Tween& SetSpeedBased(bool speedBased = true);
  Tween& SetId(TweenId id);
  Tween& SetTarget(const Identity* target);
  /// Runs on unscaled time.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  /// With auto-kill off a completed tween stays, can be restarted, and must be killed.
  Tween& SetAutoKill(bool autoKill);

  Tween& OnStart(TweenCallback cb);
  Tween& OnUpdate(TweenCallback cb);
  /// After every loop.
  Tween& OnStepComplete(TweenCallback cb);
  Tween& OnComplete(TweenCallback cb);

  void Pause();
  void Play();
  /// Back to the beginning and playing; the start value is kept.
  void Restart();
  void Kill(bool complete = false);
  void Complete(bool withCallbacks = true);

  // Sequences only. A tween put into a sequence is played by it and no longer on its own.
  Tween& Append(Tween t);
  Tween& Join(Tween t);
  Tween& Insert(float at, Tween t);
  Tween& Prepend(Tween t);
  Tween& AppendInterval(float seconds);
  Tween& PrependInterval(float seconds);
  Tween& AppendCallback(TweenCallback cb);
  Tween& InsertCallback(float at, TweenCallback cb);

  struct Awaiter {
    uint32_t index, serial;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
  };
  /// Waits until the tween completes or is killed.
  Awaiter operator co_await() const { return {index_, serial_}; }

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenEngine;
  Tween(uint32_t index, uint32_t serial) : index_(index), serial_(serial) {}
  uint32_t index_ = 0;
  uint32_t serial_ = 0;
};

namespace tween {

/// A tween of any value through a getter and a setter. `target`, when given, ties the tween to an
/// object or component: it is killed once that is destroyed, and found by `KillTarget`.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float seconds,
         const Identity* target = nullptr);
Tween To(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set, glm::vec2 end,
         float seconds, const Identity* target = nullptr);
Tween To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, glm::vec3 end,
         float seconds, const Identity* target = nullptr);
Tween To(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, glm::vec4 end,
         float seconds, const Identity* target = nullptr);
Tween To(std::function<Color()> get, std::function<void(const Color&)> set, Color end, float seconds,
         const Identity* target = nullptr);
/// Euler angles in degrees; the shortest way unless `beyond360`.
Tween Rotate(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, glm::vec3 end,
             float seconds, bool beyond360, const Identity* target = nullptr);
/// Through `points` from the current value, straight lines, at constant speed.
Tween Path(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
           std::vector<glm::vec3> points, float seconds, const Identity* target = nullptr);
/// An empty sequence, ready to be filled.
Tween Sequence();
/// Calls `cb` after `seconds`.
Tween DelayedCall(float seconds, TweenCallback cb);

}  // namespace tween

}  // namespace rt

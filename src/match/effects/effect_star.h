#pragma once
/// `EffectStar`: a sparkle. Three line sprites spin together about the object's origin for a tenth
/// of a second, fading in quickly; then they hide. `Act` fires it (editor wiring calls it), and a
/// second `Act` during a sparkle starts it over.
///
/// The fade of the last 0.02 s is computed as (0.02 - tick) / 0.02, which rises to 1 as the sparkle
/// ends instead of falling; the lines hide at the end all the same.
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Object;
}

class EffectStar : public rt::Component {
  RT_COMPONENT(EffectStar)
 public:
  /// Length of one sparkle in seconds.
  static constexpr float TARGET_TICK = 0.1f;

  /// Hides the three lines and forgets any sparkle.
  void Init();
  /// Fires the sparkle (`Run`).
  void Act();
  /// Shows the lines stacked in depth at the origin, picks a random starting angle, and starts the
  /// spin task `CoIRUN`.
  void Run();
  /// Sets the colour of `go`'s renderer to white at `alpha`; a missing object is asserted.
  void Alpha(rt::Object* go, float alpha);
  /// Hides the three lines.
  void OnDone();
  /// The spin: one step a frame while `tick` lasts, then one more frame and `OnDone`.
  rt::Task CoIRUN();

  /// The three line sprites; each carries a renderer.
  std::vector<rt::Ref<rt::Object>> lines;
  /// Degrees per second; `Run` sets it.
  float angleSpeed = 0;
  /// Current angle in degrees.
  float myAngle = 0;
  /// Seconds left of the sparkle.
  float tick = 0;

 protected:
  void Awake() override;

 private:
  void ShowLines(bool shown);
  rt::TaskHandle running_;
};

#pragma once
/// `InputPatternManager`: strokes drawn over a 3 x 3 grid of spots on the screen, as strings of
/// spot digits, each calling the callback registered for it.
///
/// The spots are numbered as on a numeric keypad: 1 2 3 at the bottom, 7 8 9 at the top. A stroke
/// starts with a press on a spot, adds each new spot it enters (a spot may come again later:
/// "12321"), and when it lifts on a spot the callback of the string it drew runs. A press between
/// spots records nothing until the next press. The manager hears the finger through the events of
/// `InputManager`, from its first frame, and stops hearing them when it is destroyed.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "app/singleton.h"
#include "app/widgets/input_manager.h"
#include "runtime/core/ref.h"

namespace rt {
class Camera;
}

class InputPatternManager : public SingletonComponent<InputPatternManager> {
  RT_COMPONENT(InputPatternManager)
 public:
  /// A callback has identity, so that the one registered can be told from another that does the
  /// same: keep the pointer to unregister it.
  using Callback = std::shared_ptr<const std::function<void()>>;
  static Callback MakeCallback(std::function<void()> f) {
    return std::make_shared<const std::function<void()>>(std::move(f));
  }

  /// Adds a callback for a pattern. An empty pattern or no callback is a failed assertion and adds
  /// nothing; a pattern already registered keeps its callback.
  static void RegisterPattern(const std::string& pattern, Callback callback);
  /// Removes the pattern, only when `callback` is the one registered (the same pointer); the
  /// assertions are those of `RegisterPattern`.
  static void UnRegisterPattern(const std::string& pattern, const Callback& callback);

  /// The spot under a pointer position (pixels of the game area), 1 to 9, or -1 between spots
  /// or without a camera.
  int PatternIndex(const glm::vec3& position) const;

  rt::Camera* ViewCamera() const { return viewCamera_.Get(); }
  void SetViewCamera(rt::Camera* camera) { viewCamera_ = camera; }
  const std::string& Pattern() const { return pattern_; }

 protected:
  void Start() override;

 private:
  void OnMouseDown(const glm::vec3& position);
  void OnMouseDrag(const glm::vec3& position);
  void OnMouseUp(const glm::vec3& position);

  rt::Ref<rt::Camera> viewCamera_;
  int patternIndex_ = -1;
  std::string pattern_;
  std::map<std::string, Callback> map_;
  InputManager::PointerEvent::Subscription down_, drag_, up_;
};

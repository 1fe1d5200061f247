/*
 * Builds a digit string from the pointer events and looks it up in a map of callbacks when the
 * stroke ends. patternIndex_ holds the last spot entered and guards the stroke: a press between
 * spots sets it to -1, and drag and up then do nothing. Registration works on the singleton
 * instance at once, but strokes are heard only after Start has subscribed.
 */
#include "app/widgets/input_pattern_manager.h"

#include <cmath>

#include "app/debugger.h"
#include "app/sprites/device_screen.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

RT_DESCRIBE(InputPatternManager, rt::Component) { d.Field("viewCamera", &InputPatternManager::viewCamera_); }

namespace {

using Debugger = Kestrune::Diagnostics::Debugger;

/// A spot's third of the view: -1, 0 or 1 from the centre.
int Third(float v, float half) {
  if (v < -half / 3) return -1;
  if (v < half / 3) return 0;
  return 1;
}

}  // namespace

void InputPatternManager::RegisterPattern(const std::string& pattern, Callback callback) {
  Debugger::Assert(!pattern.empty());
  Debugger::Assert(callback && *callback);
  if (pattern.empty() || !callback || !*callback) return;
  Instance()->map_.try_emplace(pattern, std::move(callback));
}

void InputPatternManager::UnRegisterPattern(const std::string& pattern, const Callback& callback) {
  Debugger::Assert(!pattern.empty());
  Debugger::Assert(callback && *callback);
  if (pattern.empty() || !callback || !*callback) return;
  auto& map = Instance()->map_;
  auto it = map.find(pattern);
  if (it != map.end() && it->second == callback) map.erase(it);
}

void InputPatternManager::Start() {
  if (viewCamera_.Empty()) viewCamera_ = DeviceScreen::MainCamera();
  down_ = InputManager::onMouseDown().Subscribe([this](glm::vec3 p) { OnMouseDown(p); });
  drag_ = InputManager::onMouseDrag().Subscribe([this](glm::vec3 p) { OnMouseDrag(p); });
  up_ = InputManager::onMouseUp().Subscribe([this](glm::vec3 p) { OnMouseUp(p); });
}

int InputPatternManager::PatternIndex(const glm::vec3& position) const {
  const rt::Camera* cam = viewCamera_.Get();
  if (!cam) return -1;
  // Taking the offset from the camera's own position keeps the grid fixed to the view when the
  // camera moves.
  glm::vec3 v = cam->ScreenToWorld({position.x, position.y}) - cam->Obj().Position();
  float hh = cam->OrthographicSize();
  float hw = hh * cam->Aspect();
  int c = Third(v.x, hw), r = Third(v.y, hh);
  // With hw 9 and hh 6 the spot centres lie at 0 and 6 either side across, 0 and 4 either side in
  // height, and the radius is 1.5. The offset (5.5, -3.5) gives c 1 and r -1, is about 0.7 from
  // (6, -4), and answers 1 - 3 + 5 = 3.
  float cx = hw * static_cast<float>(c) * 2 / 3, cy = hh * static_cast<float>(r) * 2 / 3;
  if (std::hypot(v.x - cx, v.y - cy) < (hw + hh) / 10) return c + 3 * r + 5;
  return -1;
}

void InputPatternManager::OnMouseDown(const glm::vec3& position) {
  patternIndex_ = PatternIndex(position);
  if (patternIndex_ >= 0) pattern_ = std::to_string(patternIndex_);
}

void InputPatternManager::OnMouseDrag(const glm::vec3& position) {
  if (patternIndex_ < 0) return;
  int i = PatternIndex(position);
  // Leaving spot 5 for a gap and coming back to it adds no second 5, since patternIndex_ keeps the
  // last spot across gaps.
  if (i >= 0 && i != patternIndex_) {
    patternIndex_ = i;
    pattern_ += std::to_string(i);
  }
}

void InputPatternManager::OnMouseUp(const glm::vec3& position) {
  if (patternIndex_ < 0 || PatternIndex(position) < 0) return;
  auto it = map_.find(pattern_);
  if (it == map_.end()) return;
  Callback call = it->second;  // the callback may unregister itself
  (*call)();
}

#pragma once
/// `ScrollView`: a carousel of scene objects in the world.
///
/// The items hang under one item root, a direct child of the view's object. The player drags on
/// the view's collider; the root follows the finger along the line between the current item and
/// the neighbour the drag leads to (half as fast against it, past the ends, or with one item), and
/// when the finger lifts it settles so that the current item stands where the root started. A drag
/// longer than a whole spacing moves on to the neighbour at once; a release after more than
/// `bounceBackRate` of the spacing towards the neighbour moves on to it, a shorter one falls back.
/// A drag that runs more than 60 degrees off its axis moves nothing, and nothing moves until the
/// drag is longer than `margin`.
///
/// Scroll begin, scroll and scroll end reach the screen as the events below and, when
/// `targetObject` and the message's name are set, as named messages to it with the view's object
/// as argument (a target without a receiver is an error). The view reads the pointer itself each
/// frame through `viewCamera` (the main camera unless set), and does nothing while the game is
/// paused or the camera or the collider is off. A set-up that breaks the rules above is a warning
/// at creation; the view then works in the item root's local space as if the view and root were
/// unscaled.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"

namespace rt {
class Camera;
class Object;
}  // namespace rt

class ScrollView : public rt::Component {
  RT_COMPONENT(ScrollView)
 public:
  /// Makes item `index` (at most the last) current and settles the root on it over `time`
  /// seconds, or at once; a settle still running jumps to its end first.
  void SetScrollIndex(int index, float time);
  int GetScrollIndex() const { return currentIndex_; }
  /// Raises scroll end.
  void ScrollEnd();

  rt::Event<ScrollView&> onScrollBegin, onScroll, onScrollEnd;
  /// The current drag has not yet passed `margin`.
  bool marginLock = true;

  // Scene set-up, for code that builds a view.
  void SetViewCamera(rt::Camera* camera);
  void SetItems(rt::Object* itemRoot, const std::vector<rt::Object*>& items);
  void SetMargin(float margin) { margin_ = margin; }
  void SetBounceBackSpeed(float speed) { bounceBackSpeed_ = speed; }
  void SetHaveExpendSlot(bool on) { haveExpendSlot_ = on; }
  void SetMessages(rt::Object* target, std::string begin, std::string scroll, std::string end);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Raise(const std::string& message, rt::Event<ScrollView&>& event);
  /// Whether the pointer's ray through the view camera hits the view's own collider first.
  bool HitsView() const;
  glm::vec3 PointerWorld() const;
  void PressStep();
  void DragStep();
  void ReleaseStep();
  int LastIndex() const { return static_cast<int>(items_.size()) - 1; }
  glm::vec3 ItemLocal(int index) const;

  rt::Ref<rt::Camera> viewCamera_;
  bool haveExpendSlot_ = false;
  rt::Ref<rt::Object> itemRoot_;
  std::vector<rt::Ref<rt::Object>> items_;
  float margin_ = 0;
  float scrollSensitivity_ = 1;
  float bounceBackSpeed_ = 1;
  float bounceBackRate_ = 0.25f;
  glm::vec2 defaultDirection_{1, 0};
  rt::Ref<rt::Object> targetObject_;
  std::string messageScrollBegin_, messageScroll_, messageScrollEnd_;

  int currentIndex_ = 0;
  int targetIndex_ = 0;
  glm::vec3 initPosition_{0}, rootPosition_{0}, downPosition_{0}, currentPosition_{0};
  bool buttonDown_ = false;
};

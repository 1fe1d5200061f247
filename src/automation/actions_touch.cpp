// The touch actions: they reach the game as the finger does, through the engine's input queue at
// the screen position the driver sends, so the board's trackers and the buttons hear a real press.
#include <glm/vec2.hpp>

#include "automation/action_kinds.h"
#include "automation/server.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/input/pointer_handler.h"

namespace Automation {
namespace {

void Push(rt::PointerAction action, glm::vec2 at) {
  rt::PointerEvent e;
  e.action = action;
  e.position = at;
  rt::Input::PushPointer(e);
}

class PointerAction : public JobRequest {
 public:
  using JobRequest::JobRequest;

 protected:
  glm::vec2 At() const { return {Number("x"), Number("y")}; }
  // The element must exist; the press itself goes where the position is, as a finger's would.
  void CheckElement() const { Elements::GetElementById(TextOr("elementId")); }
};

// Moves the finger to the driver's position, then takes `Steps` there: a click is a press and a
// release, the others one step each.
template <rt::PointerAction... Steps>
class Touch final : public PointerAction {
 public:
  using PointerAction::PointerAction;
  std::optional<Reply> Process() override {
    CheckElement();
    for (rt::PointerAction step : {rt::PointerAction::Move, Steps...}) Push(step, At());
    return Reply::Text("");
  }
};

using ClickElement = Touch<rt::PointerAction::Down, rt::PointerAction::Up>;
using TouchDownElement = Touch<rt::PointerAction::Down>;
using TouchMoveElement = Touch<>;
using TouchUpElement = Touch<rt::PointerAction::Up>;

// Presses, holds for "duration" seconds of engine time, releases: one step a frame.
class TouchLongClickElement final : public PointerAction {
 public:
  enum class EState { STAGE_1 = 0, STAGE_2 = 1, STAGE_3 = 2 };
  using PointerAction::PointerAction;

  EState State() const {
    if (endTime_ == 0) return EState::STAGE_1;
    return startTime_ < endTime_ ? EState::STAGE_2 : EState::STAGE_3;
  }

  std::optional<Reply> Process() override {
    CheckElement();
    float now = static_cast<float>(rt::time::Now());
    if (endTime_ == 0) {
      startTime_ = now;
      endTime_ = startTime_ + Number("duration");
      // A zero duration still needs a time after the start, so the release comes next step.
      if (endTime_ <= startTime_) endTime_ = startTime_ + 1e-6f;
      Push(rt::PointerAction::Move, At());
      Push(rt::PointerAction::Down, At());
      return std::nullopt;
    }
    if (now < endTime_) return std::nullopt;
    startTime_ = endTime_ = 0;
    Push(rt::PointerAction::Up, At());
    return Reply::Text("");
  }

 private:
  float startTime_ = 0;
  float endTime_ = 0;
};

// Taps the server's own object, which nothing listens on: kept as drivers know it.
class ComplexTapElement final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    rt::Object* server = rt::Engine::FindObject("AutomationServer");
    if (!server) return Reply::Text("");
    rt::PointerEventData e;
    e.position = e.pressPosition = {Number("x"), Number("y")};
    e.target = server;
    e.over = true;
    e.tap = true;
    for (std::size_t i = 0; i < server->ComponentCount(); ++i)
      if (auto* h = dynamic_cast<rt::PointerHandler*>(server->ComponentAt(i))) {
        h->OnPointerDown(e);
        h->OnPointerUp(e);
        h->OnPointerTap(e);
      }
    return Reply::Text("");
  }
};

}  // namespace

void AddTouchActions(std::vector<ActionKind>& out) {
  out.push_back(Kind<ClickElement>("ClickElement"));
  out.push_back(Kind<ComplexTapElement>("ComplexTapElement"));
  out.push_back(Kind<TouchDownElement>("TouchDownElement"));
  out.push_back(Kind<TouchLongClickElement>("TouchLongClickElement"));
  out.push_back(Kind<TouchMoveElement>("TouchMoveElement"));
  out.push_back(Kind<TouchUpElement>("TouchUpElement"));
}

}  // namespace Automation

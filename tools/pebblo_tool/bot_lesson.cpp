/*
 * Answers an open lesson with pointer events. Follow runs once a frame, times the current phase
 * and decides when an answer is due; Answer then picks a drag, a button or a tap, and the helpers
 * turn cells and objects into pixels. The frame and answer counters belong to one phase and
 * restart when the phase pointer changes.
 */
#include "bot_lesson.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

#include <glm/vec2.hpp>

#include "app/scene/scene.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "tutorial/tutorial_overlay_handler.h"

namespace tool::bot {
namespace {

using Phase = TutorialOverlayHandler::Phase;

std::optional<glm::vec2> OnScreen(rt::Object* o) {
  rt::Camera* cam = o ? Scene::FindCameraForObject(o) : nullptr;
  if (!cam) return std::nullopt;
  return cam->WorldToScreen(o->Position());
}

bool Shown(const rt::Ref<rt::Object>& o) { return o.Get() && o.Get()->ActiveInHierarchy(); }

void Click(glm::vec2 at) {
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
}

void Drag(glm::vec2 a, glm::vec2 b) {
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, a});
  rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left, (a + b) * 0.5f});
  rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left, b});
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, b});
}

/// The holes of the swap that the hand mimes (from the cell it starts on, one cell the way it
/// moves); nothing when the phase mimes none.
std::optional<std::pair<rt::Object*, rt::Object*>> HandSwap(const Phase& p) {
  // Indexed by dir, with entry 0 unused: from cell (3,4), dir 2 gives (4,4) and dir 3 gives (3,3).
  static constexpr int dx[] = {0, 0, 1, 0, -1}, dy[] = {0, 1, 0, -1, 0};
  if (p.blks.empty() || !p.isTouchOnTarget || p.dir < 1 || p.dir > 4) return std::nullopt;
  // masks is read with the indexes of blks, so unequal lengths could pair a cell with the wrong
  // hole or read past the end.
  if (p.pivot < 0 || p.pivot >= static_cast<int>(p.blks.size()) || p.masks.size() != p.blks.size())
    return std::nullopt;
  const KXCommon::Point from = p.blks[static_cast<size_t>(p.pivot)];
  const KXCommon::Point to{from.X + dx[p.dir], from.Y + dy[p.dir]};
  auto at = std::ranges::find(p.blks, to);
  if (at == p.blks.end()) return std::nullopt;
  return std::pair{p.masks[static_cast<size_t>(p.pivot)].Get(),
                   p.masks[static_cast<size_t>(at - p.blks.begin())].Get()};
}

}  // namespace

bool LessonFollower::Follow(std::optional<std::string>& stuck) {
  TutorialOverlayHandler* overlay = TutorialOverlayHandler::instance.Get();
  if (!overlay) {
    // Forgetting the phase makes the next lesson start its counts afresh, even if its first phase
    // sits at the same address.
    phase_ = nullptr;
    framesWithoutPhase_ = 0;
    return false;
  }
  const Phase* p = overlay->Current();
  // Between phases the lesson waits for the board to settle and its dialog to slide.
  if (p != phase_) {
    phase_ = p;
    framesInPhase_ = 0;
    answersToPhase_ = 0;
  }
  if (!p) {
    if (++framesWithoutPhase_ >= kGapLimit && !stuck)
      stuck = fmt::format("lesson {}: no phase follows in {} frames",
                          overlay->GetActiveTutorialId().value_or("?"), kGapLimit);
    return true;
  }
  framesWithoutPhase_ = 0;
  ++framesInPhase_;
  // Falls due at frames 30, 270 and 510 of the phase; at frame 750 all three answers are spent and
  // the phase is reported as stuck.
  const int64_t dueAt = kEnterFrames + static_cast<int64_t>(answersToPhase_) * kAnswerLimit;
  if (framesInPhase_ < dueAt || stuck) return true;
  if (answersToPhase_ == kAnswers) {
    stuck = fmt::format("lesson {}: doing what its phase shows does not end it",
                        overlay->GetActiveTutorialId().value_or("?"));
    return true;
  }
  // Counts the phase on its first answer only; a retry raises just answersToPhase_.
  if (answersToPhase_++ == 0) ++answered_;
  if (auto problem = Answer(*overlay))
    stuck = fmt::format("lesson {}: {}", overlay->GetActiveTutorialId().value_or("?"), *problem);
  return true;
}

std::optional<std::string> LessonFollower::Answer(TutorialOverlayHandler& overlay) {
  const Phase& p = *overlay.Current();
  if (auto swap = HandSwap(p)) {
    auto a = OnScreen(swap->first), b = OnScreen(swap->second);
    if (!a || !b) return "the hand's cells have no hole on the screen";
    Drag(*a, *b);
    return std::nullopt;
  }
  // Done is tried before Next; a button that is shown but has no camera is passed over.
  if (Shown(overlay.buttons))
    for (const rt::Ref<rt::Object>& button : {overlay.doneBtn, overlay.nextBtn})
      if (Shown(button)) {
        if (auto at = OnScreen(button.Get())) {
          Click(*at);
          return std::nullopt;
        }
      }
  // With several holes and no swap to mime, nothing tells which one to tap, so only a single hole
  // is taken.
  if (p.masks.size() == 1)
    if (auto at = OnScreen(p.masks.front().Get())) {
      Click(*at);
      return std::nullopt;
    }
  return "its phase shows nothing to do";
}

}  // namespace tool::bot

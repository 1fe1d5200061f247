#pragma once
/// What a lesson's phase shows a player, to tell one phase from the next. A phase that ends is freed,
/// and the lesson may make the next one at the same address, so its address says nothing: a test
/// tells phases apart by what they show, and by the moment between two phases when none shows.
#include <optional>
#include <string>
#include <vector>

#include "app/tools/point.h"
#include "runtime/core/object.h"
#include "tutorial/tutorial_overlay_handler.h"

namespace test {

struct PhaseShown {
  std::vector<KXCommon::Point> cells;  // the spotlighted cells
  std::vector<std::string> focus;      // the paths of the spotlighted objects
  std::string text;
  int hand = 0;  // the way the hand moves
  bool operator==(const PhaseShown&) const = default;

  /// What `lesson`'s current phase shows; nothing when no lesson is open or it is between phases.
  static std::optional<PhaseShown> Of(const TutorialOverlayHandler* lesson) {
    const TutorialOverlayHandler::Phase* p = lesson ? lesson->Current() : nullptr;
    if (!p) return std::nullopt;
    PhaseShown shown{.cells = p->blks, .focus = {}, .text = p->text, .hand = p->dir};
    for (const rt::Ref<rt::Object>& o : p->focusObj)
      shown.focus.push_back(o.Get() ? o.Get()->Path() : std::string());
    return shown;
  }
};

/// Whether `lesson` still shows the phase `shown`. A test that asks every frame sees the phase go
/// even when the next one shows the same, as none is current between the two.
inline bool StillShows(const TutorialOverlayHandler* lesson, const PhaseShown& shown) {
  const std::optional<PhaseShown> now = PhaseShown::Of(lesson);
  return now && *now == shown;
}

}  // namespace test

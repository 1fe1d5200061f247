#pragma once
/// How the game opens: the engine scene "title", entered through the scene framework.
///
/// Entering the member "Title" creates the title's handler, which asks for consent and starts the
/// platform (boot/main_scene_handler.h); the back key (Escape) works from the first frame. A notice
/// about the saved progress is queued behind the consent dialog.
///
/// A copy of the game refused because another holds the profile does not start: it shows the title's
/// background and the notice, whose button ends it, and nothing else runs.
#include <optional>

#include "boot/store_notice.h"

namespace rt {
class Scene;
}

namespace boot {

inline constexpr const char* kTitleScene = "title";

/// Loads and enters the title; null, with an error, when the assets hold no title scene.
rt::Scene* EnterTitle(const std::optional<StoreNotice>& notice);

}  // namespace boot

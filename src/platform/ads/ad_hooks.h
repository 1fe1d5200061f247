#pragma once
/// The ad manager's answers for the hooks of the scene framework, which cannot include it. The
/// start-up calls this once, after the other hooks are set; every answer reaches the manager
/// through `Kestrune::Context::AdManager` and, while there is none, answers as if no advert were
/// ever due (a completion still runs, a frame later).
struct SceneHooks;

namespace Kestrune::Promotion {

void PlugAdHooks(SceneHooks& scene);

}  // namespace Kestrune::Promotion

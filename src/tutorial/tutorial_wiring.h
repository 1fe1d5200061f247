#pragma once
/// Plugs the tutorials into the rules' and the play screen's hooks (match/engine/play_hooks.h,
/// play/tutorial_hooks.h), which otherwise answer as if no tutorial existed. `UnplugTutorials`
/// empties those hooks again.
namespace tutorial {

void PlugTutorials();
void UnplugTutorials();

}  // namespace tutorial

#pragma once
/// The editor's window contents, drawn with Dear ImGui once a frame over the engine's picture:
/// the grid of the open level with the game's sprites (and the pointer's painting on it), the
/// palette, the inspector grouped by topic, the level bar with open, previous and next, save and
/// save as new, the modified mark, and the question before unsaved changes are dropped.
///
/// Call between `ImGui::NewFrame` and `ImGui::Render`.

namespace Editor {

class EditorSession;

/// The editor's screen. `play` is called when the designer asks to try the level.
void DrawEditor(EditorSession& session, void (*play)());
/// The inspector of the open level's goals and parameters, grouped by topic.
void DrawInspector(EditorSession& session);
/// The small bar over the play scene while a level is tried: "Back to the editor" calls `back`.
void DrawTrialBar(void (*back)());

}  // namespace Editor

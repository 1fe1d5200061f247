#pragma once
/// The editor's window contents, drawn with Dear ImGui once a frame over the engine's picture:
/// the grid of the open level with the game's sprites (and the pointer's painting on it), the
/// palette, the inspector grouped by topic, the level bar with open, previous and next, save and
/// save as new, the modified mark, and the question before unsaved changes are dropped; the level
/// bar's menu reaches the folder tools and the boss attack conversion.
///
/// Call between `ImGui::NewFrame` and `ImGui::Render`.

union SDL_Event;

namespace Editor {

class EditorSession;

/// The pointer as the window's events tell it: where it is, which buttons are held, what was
/// released and how far the wheel turned since the last frame. Read from the events rather than
/// polled, so that no move of a drag is lost while the window holds the pointer.
struct Pointer {
  float x = -1, y = -1;
  bool left = false, right = false, leftReleased = false;
  float wheel = 0;
  void Take(const SDL_Event& event);
  void EndFrame() {
    leftReleased = false;
    wheel = 0;
  }
};

/// The editor's screen. `play` is called when the designer asks to try the level.
void DrawEditor(EditorSession& session, const Pointer& pointer, void (*play)());
/// The inspector of the open level's goals and parameters, grouped by topic.
void DrawInspector(EditorSession& session);
/// The folder tools' window while `shown`; its close box clears `shown`.
void DrawFolderTools(EditorSession& session, bool& shown);
/// The small bar over the play scene while a level is tried: "Back to the editor" calls `back`.
void DrawTrialBar(void (*back)());

}  // namespace Editor

#pragma once
/// The editor as a program of its own window: `pebblo --editor [--level-dir DIR]`. It opens a
/// landscape window, loads the game's content, starts the editing session on the level folder and
/// enters "LevelEditorScene"; the engine runs as in the game, so that a level can be tried in the
/// real play scene, and the editor's panels are drawn over the engine's picture.
///
/// The editor never opens the player's store: it keeps its preferences in memory, so trying a level
/// leaves the player's progress as it was.
#include <csignal>
#include <filesystem>

namespace Editor {

struct EditorStart {
  std::filesystem::path levelDir;  ///< the level files
  std::filesystem::path settings;  ///< the editor settings file
  std::filesystem::path presets;   ///< the probability presets file
  int firstLevel = 1;
};

/// Where the level files of the source tree and the editor's files are, under the assets folder.
EditorStart DefaultEditorStart(const std::filesystem::path& assets);

/// Loads what the editor and the play scene need, in memory only; false when the level set does
/// not load.
bool LoadEditorContent(bool headless);

/// Ends the try of a level: the play scene goes back to the editor through
/// `PlaySceneHandler::CallEditScene`, which finds the level as the designer left it. Nothing happens
/// while no play scene is entered.
void LeaveTrial();
/// A key pressed in the editor's window: during a try the back key (Escape, or a keyboard's back
/// key; SDL key codes) leaves it and answers true; any other key, or any key while editing, is left
/// to the screen and answers false.
bool TakeTrialKey(int key);

/// Runs the editor until its window is closed or `quit` is set; answers the exit code (1 when no
/// window opens).
int RunLevelEditor(const EditorStart& start, volatile std::sig_atomic_t& quit);

}  // namespace Editor

/*
 * Runs the level editor in a window of its own, the engine stepping and drawing as usual with the
 * editor's panels laid over its picture. RunLevelEditor opens the window, loads the content, opens
 * a level in the session and only then enters the editor scene. Each turn of its loop takes the
 * events, steps the engine, draws, and shows either the editor or the bar of a tried level. The
 * one EditorSession and the scene now entered are the shared state that the functions for starting
 * and leaving a try consult.
 */
#include "editor/editor_app.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>

#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/pursewell_context.h"
#include "editor/editor_session.h"
#include "editor/editor_ui.h"
#include "editor/level_editor_scene_handler.h"
#include "play/play_scene_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/sdl_events.h"
#include "runtime/store/prefs.h"
#include "runtime/window/game_loop.h"
#include "runtime/window/window.h"

namespace Editor {
namespace {

constexpr const char* kLanguage = "localization_en";
// Serves twice, as the folder name under Data/text where the level files are looked for and as the
// postfix of the level set that is loaded, so a change here moves both.
constexpr const char* kLevelSet = "MASTER";
constexpr glm::ivec2 kWindowSize{1600, 900};

void Play() {
  if (LevelEditorSceneHandler* editor = LevelEditorSceneHandler::Entered()) editor->PlayLevel();
}

/// On a display smaller than the editor's window the window shrinks to fit it, so that no panel
/// lies off the screen; the panels and the grid take the room there is.
void FitToDisplay(SDL_Window* window) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w <= usable.w && h <= usable.h) return;
  // Each side is cut on its own and the proportions may change: 1600 x 900 on a usable area of
  // 1366 x 728 becomes 1366 x 728, and on 1920 x 800 it becomes 1600 x 800.
  SDL_SetWindowSize(window, std::min(w, usable.w), std::min(h, usable.h));
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

void LeaveTrial() {
  for (rt::Object* root : rt::Engine::Roots()) {
    rt::Object* member =
        root->Name() == Scene::kGameSceneName ? root->Find(PlaySceneHandler::kSceneName) : nullptr;
    if (PlaySceneHandler* play = member ? member->Get<PlaySceneHandler>() : nullptr) {
      play->CallEditScene();
      return;
    }
  }
}

bool TakeTrialKey(int key) {
  const EditorSession* session = EditorSession::Get();
  // The key counts as taken whenever a try is running, even if LeaveTrial then finds no play scene
  // to leave.
  if (!session || !session->trying || (key != SDLK_ESCAPE && key != SDLK_AC_BACK)) return false;
  LeaveTrial();
  return true;
}

EditorStart DefaultEditorStart(const std::filesystem::path& assets) {
  std::filesystem::path root = assets;
  std::error_code ec;
  const auto levels = [](const std::filesystem::path& r) {
    return r / "Data" / "text" / kLevelSet / "split";
  };
  // A build tree's assets (build/<preset>/assets) hold no level texts: the designer edits the source
  // tree's, two folders above the build.
  if (!std::filesystem::is_directory(levels(root), ec)) {
    // For /w/build/debug/assets this gives /w/assets. The path is shortened as text only. If that
    // tree has no level folder either, the given assets folder stays the root.
    const auto source = (assets / ".." / ".." / ".." / "assets").lexically_normal();
    if (std::filesystem::is_directory(levels(source), ec)) root = source;
  }
  return {levels(root), root / "Data" / "text" / "editorSettings.txt",
          root / "Data" / "text" / "winningConditionPreset.txt", 1};
}

bool LoadEditorContent(bool headless) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), headless);
  // Opened ahead of the steps that follow, so that preferences they use are already the ones in
  // memory.
  rt::Prefs::OpenInMemory();
  PursewellContext::EnsureCreated();
  Singleton<LocalizationManager>::Instance().LoadData(kLanguage);
  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix(kLevelSet);
  Data::Root* set = DataContainer<Data::Root>::Data();
  if (!set) return false;
  set->Initialize();
  return true;
}

int RunLevelEditor(const EditorStart& start, volatile std::sig_atomic_t& quit) {
  rt::WindowOptions options;
  options.title = "Pebblo Match level editor";
  options.size = kWindowSize;
  std::unique_ptr<rt::Window> window = rt::Window::Open(options);
  if (!window) {
    std::fprintf(stderr, "pebblo --editor: no window could be opened (no display?)\n");
    return 1;
  }
  FitToDisplay(window->Handle());
  // A level set that fails to load is only logged; the window still opens and the session still
  // starts.
  if (!LoadEditorContent(false)) rt::log::Error("the editor: the level set does not load");
  EditorSession& session = EditorSession::Start(start.levelDir, start.settings, start.presets);
  session.Open(start.firstLevel);
  Scene::ChangeEngineScene(LevelEditorSceneHandler::kSceneName, LevelEditorSceneHandler::kSceneName, {},
                           Scene::kPassLoading);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // the layout is fixed; nothing to remember
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForSDLRenderer(window->Handle());
  ImGui_ImplSDLRenderer_Init(window->Renderer());

  Pointer pointer;
  rt::StepClock clock;
  auto last = std::chrono::steady_clock::now();
  bool running = true;
  while (running && quit == 0) {
    const ImGuiIO& io = ImGui::GetIO();
    for (rt::WindowEvent event : window->PollEvents([&](const SDL_Event& e) {
           ImGui_ImplSDL2_ProcessEvent(&e);
           // Both the panels and the pointer see every event before the two tests below can end
           // its handling.
           pointer.Take(e);
           // The back key ends a try at once, whatever the play screen shows.
           if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && TakeTrialKey(e.key.keysym.sym)) return;
           // The editor's own screen takes the pointer itself; a tried level gets it as in the game.
           if (!LevelEditorSceneHandler::Entered() && !io.WantCaptureMouse)
             rt::PushSdlEvent(e, [&window](glm::vec2 p) { return window->ToScreen(p); });
         })) {
      // A close request ends the loop here only if the session agrees at once. Otherwise the loop
      // goes on drawing, and QuitAgreed is asked at the end of each turn.
      if (event == rt::WindowEvent::Quit && session.RequestQuit()) running = false;
      rt::ApplyToEngine(event);
    }
    const auto now = std::chrono::steady_clock::now();
    const int steps = clock.Advance(std::chrono::duration<double>(now - last).count());
    last = now;
    for (int i = 0; i < steps; ++i) rt::Engine::Step();
    window->Draw();
    // Both backends begin their frame before ImGui::NewFrame, and the panels are rendered after
    // window->Draw and before Present, which puts them on top of the engine's picture.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (LevelEditorSceneHandler::Entered()) {
      DrawEditor(session, pointer, &Play);
    } else if (session.trying) {
      DrawTrialBar(&LeaveTrial);
    }
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    window->Present();
    if (session.QuitAgreed()) running = false;
    pointer.EndFrame();
  }
  rt::Engine::BroadcastQuit();
  // The backends are shut down before the ImGui context they live in, and while the window and its
  // renderer still exist. The session reference must not be used after Reset.
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  EditorSession::Reset();
  return 0;
}

}  // namespace Editor

#pragma once
/// A fresh game in the real lobby: the engine scene "WorldMapScene" as the game ships it, with the
/// world overlay, the quit and lives popups, over a small level set made by the test, the player's
/// store in memory, the run's quest manager as the title leaves it, and the sound off.
///
/// The ready popup belongs to the play screen's floor, so a stand-in takes its place: it keeps the
/// parameter it was opened with, and a test closes it with the result a press would give. The play
/// screen is a stand-in scene too, whose member keeps the parameter it was entered with.
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "support/engine_fixture.h"
#include "support/shipped_assets.h"

namespace Data {
class Level;
}
class WorldMapSceneHandler;
class WorldOverlayHandler;

namespace lobby_test {

class StandInReadyPopup : public rt::Component, public IPopupWnd {
  RT_COMPONENT(StandInReadyPopup)
 public:
  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& p) override { param = p; }
  void OnLeavePopup() override {}
  void OnEscape() {}
  std::any param;
};

class StandInPlayScene : public rt::Component, public IGameScene {
  RT_COMPONENT(StandInPlayScene)
 public:
  void DoDataExchange() override {}
  void OnEnterScene(const std::any& param) override { lastParam = param; }
  void OnLeaveScene() override {}
  static inline std::any lastParam;
};

class LobbyTest : public test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// One theme of `levels` levels in episodes of `episodeSize`; episode i (from 0) needs
  /// `starsPerEpisode` x i stars. SetUp makes 60 levels in episodes of 30, none needing stars.
  static void MakeLevelSet(int levels, int episodeSize = 30, int starsPerEpisode = 0);
  /// As above with one theme per entry of `levelsPerTheme`, each of that many levels; the stars an
  /// episode needs count within its theme.
  static void MakeLevelSet(const std::vector<int>& levelsPerTheme, int episodeSize, int starsPerEpisode = 0);
  /// Marks the levels before global level `g` cleared, so that `g` is the furthest opened.
  static void ClearUpTo(int g, int grade = 1);
  static Data::Level& Global(int g);

  /// Loads the lobby and enters it with `param` (the title's {"moveType": "NONE"} by default), then
  /// steps until its entry is over. Unless `noticeShownToday` is cleared, the notice of the day
  /// counts as shown already, so that it does not open over the lobby.
  void Enter(std::any param = {});
  /// Presses the object at `path` under the overlay's main page content as a finger would.
  static void Press(const std::string& path);

 public:
  static std::string TopPopup();
  static std::vector<std::string> Stack();
  static std::string Text(const std::string& path);
  static bool Shown(const std::string& path);
  static void For(double seconds);
  static WorldMapSceneHandler& Lobby();
  static WorldOverlayHandler& Overlay();
  /// `count` path-map theme roots under the lobby, each with its theme index and a short path, handed to
  /// the map as its `themeObjs` (the shipped lobby has none).
  static std::vector<rt::Object*> AddThemeRoots(int count);
  /// The warnings and errors logged since SetUp that contain `text`.
  std::vector<std::string> Logged(const std::string& text) const;

 protected:
  bool noticeShownToday = true;
  test::ShippedAssets assets_;
  std::vector<std::string> log_;
  int logHandler_ = 0;
};

}  // namespace lobby_test

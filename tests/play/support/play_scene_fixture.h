#pragma once
/// A fresh game that plays on the real play screen: the engine scene "PlayScene" as the game ships
/// it, entered with a level of a small level set made by the test, with the player's store in
/// memory and the sound off.
///
/// The popups and the overlay that the play screen opens by name are stand-ins here, in place of
/// the shipped ones, unless a test sets `shippedMembers_`: each stand-in writes down what it was
/// opened with and the messages it got, and a test closes it with the result a player's press
/// would give (`Close`). The world map is a stand-in scene too, whose member keeps the parameter
/// it was entered with (`MapParam`).
///
/// The level set holds `themes` themes of `levelsPerTheme` levels each, every level a full 9 x 9
/// board of random plain pieces with 20 moves and a goal that no test reaches, unless a test draws
/// it otherwise before entering (`DrawHoles`).
#include <any>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "economy/screen_params.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "support/engine_fixture.h"
#include "support/shipped_assets.h"

namespace Data {
class Level;
class Root;
}  // namespace Data
class GameManager;
class PlaySceneHandler;

namespace play_test {

/// What the stand-ins heard, "<member>.<message>" each, in order.
std::vector<std::string>& Journal();

class StandInPopup : public rt::Component, public IPopupWnd {
  RT_COMPONENT(StandInPopup)
 public:
  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override {}
  void OnEscape() {}
  /// The parameter of the last opening.
  std::any param;
};

class StandInOverlay : public rt::Component, public IUIOverlay {
  RT_COMPONENT(StandInOverlay)
 public:
  void DoDataExchange() override {}
  void OnEnterUIOveray(const std::any&) override;
  void OnLeaveUIOveray() override;
  void OnGameReady(const std::any& levelIndex);
  void ArrangeItemButtons();
  void UpdateItems();
  void OnTopMissionUI(const std::any& on);
  /// Keeps the framings it was sent, each as whether the masks move sideways and by how much.
  void UpdateMaskPositionAndSize(const std::any& framing);
  struct Framing {
    bool isBoardCenterFix;
    float fixedRate;
  };
  static inline std::vector<Framing> framings;
};

class StandInMap : public rt::Component, public IGameScene {
  RT_COMPONENT(StandInMap)
 public:
  void DoDataExchange() override {}
  void OnEnterScene(const std::any& param) override;
  void OnLeaveScene() override {}
  /// The parameter the map was last entered with.
  static inline std::any lastParam;
};

class PlaySceneTest : public test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Makes the level set; call before `Enter` (SetUp makes one theme of 40 levels).
  void MakeLevelSet(int themes, int levelsPerTheme);
  /// The level of a 1-based global number.
  static Data::Level& Global(int globalIndex);
  /// Makes the cells of the given columns and rows holes (empty panels).
  static void DrawHoles(Data::Level& level, const std::vector<int>& columns,
                        const std::vector<int>& rows = {});

  /// Loads the play screen and enters it with `level`, stepping until the ribbon stands open.
  void Enter(Data::Level& level);
  /// Closes the ribbon and steps until play has started.
  void PassRibbon();
  /// Closes the top popup, which must be `name`, with `result`, and steps until it has gone.
  void Close(const std::string& name, std::any result = {});
  /// The name of the top popup, or "" when none is open.
  static std::string TopPopup();
  static std::any PopupParam(const std::string& name);
  /// The "moveType" of the map's parameter, or "" when the map was not entered.
  static std::string MapMove();
  static void For(double seconds);
  /// The log lines since SetUp that contain `text`.
  std::vector<std::string> Logged(const std::string& text) const;
  /// Wins or loses the level as the engine reports it, and steps until the answer stands.
  void GameOver(bool isWin, int grade = 2, int score = 5000);

  static PlaySceneHandler& Handler();
  static GameManager& GM();

  test::ShippedAssets assets_;
  std::vector<std::string> log_;
  /// `Enter` keeps the scene's own overlay and popups instead of putting stand-ins in their place.
  bool shippedMembers_ = false;
  int logHandler_ = 0;
  rt::Event<>::Subscription hintsOff_, hintsOffAtStart_;
};

}  // namespace play_test

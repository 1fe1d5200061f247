#pragma once
/// A real game on a board drawn as text, played headless frame by frame.
///
///     Level level{"r r b r",
///                 "g y r g"};
///     level.Swap({2, 0}, {2, 1}).Settle();
///     EXPECT_EQ(level.Count<VerticalPiece>(), 1);
///
/// Rows are given top first and sit on the board's bottom-left corner; every cell outside the
/// drawing is a hole. One token per cell, separated by spaces:
///
///     r y g b p o     a plain piece of that colour (kept through the start-match removal)
///     ?               a plain piece of the level's next colour
///     .               an empty cell, filled by the first fall
///     #               a hole
///     Hr Vr Xr Br Tr  a line, X, bomb or 2 x 2 piece of that colour
///     R               a rainbow piece
///     RB RX           a rainbow bomb, a rainbow X
///     Mr Pr           a mystery piece, a penguin (the hero of a paths level)
///     Wr              a paw piece of that colour
///     SN J2 J1 CC SC  a spiral snow, a two- and a one-life jellyfish, a chocolate caramel, a
///                     sugar cookie
///     CM              a cocoa marshmallow (give its cells under layers: "CM+")
///     A               a booster-effect absorber
///     Lr3             a line cake of that colour pointing the way of the digit (1 up, 3 right,
///                     5 down, 7 left; the even digits the diagonals between)
///     S1 .. S5        a sinker of that type
///     Jr Cr           a jam jar, a cookie cutter of that colour (no piece)
///     @r5             a time bomb of that colour with that many moves left
///     ^r              a gravity-up piece of that colour
///     <r1 >r1         a portal entrance, exit of pair number 1 holding a piece of that colour
///                     ("<.1": empty at the start)
/// A token may end in "+" (an under layer of one life) or "++" (two lives).
///
/// The level record is built from the drawing as the level files give it (cell arrays top row
/// first); `data` may be changed before the first action (drop directions, weights, moves, goals).
/// The game starts on the first action: the engine is set up from the record with the seed
/// `seed`, started, and left to settle. Every level has the six colours at equal weight, 20 moves
/// and one goal that no test reaches (999 reds), unless `data` says otherwise.
///
/// The drawing's tokens, and a throw-away assets folder (`PoolAssets`), serve the fixtures that set
/// cells up by hand as well.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "data/model.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/draw/sprite_frame.h"
#include "support/engine_fixture.h"

namespace test {

/// The tokens of a drawn row, split at spaces.
std::vector<std::string> Tokens(const std::string& row);
/// The colour of a letter of `Level::kColours` (r y g b p o: 0 to 5); nothing for any other.
std::optional<int32_t> ColourOf(char letter);
/// The place in the engine's default piece table of a token's leading kind letter: H 1, V 2, B 3,
/// R 4, X 5, T 6, A 16, P 19, M 20, W 38, L 39; -1 for any other letter (a plain piece).
int32_t KindPlace(char letter);

/// The game's sprites and a silent sound device on the present assets root, so that views and
/// sounds of the real content answer (call after the engine is reset).
inline void UseGameLooks() {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
  rt::Audio::Open({.mode = rt::audio::Mode::Silent}, rt::Resources::Root());
}

class PoolAssets {
 public:
  PoolAssets() {
    namespace fs = std::filesystem;
    oldRoot_ = rt::Resources::Root();
    // One folder per instance, so that a fixture may make one inside another.
    static int made = 0;
    root_ = fs::temp_directory_path() /
            ("pebblo-fx-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::remove_all(root_);
    fs::create_directories(root_ / "settings");
    fs::create_directories(root_ / "templates/pool/effect_templates");
    for (const auto& e : fs::directory_iterator(oldRoot_)) {
      const std::string name = e.path().filename().string();
      if (name != "settings" && name != "templates") fs::create_directory_symlink(e.path(), root_ / name);
    }
    // The game's own templates stay; a test's templates are written beside them.
    for (const auto& e : fs::directory_iterator(oldRoot_ / "templates"))
      if (e.path().filename() != "pool")
        fs::create_directory_symlink(e.path(), root_ / "templates" / e.path().filename());
    if (fs::exists(oldRoot_ / "templates/pool"))
      for (const auto& e : fs::directory_iterator(oldRoot_ / "templates/pool"))
        if (e.path().filename() != "effect_templates")
          fs::create_symlink(e.path(), root_ / "templates/pool" / e.path().filename());
    for (const auto& e : fs::directory_iterator(oldRoot_ / "settings"))
      if (e.path().filename() != "KXPoolSetting.yaml")
        fs::create_symlink(e.path(), root_ / "settings" / e.path().filename());
    Write("settings/KXPoolSetting.yaml", "templates: []\ntemplatePath: pool\n");
    // The board's own views come from the game (linked above); a boss view stands in until the
    // game has one.
    if (!fs::exists(root_ / "templates/pool/boss.yaml")) View("boss", "Block");
    rt::Resources::SetRoot(root_);
    rt::Resources::ClearCache();
    rt::Sprites::LoadAtlases((root_ / "atlases").string(), true);
    // Sounds are looked up under the root the device was opened on.
    rt::Audio::Open({.mode = rt::audio::Mode::Silent}, root_);
  }
  ~PoolAssets() {
    rt::Resources::SetRoot(oldRoot_);
    rt::Resources::ClearCache();
    rt::Audio::Open({.mode = rt::audio::Mode::Silent}, oldRoot_);
    std::filesystem::remove_all(root_);
  }
  PoolAssets(const PoolAssets&) = delete;
  PoolAssets& operator=(const PoolAssets&) = delete;

  /// Writes a file of the test's, in place of the game's file of that name if there is one.
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::remove(root_ / name);
    std::ofstream(root_ / name) << text;
  }
  /// A pool template "pool/<lower-case name>.yaml" holding one recycler component.
  void View(const std::string& lowerName, const std::string& component) const {
    Write("templates/pool/" + lowerName + ".yaml",
          "object:\n  name: " + lowerName + "\n  components:\n    - type: " + component + "\n");
  }
  /// A pool template "pool/<lower-case name>.yaml" of an effect: a `DefaultEffect` whose particle
  /// system sits on the child "Effect", and any extra children given as YAML list entries.
  void Effect(const std::string& lowerName, const std::string& extraChildren = "") const {
    Write("templates/pool/" + lowerName + ".yaml",
          "object:\n  name: " + lowerName +
              "\n  components:\n    - {type: DefaultEffect, _effect: /Effect}\n  children:\n"
              "    - name: Effect\n      components:\n        - {type: ParticleSystem, duration: 0.5}\n" +
              extraChildren);
  }

 private:
  std::filesystem::path root_, oldRoot_;
};

class Level {
 public:
  Level(std::initializer_list<std::string> rows);
  explicit Level(const std::vector<std::string>& rows);
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  /// The level record the game is set up from; change it before the first action.
  Data::Level data;
  /// Runs on the new engine before the set-up (to configure the component as a scene would).
  std::function<void(GameManager&)> configure;
  /// The seed of the level's random tool and of the engine's random streams at set-up.
  int seed = 1;

  /// Writes the drawing into the record (the constructor does); only before the first action.
  void Draw(const std::vector<std::string>& rows);
  /// Lays the drawn board (pieces, panels, colours, layers, start pieces, cake directions) onto `level`,
  /// leaving its moves and goals as they are.
  void LayOnto(Data::Level& level) const;
  /// Builders for what the drawing has no token for, each on cell `pt` (x, y as the board counts,
  /// y upward); only before the first action.
  /// The panel kind of table code `code`, with the cell's panel record (empty for none).
  Level& PanelAt(Point pt, int32_t code, const std::string& record = "");
  /// The starting piece kind of table code `code`; the colour stays as drawn.
  Level& PieceAt(Point pt, int32_t code);
  /// The cell's belt record.
  Level& BeltAt(Point pt, const std::string& record);
  /// `PanelAt` with the level's strength for the panel: kind `code` (its place in the engine's
  /// default panel table) on cell `at`, with its record text; only before the first action.
  Level& SetPanel(Point at, int32_t code, int32_t strength = -1, const std::string& info = "");
  /// Puts a 2 x 2 element on the cells whose bottom-left is `at`: the quarter codes `codeA` (bottom
  /// left), `codeA + 1` (bottom right), `codeA + 2` (top left), `codeA + 3` (top right), each with
  /// `strength`.
  Level& SetCake(Point at, int32_t codeA, int32_t strength);
  /// Puts a 2 x 2 plate of kind `code` on the cells whose bottom-left is `at`, with the plate
  /// records 0 (bottom left) to 3 (top right).
  Level& SetPlate(Point at, int32_t code);
  /// Makes the drawing a boss level: the boss panel kind `code` (40 to 45, or 11 the cave) on the
  /// cells whose bottom-left is `at` (one cell for boss 4, 3 x 2 for the cave, else 2 x 2) with
  /// their boss records, and the boss's full and angry health. Only before the first action.
  Level& SetBoss(Point at, int32_t code, int32_t health, int32_t angryHealth);
  /// Makes the drawing a paths level whose path runs through `cells` in order (neighbours, at least
  /// two): the first is its start, the last its goal. Only before the first action.
  void Path(const std::vector<Point>& cells);
  /// Sets the game up and starts it, once; later calls do nothing. Every action calls it.
  Level& Start();
  /// Runs frames until the turn loop rests (the idle step, every cell stable, nothing flagged) or
  /// the game ends; a board that never rests within `maxSeconds` of game time fails the test.
  Level& Settle(float maxSeconds = 60.0f);
  /// The player's drag from cell `from` onto its neighbour `to`, on a rested board.
  Level& Swap(Point from, Point to);
  /// Seeds the level's random tool and the engine's rule and look streams with `seed`.
  void Seed();
  /// Runs `frames` frames.
  Level& Step(int frames = 1);

  GameManager& GM();
  Board& At(int32_t x, int32_t y);
  Board& At(Point pt) { return At(pt.X, pt.Y); }
  /// The colour letter of each cell of row y, x from 0 to width - 1: "." when empty, "#" a hole.
  std::string Row(int32_t y, int32_t width = -1);
  /// The drawn rows as the board now shows them, top first (same size as the drawing).
  std::vector<std::string> Rows();
  /// Pieces whose kind is a T or derives from it.
  template <class T>
  int Count() {
    Start();
    return static_cast<int>(GM().GetPieces<T>().size());
  }
  /// The board rests: the idle step, every cell stable, no 2 x 2 piece in flight, no cell flagged
  /// for a drop or match.
  bool Rested();

  int32_t width = 0;
  int32_t height = 0;

  static constexpr const char* kColours = "rygbpo";

 private:
  /// The cells that keep the board from resting, for a failure message.
  std::string Unrested();
  GameManager* gm_ = nullptr;
  bool started_ = false;
};

/// A test that plays drawn levels: a fresh engine around each test, with the board's sprites.
class DrawnLevelTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace test

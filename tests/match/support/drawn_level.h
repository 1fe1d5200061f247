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
///     Mr Pr           a mystery piece, a penguin
///     A               a booster-effect absorber
///     Lr3             a line cake of that colour pointing the way of the digit (1 up, 3 right,
///                     5 down, 7 left; the even digits the diagonals between)
///     S1 .. S5        a sinker of that type
/// A token may end in "+" (an under layer of one life) or "++" (two lives).
///
/// The level record is built from the drawing as the level files give it (cell arrays top row
/// first); `data` may be changed before the first action (drop directions, weights, moves, goals).
/// The game starts on the first action: the engine is set up from the record with the seed
/// `seed`, started, and left to settle. Every level has the six colours at equal weight, 20 moves
/// and one goal that no test reaches (999 reds), unless `data` says otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/model.h"
#include "match/board/board.h"
#include "match/engine/game_manager.h"
#include "support/engine_fixture.h"

namespace test {

class Level {
 public:
  Level(std::initializer_list<std::string> rows);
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
  /// The board rests: the idle step, every cell stable, no cell flagged for a drop or match.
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

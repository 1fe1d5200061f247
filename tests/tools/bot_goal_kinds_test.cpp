// The bot at the goal kinds that few levels have: it catches marshmallows, brings sinkers down
// without a pot left lent out, goes for specials when the goal counts them, and waits for no move
// once every move is made.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bot_chooser.h"
#include "bot_engine_table.h"
#include "bot_play.h"
#include "fake_bot.h"
#include "match/engine/game_manager.h"
#include "playtest.h"

namespace {

namespace fs = std::filesystem;
using namespace tool::bot;
using tool::playtest::GameRequest;
using tool::playtest::GameResult;

/// A 9 x 9 level file of this test's own, gone with it: plain pieces of five colours, with
/// `layer(x, y)` the under layer and `piece(x, y)` the piece code of each cell (y upward), and
/// `goal` the goal's fields as JSON members.
class LevelFile {
 public:
  LevelFile(const std::function<int(int, int)>& layer, const std::function<int(int, int)>& piece,
            const std::string& goal, int moves) {
    auto cells = [](const std::function<int(int, int)>& f) {
      std::string out = "[";
      for (int i = 0; i < 81; ++i) out += fmt::format("{}{}", i ? "," : "", f(i % 9, 8 - i / 9));
      return out + "]";
    };
    const auto none = [](int, int) { return 0; };
    std::ofstream(path_) << "{\"panels\": " << cells(none) << ", \"backlayers\": " << cells(layer)
                         << ", \"pieces\": " << cells(piece) << ", \"colors\": " << cells(none)
                         << fmt::format(R"(, "isMaxMovesGame": true, "allowedMoves": {}, {},
        "scoreToReach": [1000,2500,4000], "numToGet": [0,0,0,0,0,0],
        "easyProbability": [20,20,20,20,20,0], "normalProbability": [20,20,20,20,20,0],
        "hardProbability": [20,20,20,20,20,0]}})",
                                        moves, goal);
  }
  ~LevelFile() { fs::remove(path_); }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_ =
      fs::temp_directory_path() / fmt::format("pebblo-goal-kinds-{}-{}.txt", getpid(), counter_++);
  static inline int counter_ = 0;
};

GameResult Play(const LevelFile& file, int game) {
  EngineTable table;
  return PlayGame(table, GameRequest{file.Path(), game, tool::playtest::GameSeed(17, "goal kinds", game)},
                  test::kRealGameTimeLimit);
}

TEST(BotGoalKinds, TheBotCatchesTheMarshmallows) {
  // Two marshmallows on a diamond of field; both are to be caught, with moves to spare. Before a
  // marshmallow that ducked on the bot's first resting frame came up again, none was ever caught.
  LevelFile level([](int x, int y) { return std::abs(x - 4) + std::abs(y - 4) <= 3 ? 0 : -1; },
                  [](int x, int y) { return y == 4 && (x == 2 || x == 6) ? 7 : 0; },
                  R"("isMovingMoleGame": true, "movingMoleTargetCount": 2)", 25);
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game);
    GameResult r = Play(level, game);
    EXPECT_TRUE(r.won) << r.problem;
    EXPECT_EQ(r.errors, 0) << r.problem;
    EXPECT_FALSE(r.stalled) << r.problem;
  }
}

TEST(BotGoalKinds, SinkersComeDownIntoTheirPotsAndThePotsGoBack) {
  // Two sinkers in the top row, the bottom row their goal: each goal cell has its pot of chocolate,
  // held by the engine, and given back with the level.
  std::string goal = R"("isCollectSinkerGame": true, "sinkers": [2,0,0,0,0,0], "sinkerGoal": [)";
  for (int x = 0; x < 9; ++x) goal += fmt::format("{}{},0", x ? "," : "", x);
  LevelFile level([](int, int) { return -1; },
                  [](int x, int y) { return y == 8 && (x == 2 || x == 6) ? 8 : 0; }, goal + "]", 30);
  // The bot clears the columns under the sinkers, so most games bring both down in 30 moves.
  constexpr int kGames = 5;
  int won = 0;
  for (int game = 0; game < kGames; ++game) {
    GameResult r = Play(level, game);
    EXPECT_EQ(r.errors, 0) << r.problem;
    EXPECT_FALSE(r.stalled) << r.problem;
    won += r.won;
  }
  EXPECT_GE(won, kGames - 1) << "both sinkers reached the bottom row in 30 moves";
}

TEST(BotGoalKinds, WithEveryMoveMadeTheBoardWaitsForNoMove) {
  // A paths level may rest a few frames after the last move while the hero still jumps: the
  // game takes no drag then, and the bot must not take the refused drags for a stall.
  LevelFile level([](int, int) { return 0; }, [](int x, int y) { return x == 4 && y == 4 ? 7 : 0; },
                  R"("isMovingMoleGame": true, "movingMoleTargetCount": 1)", 10);
  EngineTable table;
  ASSERT_TRUE(table.Start(GameRequest{level.Path(), 0, 5}));
  for (int frame = 0; frame < 600 && !table.WaitsForMove(); ++frame) table.Step();
  ASSERT_TRUE(table.WaitsForMove());
  GameManager& gm = *table.GM();
  gm.SetMoves(gm.AllowedMoves());
  EXPECT_FALSE(table.WaitsForMove());
}

/// A board from rows written top first: a letter is a plain piece of colour r y g b p o, '*' a
/// bomb. Rows are laid from the bottom-left corner.
Position Board(const std::vector<std::string>& rows) {
  Position p;
  const std::string colors = "rygbpo";
  for (size_t r = 0; r < rows.size(); ++r) {
    const auto y = static_cast<int32_t>(rows.size() - 1 - r);
    int32_t x = 0;
    for (char ch : rows[r]) {
      if (ch == ' ') continue;
      Cell& c = p.At({x++, y});
      c.piece = ch == '*' ? "BombPiece" : "NormalPiece";
      c.color = ch == '*' ? 0 : static_cast<int32_t>(colors.find(ch));
      c.matchable = c.swappable = true;
      c.special = ch == '*' ? 2 : 0;
    }
  }
  return p;
}

TEST(BotGoalKinds, WhileTheGoalCountsSpecialsMakingAndSettingThemOffCountsMore) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    Move move;
    bool makesOrFires;
  };
  const std::vector<Case> cases = {
      // The red from the left makes a T with the reds above and to the right: a bomb.
      {"a T makes a bomb", {"g r g b", "b r b g", "r g r r", "y b y p"}, {{0, 1}, {1, 1}}, true},
      {"a line of four makes a line piece", {"g b g b", "r r y r", "b p r y"}, {{2, 1}, {2, 0}}, true},
      {"a line of three with a bomb in it sets it off",
       {"g b g b", "* r y r", "b p r y"},
       {{2, 1}, {2, 0}},
       true},
      {"a plain line of three", {"g b g b", "p r y r", "b p r y"}, {{2, 1}, {2, 0}}, false},
  };
  Goals specials;
  specials.specials = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Position p = Board(c.rows);
    ASSERT_GT(ScoreMove(p, c.move, {}), 0);
    if (c.makesOrFires)
      EXPECT_GT(ScoreMove(p, c.move, specials), ScoreMove(p, c.move, {}));
    else
      EXPECT_EQ(ScoreMove(p, c.move, specials), ScoreMove(p, c.move, {}));
  }
}

TEST(BotGoalKinds, TheBotGoesForTheBoss) {
  // The boss loses health to matches beside it and to specials that reach it: its cells are what
  // the goal asks to hit. A bot that saw no goal on a boss level played as if for score alone, and
  // lost some boss levels more often than one that moves at random.
  EngineTable table;
  ASSERT_TRUE(table.Start(GameRequest{"50", 0, tool::playtest::GameSeed(17, "boss", 0)}));
  for (int frame = 0; frame < 3000 && !table.WaitsForMove(); ++frame) table.Step();
  ASSERT_TRUE(table.WaitsForMove());
  EXPECT_TRUE(table.RemainingGoals().targets);
  const Position p = table.Snapshot();
  int bossCells = 0;
  for (int32_t y = 0; y < Position::kSize; ++y)
    for (int32_t x = 0; x < Position::kSize; ++x) bossCells += p.At({x, y}).goalTarget;
  EXPECT_GT(bossCells, 0);
}

}  // namespace

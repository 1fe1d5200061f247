// The real bot at the real game: a starter level played to its end, and the same digests whether
// the games run in one worker or three.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

#include "app/pool/kx_pool.h"
#include "bot_engine_table.h"
#include "bot_invariants.h"
#include "bot_play.h"
#include "fake_bot.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/engine/game_manager.h"
#include "match/pieces/twotwo_piece.h"
#include "playtest.h"
#include "playtest_workers.h"

namespace {

using namespace tool::playtest;

TEST(BotGames, TheBotPlaysAStarterLevelToItsEnd) {
  for (Bot bot : {Bot::Goals, Bot::Random}) {
    SCOPED_TRACE(BotName(bot));
    tool::bot::EngineTable table;
    GameResult r =
        tool::bot::PlayGame(table, GameRequest{"1", 0, GameSeed(3, "1", 0), bot}, test::kRealGameTimeLimit);
    EXPECT_FALSE(r.stalled) << r.problem;
    EXPECT_EQ(r.errors, 0) << r.problem;
    EXPECT_GT(r.moves, 0);
    EXPECT_TRUE(table.Ended());
  }
}

void OneSeedOneDigest(double specials) {
  setenv(test::kRealBotVariable, "1", 1);
  auto play = [specials](const std::vector<Unit>& units, int jobs) {
    RunOptions options;
    options.runSeed = 11;
    options.jobs = jobs;
    options.specials = specials;
    std::map<std::pair<std::string, int>, GameResult> out;
    EXPECT_TRUE(RunUnits(units, options, [&](const Unit& unit, int game, const GameResult& r) {
      out[{unit.level, game}] = r;
    }));
    return out;
  };
  auto one = play({{"1", 0, 2}}, 1);
  // Cut otherwise, each game starts a worker of its own, as a replay of one game does.
  auto three = play({{"1", 0, 1}, {"1", 1, 2}}, 3);
  unsetenv(test::kRealBotVariable);
  ASSERT_EQ(one.size(), 2u);
  ASSERT_EQ(three.size(), 2u);
  for (const auto& [key, r] : one) {
    SCOPED_TRACE(key.first + " game " + std::to_string(key.second));
    EXPECT_EQ(r.digest, three.at(key).digest);
    EXPECT_EQ(r.moves, three.at(key).moves);
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.tally, three.at(key).tally);
    EXPECT_EQ(r.tally.empty(), specials == 0);
  }
  EXPECT_NE(one.at({"1", 0}).digest, one.at({"1", 1}).digest) << "games get seeds of their own";
}

TEST(BotGames, OneSeedGivesOneDigestWhateverTheJobs) {
  for (double specials : {0.0, 0.3}) {
    SCOPED_TRACE(specials > 0 ? "a crowded board" : "the level's board");
    OneSeedOneDigest(specials);
  }
}

/// The first starter level with one piece of the given kind code in its top left corner, in a file
/// of this process's own.
/// `moreFields` goes on after the level's own.
std::filesystem::path CornerLevel(const std::string& name, int pieceCode, int eachGoal = 10,
                                  const std::string& moreFields = "") {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("pebblo-bot-" + name + "-" + std::to_string(getpid()) + ".txt");
  const auto cells = [](int first) {
    std::string list = "[" + std::to_string(first);
    for (int cell = 1; cell < 81; ++cell) list += ",0";
    return list + "]";
  };
  std::ofstream(file) << "{\"panels\": " << cells(0) << ", \"pieces\": " << cells(pieceCode)
                      << ", \"colors\": " << cells(0)
                      << R"(, "isMaxMovesGame": true, "isClearNormalBlockGame": true, "allowedMoves": 20,
      "scoreToReach": [1000,2500,4000], "numToGet": [)"
                      << eachGoal << ",0,0," << eachGoal << R"(,0,0],
      "easyProbability": [20,20,20,20,20,0], "normalProbability": [20,20,20,20,20,0],
      "hardProbability": [20,20,20,20,20,0])"
                      << moreFields << "}";
  return file;
}

TEST(BotGames, APiecesLinkedEffectIsHeldByItsCellThroughItsView) {
  // A penguin wears its bubble for as long as it stands; at the game's end it still stands, and
  // the bubble goes back with its view, not before.
  const std::filesystem::path file = CornerLevel("penguin", 19);
  tool::bot::EngineTable table;
  GameResult r = tool::bot::PlayGame(table, GameRequest{file.string(), 0, GameSeed(3, file.string(), 0)},
                                     test::kRealGameTimeLimit);
  std::filesystem::remove(file);
  EXPECT_TRUE(table.Ended());
  EXPECT_EQ(r.errors, 0) << r.problem;
}

/// The engine table, counting the booster gauge's deliveries as the turn loop goes into them.
class GaugeTable : public tool::bot::EngineTable {
 public:
  void Step() override {
    EngineTable::Step();
    const bool delivering = StepName() == "SPECIAL_OFFER";
    if (delivering && !wasDelivering_) ++deliveries;
    wasDelivering_ = delivering;
  }
  int deliveries = 0;

 private:
  bool wasDelivering_ = false;
};

TEST(BotGames, TheBotWaitsForAFullGaugeToGoOff) {
  // The turn loop delivers a full gauge from its idle step, a frame after the board comes to rest.
  // A bot that moved on the first frame at rest never let it: its gauge stayed full all game.
  const std::filesystem::path file =
      CornerLevel("gauge", 0, 80,
                  R"(, "isSpecialItemOfferGame": true, "collectedBlockForSpecialOffer": 0,
      "howManyTargetBlockForSpecialOffer": 6, "specialOfferBlock": 2, "specialOfferBlockCreateCnt": 1)");
  int deliveries = 0;
  for (int game = 0; game < 3; ++game) {
    GaugeTable table;
    GameResult r = tool::bot::PlayGame(
        table, GameRequest{file.string(), game, GameSeed(3, file.string(), game)}, test::kRealGameTimeLimit);
    EXPECT_EQ(r.errors, 0) << r.problem;
    EXPECT_FALSE(r.stalled) << r.problem;
    deliveries += table.deliveries;
  }
  std::filesystem::remove(file);
  // Twenty moves on five colours take far more than three times six red pieces.
  EXPECT_GE(deliveries, 6);
}

tool::bot::CounterReading TwoTwoReading(const tool::bot::EngineTable& table) {
  for (const tool::bot::CounterReading& r : table.Counters())
    if (r.kind == "TwoTwo") return r;
  ADD_FAILURE() << "no live count of TwoTwo";
  return {};
}

TEST(BotGames, AViewGivenBackLeavesItsKindsCountBeforeThePoolShelvesIt) {
  // A 2 x 2 piece taken off its cell is still lent: it counts, as one leaving. Given back, it has
  // left its count at once, while the pool shelves it only at its next recycle step; counting it
  // as leaving then would read a count one short of the board.
  const std::filesystem::path file = CornerLevel("twotwo", 6);
  tool::bot::EngineTable table;
  const bool started = table.Start(GameRequest{file.string(), 0, GameSeed(3, file.string(), 0)});
  std::filesystem::remove(file);
  ASSERT_TRUE(started);
  for (int frame = 0; frame < 2000 && !table.WaitsForMove(); ++frame) table.Step();
  ASSERT_TRUE(table.WaitsForMove());

  // The settling board may have made 2 x 2 pieces of its own: the readings are taken as changes.
  Board* cell = nullptr;
  for (const auto& bd : table.GM()->boards)
    if (bd->IsFilled() && bd->PD()->Is<TwotwoPiece>()) cell = bd.get();
  ASSERT_NE(cell, nullptr);
  const tool::bot::CounterReading settled = TwoTwoReading(table);
  EXPECT_EQ(settled.live, settled.onBoard);
  EXPECT_EQ(settled.leaving, 0);
  const auto change = [&settled](const tool::bot::CounterReading& r) {
    return std::tuple(r.live - settled.live, r.onBoard - settled.onBoard, r.leaving - settled.leaving);
  };

  const std::shared_ptr<GamePiece> piece = cell->Piece();
  cell->SetPiece(nullptr);
  EXPECT_EQ(change(TwoTwoReading(table)), std::tuple(0, -1, 1)) << "taken off, still lent";

  KXPool::Abandon(piece->GO().Get());
  EXPECT_EQ(change(TwoTwoReading(table)), std::tuple(-1, -1, 0)) << "given back, not yet shelved";
  EXPECT_TRUE(tool::bot::CheckSettled(table.Snapshot(), table.Counters()).empty());
  // The engine goes on from there (the empty cell is filled again) and the readings agree.
  for (int frame = 0; frame < 60; ++frame) table.Step();
  EXPECT_TRUE(tool::bot::CheckSettled(table.Snapshot(), table.Counters()).empty());
}

}  // namespace

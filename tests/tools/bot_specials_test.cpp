// Boards crowded with specials: the sprinkle at set-up, the tally of a game played on one, and the
// frame strips' boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "bot_engine_table.h"
#include "bot_play.h"
#include "bot_specials.h"
#include "fake_bot.h"
#include "playtest.h"
#include "strip_cases.h"

namespace {

using namespace tool::bot;
using tool::playtest::Bot;
using tool::playtest::GameRequest;
using tool::playtest::GameSeed;

/// The special kinds on the table's board, by short name, with their numbers.
std::map<std::string, int> SpecialsOn(const Table& table) {
  std::map<std::string, int> out;
  Position p = table.Snapshot();
  for (int32_t y = 0; y < Position::kSize; ++y)
    for (int32_t x = 0; x < Position::kSize; ++x)
      if (std::string_view name = SpecialName(p.At({x, y}).piece); !name.empty()) ++out[std::string(name)];
  return out;
}

int Total(const std::map<std::string, int>& kinds) {
  int n = 0;
  for (const auto& [name, count] : kinds) n += count;
  return n;
}

TEST(CrowdedBoards, AShareOfThePlainPiecesBecomesSpecialsOfEveryKindFromTheSeedAlone) {
  EngineTable table;
  const GameRequest crowded{"1", 0, GameSeed(3, "1", 0), Bot::Goals, true, 0.3};
  ASSERT_TRUE(table.Start(crowded));
  std::map<std::string, int> kinds = SpecialsOn(table);
  const uint64_t board = HashPosition(table.Snapshot());
  // 81 plain pieces at 30 %: about 24.
  EXPECT_GE(Total(kinds), 12);
  EXPECT_LE(Total(kinds), 40);
  EXPECT_GE(kinds.size(), 7u) << "of the eleven kinds";

  ASSERT_TRUE(table.Start(crowded));
  EXPECT_EQ(HashPosition(table.Snapshot()), board) << "one seed, one board";
  GameRequest other = crowded;
  other.seed = GameSeed(4, "1", 0);
  ASSERT_TRUE(table.Start(other));
  EXPECT_NE(SpecialsOn(table), kinds);
  GameRequest plain = crowded;
  plain.specials = 0;
  ASSERT_TRUE(table.Start(plain));
  EXPECT_TRUE(SpecialsOn(table).empty());
  GameRequest all = crowded;
  all.specials = 1;
  ASSERT_TRUE(table.Start(all));
  EXPECT_EQ(Total(SpecialsOn(table)), 81) << "every plain piece";
}

TEST(CrowdedBoards, AGameOnACrowdedBoardEndsCleanAndTalliesWhatTheSpecialsDid) {
  EngineTable table;
  const GameRequest crowded{"1", 0, GameSeed(5, "1", 0), Bot::Goals, true, 0.3};
  tool::playtest::GameResult r = PlayGame(table, crowded, test::kRealGameTimeLimit);
  EXPECT_FALSE(r.stalled) << r.problem;
  EXPECT_EQ(r.errors, 0) << r.problem;
  auto count = [&](std::string_view prefix) {
    int64_t n = 0;
    for (const auto& [key, v] : r.tally)
      if (key.rfind(prefix, 0) == 0) n += v;
    return n;
  };
  EXPECT_GT(count("gone "), 5) << "specials left the board";
  EXPECT_GT(count("swap "), 0) << "the bot swapped specials";

  EngineTable plainTable;
  tool::playtest::GameResult plain =
      PlayGame(plainTable, GameRequest{"1", 0, GameSeed(5, "1", 0)}, test::kRealGameTimeLimit);
  EXPECT_TRUE(plain.tally.empty()) << "a plain game keeps no tally";
}

TEST(FrameStrips, EverySpecialAndEverySwappedPairHasAStrip) {
  std::set<std::string> names;
  for (const tool::strip::StripCase& c : tool::strip::StripCases()) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name << " twice";
    EXPECT_EQ(tool::strip::FindStrip(c.name), &c);
  }
  const auto& kinds = SpecialKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_TRUE(names.count(kinds[i].name)) << kinds[i].name;
    for (size_t j = i; j < kinds.size(); ++j)
      if (kinds[i].swapped && kinds[j].swapped)
        EXPECT_TRUE(names.count(std::string(kinds[i].name) + "+" + kinds[j].name));
  }
  EXPECT_EQ(tool::strip::FindStrip("no such strip"), nullptr);
}

TEST(FrameStrips, AStripsBoardSettlesWithItsPiecesInPlaceAndItsDragOnOffer) {
  for (const char* name : {"bomb", "absorber", "line-cake"}) {
    SCOPED_TRACE(name);
    const tool::strip::StripCase* c = tool::strip::FindStrip(name);
    ASSERT_NE(c, nullptr);
    EngineTable table;
    ASSERT_TRUE(table.Start(GameRequest{"1", 0, 1}));
    ASSERT_TRUE(tool::strip::SetUpStrip(*table.GM(), *c));
    for (int i = 0; i < 600 && !table.WaitsForMove(); ++i) table.Step();
    ASSERT_TRUE(table.WaitsForMove());
    Position p = table.Snapshot();
    for (const tool::strip::Placement& placed : c->pieces) {
      std::string_view kind = SpecialName(p.At(placed.at).piece);
      EXPECT_EQ(kind.empty() ? "plain" : kind, placed.kind) << "nothing matched before the drag";
      EXPECT_EQ(p.At(placed.at).color, placed.color);
    }
    std::vector<Move> legal = table.LegalMoves();
    EXPECT_TRUE(std::find(legal.begin(), legal.end(), Move{c->from, c->to}) != legal.end() ||
                std::find(legal.begin(), legal.end(), Move{c->to, c->from}) != legal.end());
  }
}

}  // namespace

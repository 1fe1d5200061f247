// The level rules of creators, land, cakes, plates, colour pies and caramel: a good fragment of each
// passes, and each spoilt one is refused naming its field and cell.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/level_check.h"
#include "data/level_codes.h"
#include "data_fixture.h"
#include "sound_level.h"

namespace {

using LevelCheckCakes = test::DataTest;

int At(int x, int y) { return (8 - y) * 9 + x; }

// Packs one good example of every element onto a single board, so that a case needs to change just
// one detail. The elements share the board, and moving one can upset another: the creator in
// column 4, for instance, stands above the plate.
Data::LevelParams Sound() {
  Data::LevelParams l = test::SoundLevel();
  // The value -1 stands for no strength; put() below replaces it for the elements that have lives
  // or slices.
  l.strengths = std::vector<std::int32_t>(81, -1);
  l.panelInfos = std::vector<std::string>(81);
  // Gives all six colours the same weight; the pie depends on this, as a case below shows by
  // taking one weight away.
  l.hardProbability = std::vector<std::int32_t>{1, 1, 1, 1, 1, 1};
  // Sets the three lists of a cell together. Leaving out the info clears the cell's record, and a
  // piece on the cell stays as it was.
  auto put = [&l](int x, int y, int code, int strength, std::string info = "") {
    (*l.panels)[At(x, y)] = code;
    (*l.strengths)[At(x, y)] = strength;
    (*l.panelInfos)[At(x, y)] = std::move(info);
  };
  // A cake, a burst cake, a lava-cake plate, a five-slice pie, caramel, land over gold, a creator on
  // the top row and a glass creator.
  for (int q = 0; q < 4; ++q) {
    // q % 2 is the column and q / 2 the row, so q = 0 to 3 visits bottom left, bottom right, top
    // left and top right. A cake's quarters differ by code.
    put(q % 2, q / 2, Data::panel_code::kCakeA + q, 3);
    put(2 + q % 2, q / 2, Data::panel_code::kBurstCakeA + q, 2);
    // All four plate cells share one code, so the Index in the record is what tells them apart.
    put(4 + q % 2, q / 2, 30, -1, "{\"Index\": " + std::to_string(q) + "}");
  }
  put(0, 3, 28, 5);
  put(1, 3, 7, 3);
  put(2, 3, 38, 4);
  (*l.pieces)[At(2, 3)] = 34;
  put(4, 8, 3, -1);
  // The list is read in threes, here 0, 2, 6 and 1, 1, 3. The cases below spoil the second number
  // as the weight and the third as the colour, where 6 passes and 7 is past the last.
  put(5, 5, 32, -1, R"({"PieceInfo": [0, 2, 6, 1, 1, 3]})");
  return l;
}

TEST_F(LevelCheckCakes, EachProblemNamesItsFieldAndCell) {
  for (const auto& p : Data::CheckLevel(Sound())) ADD_FAILURE() << p.field << ": " << p.what;
  struct Case {
    const char* name;
    std::function<void(Data::LevelParams&)> spoil;
    const char* field;
  };
  for (const Case& c : std::vector<Case>{
           {"caramel of four lives", [](auto& l) { (*l.strengths)[At(1, 3)] = 4; }, "strengths (1, 3)"},
           {"a cake quarter without lives", [](auto& l) { (*l.strengths)[At(1, 1)] = 0; },
            "strengths (1, 1)"},
           {"land without lives", [](auto& l) { (*l.strengths)[At(2, 3)] = -1; }, "strengths (2, 3)"},
           {"a cake without its top-right quarter", [](auto& l) { (*l.panels)[At(1, 1)] = 0; },
            "panels (0, 0)"},
           {"a plain cake's quarter in a burst cake",
            [](auto& l) { (*l.panels)[At(2, 0)] = Data::panel_code::kCakeA; }, "panels (2, 0)"},
           {"a plate cell with another index", [](auto& l) { (*l.panelInfos)[At(5, 1)] = "{\"Index\": 2}"; },
            "panels (4, 0)"},
           {"a plate cell without its record", [](auto& l) { (*l.panelInfos)[At(4, 0)] = ""; },
            "panelInfos (4, 0)"},
           {"a pie colour without weight", [](auto& l) { (*l.hardProbability)[5] = 0; }, "panels (0, 3)"},
           {"a creator over holes down to a plate",
            [](auto& l) {
              // Holes from row 2 to row 7 leave just the plate cells (4, 1) and (4, 0) under the
              // creator, so it has no cell to feed.
              for (int y = 2; y < 8; ++y) (*l.panels)[At(4, y)] = 1;
            },
            "panels (4, 8)"},
           {"a custom creator's list without weight",
            [](auto& l) {
              (*l.panels)[At(4, 8)] = 4;
              l.specificBlockGenerate = std::vector<std::int32_t>{3, 0};
            },
            "specificBlockGenerate"},
           {"a glass creator without weight",
            [](auto& l) { (*l.panelInfos)[At(5, 5)] = R"({"PieceInfo": [0, 0, 6]})"; }, "panelInfos (5, 5)"},
           {"a glass creator's colour past the last",
            [](auto& l) { (*l.panelInfos)[At(5, 5)] = R"({"PieceInfo": [0, 2, 7]})"; }, "panelInfos (5, 5)"},
           {"a bottom-row creator on a board falling down",
            [](auto& l) {
              (*l.panels)[At(8, 0)] = 3;
              l.isReverseGravityUseLevel = true;
              // With start height -1 the board falls down as usual, and nothing lies below a
              // creator in row 0. The last test uses height 2, and the same creator passes.
              l.reverseGravityStartHeight = -1;
            },
            "panels (8, 0)"},
           {"a time-bomb creator without a start counter", [](auto& l) { (*l.panels)[At(4, 8)] = 15; },
            "panels (4, 8)"},
           {"gold in the open", [](auto& l) { (*l.pieces)[At(7, 7)] = 34; }, "pieces (7, 7)"},
       }) {
    SCOPED_TRACE(c.name);
    Data::LevelParams l = Sound();
    c.spoil(l);
    auto problems = Data::CheckLevel(l);
    ASSERT_FALSE(problems.empty());
    // Compares the first problem only, so the checker's order counts: the expected problem must
    // come before any other that the edit causes.
    EXPECT_EQ(problems.front().field, c.field) << problems.front().what;
  }
}

// Colour entry 4 loses both its weight and its goal and the level stays sound, while the case
// above shows that a five-slice pie does need entry 5.
TEST_F(LevelCheckCakes, AFiveSlicePieNeedsNoPurpleAndACreatorFeedsPastHoles) {
  Data::LevelParams l = Sound();
  (*l.hardProbability)[4] = 0;
  (*l.numToGet)[4] = 0;
  // Holes in rows 4 to 7 still leave (4, 3) and (4, 2) to be fed, unlike the case above whose
  // holes reach down to the plate.
  for (int y = 4; y < 8; ++y) (*l.panels)[At(4, y)] = 1;
  for (const auto& p : Data::CheckLevel(l)) ADD_FAILURE() << p.field << ": " << p.what;
}

TEST_F(LevelCheckCakes, ACreatorUnderTheRisingPartOfAReverseGravityBoardFeedsUpward) {
  Data::LevelParams l = Sound();
  l.isReverseGravityUseLevel = true;
  // Row 0 lies under this height, in the part of the board that rises, so the creator at (8, 0)
  // feeds the cells above it.
  l.reverseGravityStartHeight = 2;
  (*l.panels)[At(8, 0)] = 3;
  for (const auto& p : Data::CheckLevel(l)) ADD_FAILURE() << p.field << ": " << p.what;
}

}  // namespace

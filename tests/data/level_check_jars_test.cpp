// The level validator's rules for portals, time bombs, jam jars, cookie cutters and pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/level_check.h"
#include "data_fixture.h"
#include "sound_level.h"

namespace {

using LevelCheckJarsTest = test::DataTest;

/// The entry of the cell at (x, y), y upward.
size_t At(int x, int y) { return static_cast<size_t>((8 - y) * 9 + x); }

Data::LevelParams Sound() {
  Data::LevelParams l = test::SoundLevel();
  l.strengths = std::vector<std::int32_t>(81, -1);
  // A backlayer of -1 is an unshaded cell and 0 a shaded one, so no picture can lie on the board
  // until a case shades its cells.
  l.backlayers = std::vector<std::int32_t>(81, -1);
  return l;
}

// CellIndex counts from the bottom row up, unlike the entries given by At: for (3, 5) it is 3 + 9
// * 5 = 48, while At(3, 5) is 30. The type goes in unescaped and must be a plain name.
std::string Picture(const char* type, int rotate, int x, int y) {
  return std::string(R"({"ImageType":")") + type + R"(","Rotate":)" + std::to_string(rotate) +
         R"(,"CellIndex":)" + std::to_string(x + 9 * y) + "}";
}

/// Shades the cells of a 2 x 2 picture anchored at (x, y).
void Shade2x2(Data::LevelParams& l, int x, int y) {
  // The anchor is the top-left cell, so the picture grows right and down: (3, 5) shades (3, 5),
  // (4, 5), (3, 4) and (4, 4). The anchor needs x below 8 and y above 0 to stay on the board.
  for (auto [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, -1}, {1, -1}})
    (*l.backlayers)[At(x + dx, y + dy)] = 0;
}

struct Case {
  const char* name;
  // Turns a sound level into the fragment under test by editing it in place.
  std::function<void(Data::LevelParams&)> make;
  const char* field;  ///< the field of the first problem expected; empty: the level is sound
};

}  // namespace

TEST_F(LevelCheckJarsTest, GoodAndBadFragments) {
  // Good and bad fragments stand side by side, often differing in one value. A jar or cutter that
  // gets no pieces is reported at its own cell (4, 0), not at the cell that blocks the column.
  const std::vector<Case> cases{
      {"a jar under a plain column", [](auto& l) { (*l.panels)[At(4, 0)] = 35; }, ""},
      {"a cutter fed through a hole and a creator",
       [](auto& l) {
         (*l.panels)[At(4, 0)] = 55;
         (*l.panels)[At(4, 2)] = 1;
         (*l.panels)[At(4, 4)] = 3;
         // The cells above the creator get the same code that walls off the column in a case
         // below. The fragment is still sound, because the creator at (4, 4) supplies the cutter
         // from under them, through the hole at (4, 2).
         for (int y = 5; y < 9; ++y) (*l.panels)[At(4, y)] = 2;
       },
       ""},
      {"a jar in the top row", [](auto& l) { (*l.panels)[At(4, 8)] = 35; }, "panels (4, 8)"},
      {"a jar under a frost cell",
       [](auto& l) {
         (*l.panels)[At(4, 0)] = 35;
         (*l.panels)[At(4, 1)] = 5;
       },
       "panels (4, 0)"},
      {"a cutter whose column is walled off above",
       [](auto& l) {
         (*l.panels)[At(4, 0)] = 55;
         (*l.panels)[At(4, 3)] = 2;
       },
       "panels (4, 0)"},
      {"a jar of two lives",
       [](auto& l) {
         (*l.panels)[At(4, 0)] = 35;
         (*l.strengths)[At(4, 0)] = 2;
       },
       "strengths (4, 0)"},
      {"a portal pair",
       [](auto& l) {
         (*l.panels)[At(1, 4)] = 56;
         (*l.panels)[At(6, 2)] = 57;
         (*l.strengths)[At(1, 4)] = 3;
         (*l.strengths)[At(6, 2)] = 3;
       },
       ""},
      {"an entrance whose exit has another number",
       [](auto& l) {
         (*l.panels)[At(1, 4)] = 56;
         (*l.panels)[At(6, 2)] = 57;
         (*l.strengths)[At(1, 4)] = 2;
         (*l.strengths)[At(6, 2)] = 3;
       },
       "panels (1, 4)"},
      {"a portal without a strength", [](auto& l) { (*l.panels)[At(1, 4)] = 56; }, "strengths (1, 4)"},
      {"cell portals in a pair",
       [](auto& l) {
         // Cell portals use two lists side by side: the type is 0 for none, 1 for an entrance and
         // 2 for an exit, and an equal index joins the two ends. Both lists must exist before
         // single entries are set.
         l.portalTypes = std::vector<std::int32_t>(81, 0);
         l.portalIndices = std::vector<std::int32_t>(81, 0);
         (*l.portalTypes)[At(2, 1)] = 1;
         (*l.portalIndices)[At(2, 1)] = 1;
         (*l.portalTypes)[At(5, 7)] = 2;
         (*l.portalIndices)[At(5, 7)] = 1;
       },
       ""},
      {"an exit fed by an entrance below it in its own column",
       [](auto& l) {
         // The exit at (3, 6) stands above its own entrance at (3, 2), so what leaves the exit
         // would fall back towards the entrance. The problem is reported at the exit.
         l.portalTypes = std::vector<std::int32_t>(81, 0);
         l.portalIndices = std::vector<std::int32_t>(81, 0);
         (*l.portalTypes)[At(3, 2)] = 1;
         (*l.portalIndices)[At(3, 2)] = 4;
         (*l.portalTypes)[At(3, 6)] = 2;
         (*l.portalIndices)[At(3, 6)] = 4;
       },
       "portalTypes (3, 6)"},
      {"an exit without an entrance",
       [](auto& l) {
         // The exit with index 2 has no entrance of that index on the board, as every other cell
         // keeps type 0.
         l.portalTypes = std::vector<std::int32_t>(81, 0);
         l.portalIndices = std::vector<std::int32_t>(81, 0);
         (*l.portalTypes)[At(3, 6)] = 2;
         (*l.portalIndices)[At(3, 6)] = 2;
       },
       "portalTypes (3, 6)"},
      {"a time bomb starting at 0 moves", [](auto& l) { (*l.pieces)[At(2, 2)] = 14; }, "fallBackTime (2, 2)"},
      {"a time bomb with its own count",
       [](auto& l) {
         (*l.pieces)[At(2, 2)] = 14;
         // The other entries may stay 0, because a start count matters just where a bomb stands;
         // here (2, 2) starts at 9.
         l.fallBackTime = std::vector<std::int32_t>(81, 0);
         (*l.fallBackTime)[At(2, 2)] = 9;
       },
       ""},
      {"a shaded picture",
       [](auto& l) {
         l.puzzleInfos = std::vector<std::string>{Picture("PUZZLE2x2", 0, 3, 5)};
         Shade2x2(l, 3, 5);
       },
       ""},
      {"a picture over an unshaded cell",
       [](auto& l) {
         l.puzzleInfos = std::vector<std::string>{Picture("PUZZLE2x2", 0, 3, 5)};
         // Shades the whole picture first and then clears (4, 4), its bottom-right cell, so a
         // single cell is at fault.
         Shade2x2(l, 3, 5);
         (*l.backlayers)[At(4, 4)] = -1;
       },
       "puzzleInfos[0]"},
      {"a picture past the edge",
       [](auto& l) {
         // The picture is two cells wide, so from x = 8 it would reach x = 9. The cell that does
         // exist is shaded, which leaves the edge as the reason for the refusal.
         l.puzzleInfos = std::vector<std::string>{Picture("PUZZLE2x1", 0, 8, 5)};
         (*l.backlayers)[At(8, 5)] = 0;
       },
       "puzzleInfos[0]"},
      {"two pictures on one cell",
       [](auto& l) {
         // The first picture covers (3, 5), (4, 5), (3, 4) and (4, 4), the second (4, 4) and (5,
         // 4). With (5, 4) shaded as well, the shared cell (4, 4) is the one problem, and it is
         // reported for the later picture.
         l.puzzleInfos =
             std::vector<std::string>{Picture("PUZZLE2x2", 0, 3, 5), Picture("PUZZLE2x1", 0, 4, 4)};
         Shade2x2(l, 3, 5);
         (*l.backlayers)[At(5, 4)] = 0;
       },
       "puzzleInfos[1]"},
      {"a picture type by number",
       [](auto& l) { l.puzzleInfos = std::vector<std::string>{R"({"ImageType":1})"}; }, "puzzleInfos[0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data::LevelParams l = Sound();
    c.make(l);
    const auto problems = Data::CheckLevel(l);
    // An empty field asks for no problem at all; otherwise the first problem has to carry the
    // field, so the checker's order matters.
    if (std::string(c.field).empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front().field << ": " << problems.front().what;
    } else {
      // Must stop the test on an empty list, since the next line reads its first element.
      ASSERT_FALSE(problems.empty());
      EXPECT_EQ(problems.front().field, c.field) << problems.front().what;
    }
  }
}

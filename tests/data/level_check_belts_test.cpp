// The floor elements' rules of the level checker: strengths, switch groups, belts whose neighbours
// agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "data/level_check.h"
#include "data/level_codes.h"
#include "data_fixture.h"
#include "sound_level.h"

namespace {

using LevelCheckBelts = test::DataTest;

/// Entry of cell (x, y), y upward, in a list stored top row first.
size_t At(int x, int y) { return static_cast<size_t>((8 - y) * 9 + x); }

// Pastes the three names unescaped between JSON quotes, so they must be plain words. Belt("END",
// "LEFT", "RIGHT") starts {"Type":"END","In":"LEFT","Out":"RIGHT"; the image type and portal index
// are the same for every belt made here.
std::string Belt(const char* type, const char* in, const char* out) {
  return std::string(R"({"Type":")") + type + R"(","In":")" + in + R"(","Out":")" + out +
         R"(","ImageType":"DEFAULT","PortalIndex":0})";
}

// Writes both numbers without quotes: Switch(2, 1) gives {"GroupIndex":2,"Index":1}.
std::string Switch(int group, int index) {
  return R"({"GroupIndex":)" + std::to_string(group) + R"(,"Index":)" + std::to_string(index) + "}";
}

/// A sound level with a belt of three cells along the bottom row, a switch group of two and a
/// glazer and a colour changer of one life each.
Data::LevelParams Sound() {
  Data::LevelParams l = test::SoundLevel();
  // The lists are assigned whole before single entries are written through them. Strength 1
  // everywhere already gives the glazer, the changer and the second switch their one life.
  l.strengths = std::vector<std::int32_t>(81, 1);
  l.panelInfos = std::vector<std::string>(81);
  // An empty text means that the cell carries no belt; one of the cases below takes a belt cell
  // away by writing "".
  l.conveyorInfos = std::vector<std::string>(81);
  l.numToGet = std::vector<std::int32_t>{10, 0, 0, 0, 0, 0};
  (*l.conveyorInfos)[At(0, 0)] = Belt("BEGIN", "LEFT", "RIGHT");
  (*l.conveyorInfos)[At(1, 0)] = Belt("MIDDLE", "LEFT", "RIGHT");
  (*l.conveyorInfos)[At(2, 0)] = Belt("END", "LEFT", "RIGHT");
  // Makes switches of group 2 at (0, 4) and (1, 4), with x as the index inside the group. The
  // first then gets strength 6, which must pass, while a case below shows 7 refused.
  for (int x : {0, 1}) {
    (*l.panels)[At(x, 4)] = Data::panel_code::kSwitch;
    (*l.panelInfos)[At(x, 4)] = Switch(2, x);
  }
  (*l.strengths)[At(0, 4)] = 6;
  (*l.panels)[At(5, 5)] = Data::panel_code::kGlazer;
  (*l.panels)[At(6, 5)] = Data::panel_code::kChanger;
  return l;
}

// The untouched level has to pass first, otherwise a problem found after an edit could have been
// there before it. An edit may raise several problems, so it is enough that one of them names the
// expected field.
TEST_F(LevelCheckBelts, EachProblemNamesItsFieldAndCell) {
  EXPECT_TRUE(Data::CheckLevel(Sound()).empty());
  struct Case {
    const char* name;
    // Edits a sound level in place; it has to leave the lists allocated, since the level is
    // checked right afterwards.
    std::function<void(Data::LevelParams&)> spoil;
    const char* field;
  };
  // The expected cell is not always the edited one. Emptying (2, 0) is reported at (1, 0), whose
  // Out side then leads to no belt, and removing the switch at (1, 4) is reported at (0, 4), the
  // member left alone in its group.
  for (const Case& c : std::vector<Case>{
           {"a glazer of two lives", [](auto& l) { (*l.strengths)[At(5, 5)] = 2; }, "strengths (5, 5)"},
           {"a changer of negative lives", [](auto& l) { (*l.strengths)[At(6, 5)] = -1; },
            "strengths (6, 5)"},
           {"a switch of seven lives", [](auto& l) { (*l.strengths)[At(1, 4)] = 7; }, "strengths (1, 4)"},
           {"a switch group of one", [](auto& l) { (*l.panels)[At(1, 4)] = 0; }, "panelInfos (0, 4)"},
           {"a switch without a record", [](auto& l) { (*l.panelInfos)[At(1, 4)] = ""; },
            "panelInfos (1, 4)"},
           {"a switch of group seven",
            [](auto& l) {
              (*l.panelInfos)[At(0, 4)] = Switch(7, 0);
              (*l.panelInfos)[At(1, 4)] = Switch(7, 1);
            },
            "panelInfos (0, 4)"},
           {"a belt into a cell without one", [](auto& l) { (*l.conveyorInfos)[At(2, 0)] = ""; },
            "conveyorInfos (1, 0)"},
           {"a belt cell that takes from the wrong side",
            [](auto& l) { (*l.conveyorInfos)[At(1, 0)] = Belt("MIDDLE", "UP", "RIGHT"); },
            "conveyorInfos (0, 0)"},
           {"a belt off the board",
            [](auto& l) { (*l.conveyorInfos)[At(0, 0)] = Belt("MIDDLE", "LEFT", "RIGHT"); },
            "conveyorInfos (0, 0)"},
           {"a belt whose end starts a belt",
            [](auto& l) { (*l.conveyorInfos)[At(1, 0)] = Belt("BEGIN", "LEFT", "RIGHT"); },
            "conveyorInfos (0, 0)"},
           {"a turn to nowhere",
            [](auto& l) { (*l.conveyorInfos)[At(0, 0)] = Belt("BEGIN", "LEFT", "LEFT"); },
            "conveyorInfos (0, 0)"},
           {"a side named by number",
            [](auto& l) {
              (*l.conveyorInfos)[At(0, 0)] =
                  R"({"Type":"BEGIN","In":0,"Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":0})";
            },
            "conveyorInfos (0, 0)"},
           {"a malformed belt text", [](auto& l) { (*l.conveyorInfos)[At(1, 0)] = "{"; },
            "conveyorInfos (1, 0)"},
       }) {
    // A new level for every case keeps the edits from adding up.
    Data::LevelParams l = Sound();
    c.spoil(l);
    const auto problems = Data::CheckLevel(l);
    EXPECT_TRUE(std::ranges::any_of(problems, [&](const auto& p) { return p.field == c.field; }))
        << c.name << ": no problem names " << c.field;
  }
}

// In names the side a cell takes from and Out the side it hands on to. The loop runs (4, 1) right
// to (5, 1), up to (5, 2), left to (4, 2) and down to (4, 1) again, so it needs neither a BEGIN
// nor an END.
TEST_F(LevelCheckBelts, AClosedLoopAgreesAllRound) {
  Data::LevelParams l = Sound();
  (*l.conveyorInfos)[At(4, 1)] = Belt("MIDDLE", "UP", "RIGHT");
  (*l.conveyorInfos)[At(5, 1)] = Belt("MIDDLE", "LEFT", "UP");
  (*l.conveyorInfos)[At(5, 2)] = Belt("MIDDLE", "DOWN", "LEFT");
  (*l.conveyorInfos)[At(4, 2)] = Belt("MIDDLE", "RIGHT", "DOWN");
  EXPECT_TRUE(Data::CheckLevel(l).empty());
}

}  // namespace

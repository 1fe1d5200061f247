// The general rules of the level check: layer lives, kinds and goals that play never acts on, the
// four goal slots and a supply for every counted goal.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/level_check.h"
#include "sound_level.h"

namespace {

Data::LevelParams Sound() {
  Data::LevelParams l = test::SoundLevel();
  l.strengths = std::vector<std::int32_t>(81, -1);
  // One colour goal takes one of the four goal slots, so a case can add a goal of its own without
  // running out of slots.
  l.numToGet = std::vector<std::int32_t>{10, 0, 0, 0, 0, 0};
  l.hardProbability.reset();
  return l;
}

// Searches for an exact match at any position, so a refused case does not depend on the order of
// problems or on further ones. An empty list gives false.
bool Names(const std::vector<Data::LevelProblem>& problems, const std::string& field) {
  for (const auto& p : problems)
    if (p.field == field) return true;
  return false;
}

using Edit = std::function<void(Data::LevelParams&)>;

struct Case {
  const char* name;
  Edit edit;
  // Must be tested against null before it is used as text, because Names would build a string from
  // it.
  const char* field;  // the problem it must raise; null for a sound fragment
};

// Runs on plain TEST without the data fixture, so no preference store or file system is set up for
// it. The limits come in pairs where possible: ice passes with two lives and is refused with
// three.
TEST(LevelCheckMixedTest, GoodAndBadFragments) {
  // Takes the raw list entry, so entry i is cell (i % 9, 8 - i / 9): 0 is (0, 8), 10 is (1, 7) and
  // 80 is (8, 0), as the expected fields say. The list must hold a value and i must be 0 to 80, as
  // neither is checked.
  auto cell = [](Data::field::Ints& list, int i, int v) { (*list)[i] = v; };
  for (const Case& c : std::vector<Case>{
           // Layer lives within the skins.
           {"ice of two lives", [&](auto& l) { cell(l.panels, 0, 5), cell(l.strengths, 0, 2); }, nullptr},
           {"ice of three lives", [&](auto& l) { cell(l.panels, 0, 5), cell(l.strengths, 0, 3); },
            "strengths (0, 8)"},
           {"a lock of two lives", [&](auto& l) { cell(l.panels, 10, 8), cell(l.strengths, 10, 2); },
            "strengths (1, 7)"},
           {"snow of six lives", [&](auto& l) { cell(l.panels, 0, 6), cell(l.strengths, 0, 6); }, nullptr},
           {"a cage of four lives", [&](auto& l) { cell(l.panels, 80, 9), cell(l.strengths, 80, 4); },
            "strengths (8, 0)"},
           {"colour icing of seven lives", [&](auto& l) { cell(l.panels, 0, 26), cell(l.strengths, 0, 7); },
            "strengths (0, 8)"},
           {"a plain cell's strength is no layer's", [&](auto& l) { cell(l.strengths, 0, 9); }, nullptr},
           // Kinds without behaviour.
           {"a toy car", [&](auto& l) { cell(l.pieces, 0, 13); }, "pieces (0, 8)"},
           {"a ghost", [&](auto& l) { cell(l.pieces, 1, 23); }, "pieces (1, 8)"},
           {"a chest key", [&](auto& l) { cell(l.pieces, 2, 33); }, "pieces (2, 8)"},
           {"a locked chest", [&](auto& l) { cell(l.panels, 0, 36); }, "panels (0, 8)"},
           {"a well", [&](auto& l) { cell(l.panels, 0, 54); }, "panels (0, 8)"},
           {"a time bomb acts",
            [&](auto& l) {
              cell(l.pieces, 0, 14);
              // The bomb has no count of its own here, so the default supplies one.
              l.defaultFallBackTime = 10;  // with moves to go
            },
            nullptr},
           // Goals never counted.
           {"climber goal", [](auto& l) { l.isClearClimberGame = true, l.climberTargetCount = 3; },
            "isClearClimberGame"},
           {"divider goal", [](auto& l) { l.isReverseGravityTargetLevel = true; },
            "isReverseGravityTargetLevel"},
           {"sugar cookie goal",
            [](auto& l) { l.isClearBlockerGame = true, l.blockers = std::vector<std::int32_t>{0, 0, 0, 2}; },
            "blockers[3]"},
           {"sixth sinker goal",
            [](auto& l) {
              // Spawning is switched on and a goal place given, so that the sixth kind itself is
              // what the check has to object to.
              l.isCollectSinkerGame = true, l.sinkerEnable = true,
              l.sinkerGoal = std::vector<std::int32_t>{0, 0};
              l.sinkers = std::vector<std::int32_t>{0, 0, 0, 0, 0, 1};
            },
            "sinkers[5]"},
           // Four goal slots.
           {"four colours", [](auto& l) { l.numToGet = std::vector<std::int32_t>{5, 5, 5, 5, 0, 0}; },
            nullptr},
           {"four colours and ice cages",
            [&](auto& l) {
              l.numToGet = std::vector<std::int32_t>{5, 5, 5, 5, 0, 0};
              // The cage is the fifth goal beside four colours, one more than the slots hold. One
              // cage is put on the board so that the goal does have a supply.
              l.isClearCageGame = true, cell(l.panels, 0, 9);
            },
            "goals"},
           // Supply.
           {"cages to clear with none", [](auto& l) { l.isClearCageGame = true; }, "isClearCageGame"},
           {"time bombs to clear that spawn",
            [](auto& l) {
              // No bomb lies on the board; the spawn flag alone counts as the supply, and the
              // default gives the spawned bombs their start count.
              l.isClearMoveBombGame = true, l.moveBombEnable = true, l.defaultFallBackTime = 10;
            },
            nullptr},
           {"time bombs to clear with none", [](auto& l) { l.isClearMoveBombGame = true; },
            "isClearMoveBombGame"},
           {"caramel to clear from a factory",
            [&](auto& l) { l.isClearIncreaserGame = true, cell(l.panels, 40, 10); }, nullptr},
           {"caramel to clear with none", [](auto& l) { l.isClearIncreaserGame = true; },
            "isClearIncreaserGame"},
           {"three chameleons of two placed",
            [&](auto& l) {
              l.isClearChameleonGame = true, l.chameleonTargetCount = 3;
              // Two are placed for a target of three, and with no spawning the goal cannot be met.
              // The next case keeps the target and turns spawning on, which makes up for having
              // none on the board.
              cell(l.pieces, 0, 21), cell(l.pieces, 1, 21);
            },
            "chameleonTargetCount"},
           {"three chameleons that spawn",
            [](auto& l) {
              l.isClearChameleonGame = true, l.chameleonTargetCount = 3, l.chameleonEnable = true;
            },
            nullptr},
           {"snow lives enough",
            [&](auto& l) {
              l.isClearFixedMultiBlocker = true, l.fixedMultiBlockerTargetCount = 4;
              // Lives are counted, not cells. Entry 0 gives three, and entry 1, whose strength
              // stays -1, counts as one, so the sum 3 + 1 = 4 just meets the target.
              cell(l.panels, 0, 6), cell(l.strengths, 0, 3), cell(l.panels, 1, 6);
            },
            nullptr},
           {"snow lives too few",
            [&](auto& l) {
              // The same snow as above still offers four lives, one short of this target.
              l.isClearFixedMultiBlocker = true, l.fixedMultiBlockerTargetCount = 5;
              cell(l.panels, 0, 6), cell(l.strengths, 0, 3), cell(l.panels, 1, 6);
            },
            "fixedMultiBlockerTargetCount"},
           {"spiral snow placed",
            [&](auto& l) {
              l.isClearBlockerGame = true, l.blockers = std::vector<std::int32_t>{2, 0, 0, 0};
              // Two pieces for blockers[0] = 2 is exactly enough; the next case places one and is
              // refused at the same entry.
              cell(l.pieces, 0, 15), cell(l.pieces, 1, 15);
            },
            nullptr},
           {"spiral snow too few",
            [&](auto& l) {
              l.isClearBlockerGame = true, l.blockers = std::vector<std::int32_t>{2, 0, 0, 0};
              cell(l.pieces, 0, 15);
            },
            "blockers[0]"},
           {"sinkers to bring with none",
            [](auto& l) {
              // Spawning stays off and no sinker is placed, so the one asked for has no source.
              // The problem is reported at that kind's entry, here 0.
              l.isCollectSinkerGame = true, l.sinkerGoal = std::vector<std::int32_t>{0, 0};
              l.sinkers = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0};
            },
            "sinkers[0]"},
           {"gold to find of none",
            [](auto& l) { l.isClearHiddenPiece = true, l.hiddnePieceTargetCount = 1; },
            "hiddnePieceTargetCount"},
           {"a marshmallow to catch of none",
            [](auto& l) { l.isMovingMoleGame = true, l.movingMoleTargetCount = 1; }, "isMovingMoleGame"},
           {"three marshmallows to catch of two placed",
            [&](auto& l) {
              l.isMovingMoleGame = true, l.movingMoleTargetCount = 3;
              // Entries 30 and 31 are (3, 5) and (4, 5). Two placed against three wanted is
              // reported at the count, whereas having none at all, in the case before, is reported
              // at the goal's flag.
              cell(l.pieces, 30, 7), cell(l.pieces, 31, 7);
            },
            "movingMoleTargetCount"},
           {"two marshmallows to catch of two placed",
            [&](auto& l) {
              l.isMovingMoleGame = true, l.movingMoleTargetCount = 2;
              cell(l.pieces, 30, 7), cell(l.pieces, 31, 7);
            },
            nullptr},
       }) {
    SCOPED_TRACE(c.name);
    // Built anew for every case, so flags and targets set by one edit do not reach the next.
    Data::LevelParams l = Sound();
    c.edit(l);
    auto problems = Data::CheckLevel(l);
    if (c.field) {
      EXPECT_TRUE(Names(problems, c.field)) << "no problem named " << c.field;
    } else {
      // A sound case must raise nothing at all, and every problem is listed, so one run shows all
      // that is wrong with the fragment.
      for (const auto& p : problems) ADD_FAILURE() << p.field << ": " << p.what;
    }
  }
}

}  // namespace

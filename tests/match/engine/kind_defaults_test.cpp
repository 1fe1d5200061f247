/*
 * Pins the default values that DefaultValueSetter writes into piece and panel kinds: scores,
 * flags, timings and image names. The fixture's helpers add a kind to a new object, run the
 * matching setter on it and hand back the filled kind, which the table tests then compare field by
 * field with an expected row. Flags and Timings fold many fields into one value so that a row
 * stays short, which makes their field order part of each expectation. Other cases cover kinds the
 * setter has no row for and null arguments.
 */
#include "match/engine/kind_defaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/elements/blocker_pieces.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"

namespace {

using Names = std::vector<std::string>;

class KindDefaults : public test::EngineTest {
 protected:
  template <class T>
  T* Piece() {
    // Each call makes its own holder object, so a kind under test starts from its class's initial
    // values and not from what an earlier row wrote.
    auto* pd = rt::Object::Create("kinds")->Add<T>();
    DefaultValueSetter::SetPieceValue(pd);
    return pd;
  }
  template <class T>
  T* PanelKind() {
    auto* pd = rt::Object::Create("kinds")->Add<T>();
    DefaultValueSetter::SetPanelValue(pd);
    return pd;
  }
};

/// Flags in field order: fallable, matchable, ignoreShuffle, destroyable, slidableSide,
/// splashHitable, matchCondition, performPower.
std::string Flags(const PieceDefinition& pd) {
  std::string out;
  // The position in this list is the position in the string. Adding or moving a flag here shifts
  // the digits, so the expected strings in the piece table must change with it.
  for (bool f : {pd.isFallable, pd.isMatchable, pd.ignoreShuffle, pd.isDestroyable, pd.isSlidableSide,
                 pd.isSplashHitable, pd.hasMatchCondition, pd.hasPerformPower})
    out += f ? '1' : '0';
  return out;
}

std::vector<float> Timings(const PieceDefinition& pd) {
  // The order is the order of the five numbers in each row. XPiece's {0, 0, 0.15, 0.05, 0.15}
  // therefore means no retainment or destroy delay, a start delay of 0.15, a sequence delay of
  // 0.05 and an effect time of 0.15.
  return {pd.retainmentTime, pd.destroyStartDelay, pd.startDelay, pd.sequenceDelay, pd.effectTime};
}

}  // namespace

TEST_F(KindDefaults, PieceRowsWriteEveryField) {
  struct Case {
    PieceDefinition* pd;
    int createScore, destroyScore;
    std::string flags;
    std::vector<float> timings;
    Names images;
  };
  // Reading one row: NormalPiece's "11010010" has ones in places 1, 2, 4 and 7, so it is fallable,
  // matchable and destroyable and has a match condition, but it does not ignore the shuffle, slide
  // sideways, take splash hits or perform a power.
  const Case cases[] = {
      {Piece<NormalPiece>(),
       0,
       10,
       "11010010",
       {0, 0, 0, 0, 0},
       {"block_red", "block_yellow", "block_green", "block_blue", "block_purple", "block_orange"}},
      {Piece<XPiece>(),
       100,
       10,
       "11110010",
       {0, 0, 0.15f, 0.05f, 0.15f},
       {"x_red", "x_yellow", "x_green", "x_blue", "x_purple", "x_orange"}},
      {Piece<TwotwoPiece>(),
       60,
       10,
       "11110010",
       {0.1f, 0.1f, 0.15f, 0.05f, 0.15f},
       {"twotwo_red", "twotwo_yellow", "twotwo_green", "twotwo_blue", "twotwo_purple", "twotwo_orange"}},
      {Piece<SpecialFive>(), 100, 10, "10110010", {0, 0, 0.5f, 0.05f, 0.15f}, {"rainbow"}},
      {Piece<MysteryPiece>(),
       0,
       10,
       "11110000",
       {0, 0.3f, 0, 0, 0.15f},
       {"random_red", "random_yellow", "random_green", "random_blue", "random_purple", "random_orange"}},
      {Piece<ChameleonPiece>(),
       0,
       0,
       "11110000",
       {0, 0, 0, 0, 0.15f},
       {"block_red", "block_yellow", "block_green", "block_blue", "block_purple", "block_orange"}},
      {Piece<PenguinPiece>(),
       0,
       10,
       "00000000",
       {0, 0, 0, 0, 0},
       {"RedPenguin", "YellowPenguin", "GreenPenguin", "BluePenguin", "PurplePenguin", "OrangePenguin"}},
      {Piece<JollyfishPiece>(), 0, 50, "10110100", {0, 0, 0, 0, 0}, {"multi_blocker_1"}},
      {Piece<GoldPiece>(), 0, 500, "00000000", {0, 0, 0, 0, 0.15f}, {""}},
      {Piece<PawPiece>(),
       0,
       100,
       "11110000",
       {0, 0, 0.1f, 0.1f, 0.7f},
       {"mover_red", "mover_yellow", "mover_green", "mover_blue", "mover_purlpe", "mover_orange"}},
      {Piece<LineCakePiece>(),
       0,
       100,
       "11110000",
       {0, 0, 0.1f, 0.1f, 0.7f},
       {"squid_Red", "squid_Yellow", "squid_Green", "squid_Blue", "squid_Purlpe", "squid_Orang"}},
      {Piece<CocoaMarshmallowPiece>(),
       0,
       100,
       "10110100",
       {0, 0, 0, 0, 0},
       {"movingmole_hole", "movingmole_field", "movingmole_closemouth", "movingmole_openmouth"}},
  };
  for (const Case& c : cases) {
    // The class name tells which row failed, since the checks below share the same lines for the
    // whole table.
    SCOPED_TRACE(c.pd->ClassName());
    EXPECT_EQ(c.pd->createScore, c.createScore);
    EXPECT_EQ(c.pd->destroyScore, c.destroyScore);
    EXPECT_EQ(Flags(*c.pd), c.flags);
    // The floats are compared exactly, with no tolerance, so a default has to be the same float
    // value as the literal in the row.
    EXPECT_EQ(Timings(*c.pd), c.timings);
    // Order matters as well as spelling and case: the colour lists run red, yellow, green, blue,
    // purple, orange, and an image is picked by colour index.
    EXPECT_EQ(c.pd->imageNames, c.images);
  }
}

TEST_F(KindDefaults, TheAbsorberThatRefillsSpawnFallsTakesHitsAndShows) {
  const auto* absorber = Piece<BoosterEffectAbsorberPiece>();
  EXPECT_TRUE(absorber->isFallable);
  EXPECT_TRUE(absorber->isDestroyable);
  EXPECT_FALSE(absorber->isMatchable);
  EXPECT_EQ(absorber->imageNames, Names{"booster_effect_absorber"});
}

TEST_F(KindDefaults, KindsWithoutARowKeepWhatTheyHave) {
  // Built by hand instead of through Piece, because the values must be in place before the setter
  // runs. If the setter reset unknown kinds, the 7 and "toy" would be lost.
  auto* toyCar = rt::Object::Create("kinds")->Add<ToyCarPiece>();
  toyCar->destroyScore = 7;
  toyCar->imageNames = {"toy"};
  DefaultValueSetter::SetPieceValue(toyCar);
  EXPECT_EQ(toyCar->destroyScore, 7);
  EXPECT_EQ(toyCar->imageNames, Names{"toy"});

  // The same rule for panels, seen from a fresh kind: with no row to apply, the three flags stay
  // false and the image list stays empty.
  const auto* well = PanelKind<WellPanel>();
  EXPECT_FALSE(well->isFront || well->hasNoSkin || well->hasDefaultPanel);
  EXPECT_TRUE(well->imageNames.empty());

  // Null is accepted by both setters; reaching the end of the test without a crash is the whole
  // check.
  DefaultValueSetter::SetPieceValue(nullptr);
  DefaultValueSetter::SetPanelValue(nullptr);
}

TEST_F(KindDefaults, PanelRowsTestClassesInOrderSoEveryCreatorTakesTheCreatorRow) {
  struct Case {
    PanelDefinition* pd;
    bool isFront, hasNoSkin, hasDefaultPanel;
    int destroyScore;
    Names images;
  };
  // The three creator classes expect identical values because they share one row. A row for a
  // broader class placed ahead of theirs would catch them first and change these results.
  const Case cases[] = {
      {PanelKind<BasicPanel>(), false, true, true, 50, {"null"}},
      {PanelKind<EmptyPanel>(), false, false, false, 0, {"default_panel"}},
      {PanelKind<InvisibleObstructionPanel>(), false, true, false, 0, {}},
      {PanelKind<CreatorBombPanel>(), true, false, false, 0, {"null"}},
      {PanelKind<CreatorChameleonPanel>(), true, false, false, 0, {"null"}},
      {PanelKind<CreatorPiecePanel>(), true, false, false, 0, {"null"}},
      {PanelKind<SnowPanel>(),
       false,
       false,
       true,
       50,
       {"fixed_multi_blocker_1", "fixed_multi_blocker_2", "fixed_multi_blocker_3", "fixed_multi_blocker_4",
        "fixed_multi_blocker_5", "fixed_multi_blocker_6"}},
      {PanelKind<CagePanel>(), true, false, true, 90, {"cage_1", "cage_2", "cage_3"}},
      {PanelKind<ColorIcingPanel>(),
       false,
       false,
       true,
       100,
       {"color_match_blocker_red", "color_match_blocker_yellow", "color_match_blocker_green",
        "color_match_blocker_blue", "color_match_blocker_purple", "color_match_blocker_orange"}},
      {PanelKind<ColorPie6>(), false, false, true, 6000, {"null"}},
      {PanelKind<StarFruitTreePanel>(), false, false, false, 0, {}},
      {PanelKind<BossWitchPanel>(), false, false, true, 0, {"yeti_bg_01"}},
      {PanelKind<CookieCutterPanel>(), false, false, true, 10, {"CookieCutter"}},
      {PanelKind<GlazerPanel>(), false, false, true, 0, {"double_life_panel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pd->ClassName());
    EXPECT_EQ(c.pd->isFront, c.isFront);
    EXPECT_EQ(c.pd->hasNoSkin, c.hasNoSkin);
    EXPECT_EQ(c.pd->hasDefaultPanel, c.hasDefaultPanel);
    EXPECT_EQ(c.pd->destroyScore, c.destroyScore);
    EXPECT_EQ(c.pd->imageNames, c.images);
  }
}

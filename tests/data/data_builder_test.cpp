/*
 * Pins down the binary form of the level data byte by byte, in both directions. The helpers build
 * byte strings, decode them and return either a level or an error text. The tests then check which
 * values are written or left out, how repeated and unknown fields are read, and how damaged input
 * is refused. The bytes follow the protobuf wire format: a tag holds the field number times 8 plus
 * the wire type, and varints carry 7 bits a byte, lowest first. Saved sets rely on these bytes, so
 * a changed expectation means a changed file format.
 */
#include "data/data_builder.h"

#include <gtest/gtest.h>

#include "data/level_json.h"
#include "data_fixture.h"

namespace {

using Data::DataBuilder;
using BuilderTest = test::DataTest;

// Bytes are appended one at a time, so zeros inside the data are kept; a string built from a C
// literal would end at the first one.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

// A decoding error is recorded as a failure and null is returned. The test is not stopped here, so
// the caller gets the null.
std::unique_ptr<Data::Level> Level(const std::string& bytes) {
  auto r = DataBuilder::DecodeLevel(bytes);
  if (auto* e = std::get_if<std::string>(&r)) ADD_FAILURE() << *e;
  return r.index() == 0 ? std::move(std::get<0>(r)) : nullptr;
}

// An empty text means the root was decoded without an error, which is how the undamaged sample is
// checked.
std::string Error(const std::string& bytes) {
  auto r = DataBuilder::DecodeRoot(bytes);
  return r.index() == 1 ? std::get<1>(r) : "";
}

// A type without a key of its own gives -1, as LevelParams does. The check runs when the test is
// compiled.
static_assert(DataBuilder::GetKeyImpl<Data::Level>() == 3 && DataBuilder::GetKeyImpl<Data::Root>() == 4 &&
              DataBuilder::GetKeyImpl<Data::LevelParams>() == -1);

TEST_F(BuilderTest, WritesTheKnownBytes) {
  Data::Episode e;
  e.key = "e1";
  e.count = "10";
  e.rewardCoin = 50;
  // 0x0A is field 1 as text with length 2, 0x1A is field 3 as text with length 2, and 0x28 is
  // field 5 as a varint, where 0x32 is 50. Unset fields leave no bytes.
  EXPECT_EQ(DataBuilder::Encode(e), Bytes({0x0A, 0x02, 0x65, 0x31, 0x1A, 0x02, 0x31, 0x30, 0x28, 0x32}));

  Data::Level l;
  l.givenTime = 1.5f;
  // The tag E5 08 is 0x65 + 8 * 128 = 1125, that is field 140 with wire type 5. The four bytes
  // after it are 1.5 as a float, lowest byte first.
  EXPECT_EQ(DataBuilder::Encode(l), Bytes({0xE5, 0x08, 0x00, 0x00, 0xC0, 0x3F}));
  l.Params() = {};
  l.allowedMoves = 25;
  EXPECT_EQ(DataBuilder::Encode(l), Bytes({0xA0, 0x01, 0x19}));
  l.allowedMoves = 0;
  l.author = "";
  EXPECT_EQ(DataBuilder::Encode(l), Bytes({0xC2, 0x3E, 0x00}));  // an empty text is written
  l.author.reset();
  // A negative number is widened to 64 bits before it is written, so -1 takes ten bytes after its
  // two-byte tag, where 25 takes one.
  l.allowedMoves = -1;
  EXPECT_EQ(DataBuilder::Encode(l),
            Bytes({0xA0, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
  EXPECT_EQ(Level(DataBuilder::Encode(l))->allowedMoves, -1);

  Data::ImpressionInfo info{true, 3, 0, 2, 0};
  // Fields 3 and 5 hold 0 and are left out, so the tags go from 0x10 (field 2) straight to 0x20
  // (field 4).
  EXPECT_EQ(DataBuilder::Encode(info), Bytes({0x08, 0x01, 0x10, 0x03, 0x20, 0x02}));
  // A stored 0 of minCount is not written and reads back as its default 1.
  l.Params() = {};
  l.blockerInfos = std::vector{info};
  auto back = Level(DataBuilder::Encode(l));
  EXPECT_EQ(back->blockerInfos->at(0), (Data::ImpressionInfo{true, 3, 1, 2, 0}));
  // The authoring form keeps zeros.
  back = Level(DataBuilder::Encode(l, DataBuilder::Zeros::Written));
  EXPECT_EQ(back->blockerInfos->at(0), info);
}

TEST_F(BuilderTest, RepeatedNumbersReadUnpackedPackedAndInRuns) {
  Data::Level l;
  l.panels = std::vector<std::int32_t>(81, 0);
  std::string unpacked = DataBuilder::Encode(l);
  // Inside a list a zero is written, unlike a single zero: 81 entries of a tag and a value make
  // 162 bytes. Leaving them out would change the length of the list.
  ASSERT_EQ(unpacked.size(), 162u);
  EXPECT_EQ(unpacked.substr(0, 4), Bytes({0x10, 0x00, 0x10, 0x00}));
  // 0x12 is the same field 2 with wire type 2, and 0x51 is 81, the length in bytes; each zero
  // takes one.
  std::string packed = Bytes({0x12, 0x51}) + std::string(81, '\0');
  EXPECT_EQ(Level(unpacked)->panels, l.panels);
  EXPECT_EQ(Level(packed)->panels, l.panels);

  // Two runs of panels with allowedMoves between them join in order.
  std::string runs = Bytes({0x10, 1, 0x10, 2, 0x10, 3, 0xA0, 0x01, 0x05, 0x12, 0x02, 4, 5});
  // The first three values come one by one and the last two as a packed run, so a reader that
  // started a new list at each run would return only 4 and 5.
  auto joined = Level(runs);
  EXPECT_EQ(joined->panels, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(joined->allowedMoves, 5);

  // Bools too, both forms.
  auto bools = Level(Bytes({0x40, 1, 0x42, 0x02, 0, 1}));
  EXPECT_EQ(bools->startPieces, (std::vector<bool>{true, false, true}));
}

TEST_F(BuilderTest, UnknownFieldsAreSkippedAndAbsentDiffersFromEmpty) {
  // Field 250 (varint) and 2000 (text) in a level.
  auto l = Level(Bytes({0xD0, 0x0F, 0x07, 0x82, 0x7D, 0x01, 0x41, 0xA0, 0x01, 0x09}));
  // The right value after two unknown fields shows that each was skipped by its exact length: one
  // byte for the varint, and a length byte plus one character for the text.
  EXPECT_EQ(l->allowedMoves, 9);

  // The bytes 12 00 are one theme with an empty message: the theme exists, but its lists are
  // absent and not merely empty.
  auto root = std::get<0>(DataBuilder::DecodeRoot(Bytes({0x12, 0x00})));
  ASSERT_EQ(root->ThemeCount(), 1);
  EXPECT_FALSE(root->ThemeAt(0)->levels.has_value());
  EXPECT_FALSE(root->ThemeAt(0)->episodes.has_value());
  EXPECT_EQ(root->gameData, nullptr);
  // An empty packed run makes the list present and empty.
  EXPECT_EQ(Level(Bytes({0x12, 0x00}))->panels, std::vector<std::int32_t>{});
  EXPECT_EQ(Level("")->panels, std::nullopt);
}

TEST_F(BuilderTest, ANullCellTextKeepsItsPlace) {
  // Mended: a null entry used to be left out, shifting every later cell.
  std::string text = "{\"panelInfos\": [\"a\", null, \"c\"]}";
  auto read = Data::ReadLevelText(text);
  ASSERT_EQ(read.index(), 0u);
  auto back = Level(DataBuilder::Encode(*std::get<0>(read)));
  // The null reads as an empty text, so "c" stays at index 2 and the cells keep their positions on
  // the board.
  EXPECT_EQ(back->panelInfos, (std::vector<std::string>{"a", "", "c"}));
}

TEST_F(BuilderTest, DamagedDataIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  };
  const std::string level =
      Bytes({0x12, 0x05, 0x42, 0x03, 0xA0, 0x01, 0x02});  // theme { level { allowedMoves 2 } }
  // Each row breaks one rule: a length that runs past the data, a wire type that does not fit the
  // field, or a bool that is neither 0 nor 1. For example A2 01 is field 20 tagged as text, where
  // allowedMoves needs a varint. Where a field can be blamed, its name has to appear in the error.
  for (const Case& c : std::vector<Case>{
           {"truncated", Bytes({0x12, 0x05, 0x42, 0x03, 0xA0, 0x01}), "damaged"},
           {"length past its message", Bytes({0x12, 0x09, 0x42}), "damaged"},
           {"a bool of 2", Bytes({0x12, 0x04, 0x42, 0x02, 0x50, 0x02}), "isMaxMovesGame"},
           {"a text as a number", Bytes({0x12, 0x05, 0x42, 0x03, 0xA2, 0x01, 0x00}), "allowedMoves"},
           {"a number as a text", Bytes({0x12, 0x02, 0x08, 0x01}), "key"},
           {"a float as a varint", Bytes({0x12, 0x05, 0x42, 0x03, 0xE0, 0x08, 0x01}), "givenTime"},
           {"a level that is no message", Bytes({0x12, 0x02, 0x40, 0x01}), "levels"},
           {"a group", Bytes({0x0B}), "damaged"},
       }) {
    SCOPED_TRACE(c.name);
    std::string error = Error(c.bytes);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  EXPECT_EQ(Error(level), "");
  // The error also gives the path with its indices, so a bad value can be found in a set with many
  // levels.
  EXPECT_NE(Error(Bytes({0x12, 0x04, 0x42, 0x02, 0x50, 0x02})).find("Root.themes[0].levels[0]"),
            std::string::npos);
}

/// Every one of the 218 fields set to something other than its default, so each must travel.
Data::LevelParams Full() {
  Data::LevelParams p;
  int n = 0;
  // The running number goes into numbers and texts, so two fields swapped by the encoder would be
  // noticed. It is raised before use: the first field gets 1 and no number comes out as 0, which
  // the shorter form would leave out.
  auto fill = [&n](auto& f) {
    using F = std::decay_t<decltype(f)>;
    ++n;
    if constexpr (std::is_same_v<F, std::int32_t>)
      f = -n * 1000;
    else if constexpr (std::is_same_v<F, bool>)
      f = true;
    else if constexpr (std::is_same_v<F, float>)
      f = n + 0.25f;
    else if constexpr (std::is_same_v<F, Data::field::String>)
      f = "text " + std::to_string(n);
    else if constexpr (std::is_same_v<F, Data::field::Ints>)
      f = std::vector<std::int32_t>{n, 0, -n};
    else if constexpr (std::is_same_v<F, Data::field::Bools>)
      f = std::vector<bool>{true, false};
    else if constexpr (std::is_same_v<F, Data::field::Strings>)
      f = std::vector<std::string>{"", "{\"a\":1}"};
    else
      f = std::vector<Data::ImpressionInfo>{{true, n, 2, 3, 4}, {}};
  };
// The field list is the same macro that lists the level's fields, so a new field is filled without
// a change here, and the count below is compared with the declared total.
#define PEBBLO_FILL(number, name, Kind) fill(p.name);
  PEBBLO_LEVEL_FIELDS(PEBBLO_FILL)
#undef PEBBLO_FILL
  EXPECT_EQ(n, Data::kLevelFieldCount);
  return p;
}

TEST_F(BuilderTest, EveryFieldTravelsThroughBothForms) {
  Data::Level l;
  l.Params() = Full();
  // Both forms must give back the same values. They may differ in bytes, but no field here is at
  // its default, so leaving zeros out loses nothing.
  for (auto zeros : {DataBuilder::Zeros::Skipped, DataBuilder::Zeros::Written}) {
    auto back = Level(DataBuilder::Encode(l, zeros));
    EXPECT_TRUE(back->Params() == l.Params());
  }
  auto text = Data::ReadLevelText(Data::WriteLevelText(l));
  ASSERT_EQ(text.index(), 0u);
  EXPECT_TRUE(std::get<0>(text)->Params() == l.Params());
  // `author` is written last.
  std::string bytes = DataBuilder::Encode(l);
  // The eleven bytes are the two-byte tag of field 1000, the length 8 and the eight characters of
  // "text 218"; the number shows that author was also the last field filled.
  EXPECT_EQ(bytes.substr(bytes.size() - 11), Bytes({0xC2, 0x3E, 0x08}) + "text 218");
}

}  // namespace

// Our reader and writer against the standard Protocol Buffers compiler's own encoder and decoder,
// with the level set's schema in level_set.proto beside this file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/data_builder.h"
#include "data_fixture.h"
#include "runtime/assets/resources.h"

namespace {

namespace fs = std::filesystem;
using Data::DataBuilder;

// Each test writes a schema and an input into a folder of its own, lets the protoc program on the
// path turn one form into the other, and holds the result against what DataBuilder reads or
// writes.
class ProtocTest : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    // The process id in the name keeps test processes that run side by side from overwriting each
    // other's schema, in and out files.
    dir_ = fs::temp_directory_path() / ("pebblo-protoc-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The compiler names this file relative to the build folder, which holds the assets folder.
    fs::path here(__FILE__);
    if (here.is_relative()) here = rt::Resources::Root().parent_path() / here;
    std::ifstream in(here.parent_path() / "level_set.proto");
    std::stringstream proto;
    proto << in.rdbuf();
    unpacked_ = proto.str();
    // A stream that failed to open reads as an empty text, so a misplaced schema stops here.
    // Without this check the find below would answer npos, and replace would throw at that
    // position.
    ASSERT_FALSE(unpacked_.empty());
    // The same schema in the newer syntax packs every repeated number.
    packed_ = unpacked_;
    // The first "proto2" in the text is the one replaced, so the syntax line must come before any
    // other mention of that word.
    packed_.replace(packed_.find("proto2"), 6, "proto3");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    test::DataTest::TearDown();
  }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /// Runs protoc over `input` with the schema `proto`; answers its output, or fails the test.
  std::string Protoc(const std::string& proto, const std::string& mode, const std::string& input) {
    // Both streams are temporaries that close at the end of their statement. The files are
    // therefore complete on disk before the shell starts protoc.
    std::ofstream(dir_ / "level_set.proto") << proto;
    std::ofstream(dir_ / "in", std::ios::binary) << input;
    // Raw decoding works from the bytes alone and is given no schema, while the other modes need
    // the folder and the file.
    std::string schema = mode == "--decode_raw"
                             ? ""
                             : " --proto_path=" + dir_.string() + " " + (dir_ / "level_set.proto").string();
    std::string cmd =
        "protoc " + mode + schema + " < " + (dir_ / "in").string() + " > " + (dir_ / "out").string();
    // An ASSERT cannot stand in a function that returns a value, so a failed run is recorded here
    // and the caller goes on with whatever out holds.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return Read(dir_ / "out");
  }

  fs::path dir_;
  std::string unpacked_, packed_;
};

constexpr const char* kSetText = R"(
gameData { key: "gameData" }
themes {
  key: "themes.0" id: "t1" name: "Brook"
  levels {
    key: "themes.0.levels.0"
    panels: [0, 7, 26, 0]
    backlayers: [-1, 0, 2]
    startPieces: [true, false]
    panelInfos: ["", "{\"n\":1}"]
    allowedMoves: 25
    givenTime: 1.5
    scoreToReach: [1000, 2000, 3000]
    blockerInfos { enable: true interval: 3 maxCount: 2 }
    isClearNormalBlockGame: true
    author: "pebblo"
  }
  episodes { key: "themes.0.episodes.0" Index: 0 count: "10" rewardCoin: 50 }
}
)";

TEST_F(ProtocTest, OurReaderTakesWhatProtocWritesPackedAndUnpacked) {
  for (const std::string* proto : {&unpacked_, &packed_}) {
    SCOPED_TRACE(proto == &packed_ ? "packed" : "unpacked");
    std::string bytes = Protoc(*proto, "--encode=Data.Root", kSetText);
    // Field 2 packed is one tag 0x12 (2 * 8 + 2), the length 4 and the four values. Unpacked, the
    // tag 0x10 (2 * 8 + 0) stands before each value, which makes 8 bytes. The lengths are given by
    // hand because a zero byte would otherwise end the literal.
    const std::string panels = proto == &packed_ ? std::string("\x12\x04\x00\x07\x1a\x00", 6)
                                                 : std::string("\x10\x00\x10\x07\x10\x1a\x10\x00", 8);
    EXPECT_NE(bytes.find(panels), std::string::npos);
    auto decoded = DataBuilder::DecodeRoot(bytes);
    // Index 0 is the decoded root and index 1 the error text. The error is fetched only when the
    // check fails, so the get does not throw on success.
    ASSERT_EQ(decoded.index(), 0u) << std::get<1>(decoded);
    auto& root = *std::get<0>(decoded);
    EXPECT_EQ(root.gameData->key, "gameData");
    Data::Level& l = *root.ThemeAt(0)->LevelAt(0);
    EXPECT_EQ(l.panels, (std::vector<std::int32_t>{0, 7, 26, 0}));
    EXPECT_EQ(l.backlayers, (std::vector<std::int32_t>{-1, 0, 2}));
    EXPECT_EQ(l.startPieces, (std::vector<bool>{true, false}));
    // The empty first text must survive as an element, or the later ones would move to other
    // cells.
    EXPECT_EQ(l.panelInfos, (std::vector<std::string>{"", "{\"n\":1}"}));
    EXPECT_EQ(l.allowedMoves, 25);
    EXPECT_EQ(l.givenTime, 1.5f);
    EXPECT_TRUE(l.isClearNormalBlockGame);
    // The text gives enable, interval and maxCount; the 1 and the last 0 are the values our reader
    // leaves in the two members that it does not give.
    EXPECT_EQ(l.blockerInfos->at(0), (Data::ImpressionInfo{true, 3, 1, 2, 0}));
    EXPECT_EQ(l.author, "pebblo");
    EXPECT_EQ(root.ThemeAt(0)->episodes->at(0)->count, "10");
    EXPECT_EQ(root.ThemeAt(0)->episodes->at(0)->rewardCoin, 50);
    // Written back by us, read by protoc, written by protoc and read by us again: the same level.
    std::string text = Protoc(*proto, "--decode=Data.Root", DataBuilder::Encode(root));
    auto again = DataBuilder::DecodeRoot(Protoc(*proto, "--encode=Data.Root", text));
    ASSERT_EQ(again.index(), 0u);
    EXPECT_TRUE(std::get<0>(again)->ThemeAt(0)->LevelAt(0)->Params() == l.Params());
  }
}

TEST_F(ProtocTest, ProtocReadsThePackedStarterSet) {
  std::optional<std::string> set = rt::Resources::ReadText("Data.Root.MASTER.bin");
  ASSERT_TRUE(set) << "the build packs the set into the assets folder";
  // Without a schema protoc prints field numbers in place of names, so the level's key shows up as
  // field 1.
  std::string raw = Protoc(unpacked_, "--decode_raw", *set);
  EXPECT_NE(raw.find("1: \"themes.0.levels.0\""), std::string::npos);
  std::string typed = Protoc(unpacked_, "--decode=Data.Root", *set);
  EXPECT_NE(typed.find("key: \"themes.0.levels.9\""), std::string::npos);
  EXPECT_NE(typed.find("isClearNormalBlockGame: true"), std::string::npos);
}

}  // namespace
